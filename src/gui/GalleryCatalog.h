#pragma once

// What the gallery knows of the entries of its folder, kept across reloads for as long as
// a file keeps its stamp: whether it is an artwork, its size, and, while its tile is near
// the view, its thumbnail scaled for the tile. A reload therefore reads only the files that
// are new or changed. The reading runs on a GalleryReader's threads; the catalog itself
// lives on the main thread.

#include "GalleryReader.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GalleryCatalog
{
public:
    struct Entry
    {
        FileStamp stamp;
        bool isRead = false;  // false while the file is being read
        bool isArtwork = false;
        int width = 0;
        int height = 0;
        float thumbnailWidth = 0.0f;  // the thumbnail as stored in the file
        float thumbnailHeight = 0.0f;
        std::shared_ptr<const ofPixels> thumbnail;  // scaled for thumbnailTileSide
        float thumbnailTileSide = 0.0f;
        bool thumbnailAsked = false;  // a reading that keeps the thumbnail is under way
    };

    // Takes the folder's entries as listed now, in the order of the tiles: keeps what is
    // known of every file whose stamp is unchanged, forgets the others, and starts
    // reading the new and changed files. Those from index nearFirst to nearLast (the
    // tiles likely near the view) are read first and keep their thumbnails.
    void refresh(const std::vector<std::string>& paths, std::size_t nearFirst, std::size_t nearLast,
                 float tileSide);
    // Nothing for a path that is not listed.
    const Entry* find(const std::string& path) const;
    // Reads the thumbnail again, before every other waiting file, scaled for tileSide.
    void askThumbnail(const std::string& path, float tileSide);
    // Lets a thumbnail go, and drops it should it arrive from a reading under way.
    void releaseThumbnail(const std::string& path);
    // Takes in the readings finished since the last call; true when there were any.
    bool takeReadings();
    // Some listed file is still being read.
    bool isReading() const { return mUnread > 0; }

private:
    void store(GalleryReading& reading);

    GalleryReader mReader;
    std::unordered_map<std::string, Entry> mEntries;
    std::size_t mUnread = 0;
};
