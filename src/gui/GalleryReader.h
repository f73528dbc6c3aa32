#pragma once

// Reads the gallery's artwork files on worker threads, several at once: each file's
// description and thumbnail, the thumbnail scaled for its tile when asked. The main thread
// hands in requests and takes the readings as they finish; nothing here draws or touches
// a widget.

#include "ofPixels.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Tells one version of a file from another without reading it: its size, modification
// time and file number. A save writes a new file and renames it over the old one, so the
// file number changes even when the file system's clock gives both versions one time.
struct FileStamp
{
    std::int64_t size = -1;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t fileNumber = 0;

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modifiedNanoseconds == other.modifiedNanoseconds &&
               fileNumber == other.fileNumber;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of a regular file (following links); nothing for a folder, anything else
// that is no file, or a path where nothing is.
std::optional<FileStamp> regularFileStamp(const std::string& path);

struct GalleryReadRequest
{
    std::string path;
    FileStamp stamp;        // as listed; handed back with the reading
    float tileSide = 0.0f;  // > 0: keep the thumbnail, scaled as a tile of this side draws it
};

struct GalleryReading
{
    std::string path;
    FileStamp stamp;
    bool isArtwork = false;  // the file reads as an artwork, thumbnail included
    int width = 0;           // the artwork's size, from its description
    int height = 0;
    float thumbnailWidth = 0.0f;  // the thumbnail as stored in the file
    float thumbnailHeight = 0.0f;
    std::shared_ptr<const ofPixels> thumbnail;  // scaled for tileSide; only when asked
    float tileSide = 0.0f;
};

// Reads one file as the gallery does: description and thumbnail, never the canvas.
GalleryReading readGalleryFile(const GalleryReadRequest& request);

class GalleryReader
{
public:
    // Half the processor's cores, at least one and at most four: the painting program
    // draws with the software renderer's threads on the same cores.
    static unsigned defaultThreadCount();

    explicit GalleryReader(unsigned threadCount = defaultThreadCount());
    // Drops the queued requests and waits for the files being read.
    ~GalleryReader();
    GalleryReader(const GalleryReader&) = delete;
    GalleryReader& operator=(const GalleryReader&) = delete;

    // Urgent requests go before every queued one.
    void request(GalleryReadRequest request, bool urgent);
    // Forgets the requests that no thread has taken yet.
    void dropQueued();
    // The readings finished since the last call, in the order they finished.
    std::vector<GalleryReading> takeReadings();

private:
    void work();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<GalleryReadRequest> mQueue;
    std::vector<GalleryReading> mReadings;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};
