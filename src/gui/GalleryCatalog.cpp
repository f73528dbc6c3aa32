#include "GalleryCatalog.h"

void GalleryCatalog::refresh(const std::vector<std::string>& paths, std::size_t nearFirst, std::size_t nearLast,
                             float tileSide)
{
    mReader.dropQueued();
    std::unordered_map<std::string, Entry> entries;
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        Entry& entry = entries[path];
        const std::optional<FileStamp> stamp = regularFileStamp(path);
        if (!stamp) {
            entry.isRead = true;  // a folder, or gone since the listing: no artwork
            continue;
        }
        const auto known = mEntries.find(path);
        if (known != mEntries.end() && known->second.isRead && known->second.stamp == *stamp) {
            entry = std::move(known->second);
            entry.thumbnailAsked = false;  // the queue was dropped
            continue;
        }
        entry.stamp = *stamp;
        unread.push_back(i);
    }
    mEntries.swap(entries);
    mUnread = unread.size();

    // The files near the view first, with their thumbnails, then the others in order.
    const auto isNear = [&](std::size_t i) { return i >= nearFirst && i < nearLast; };
    for (bool near : {true, false})
        for (std::size_t i : unread) {
            if (isNear(i) != near)
                continue;
            Entry& entry = mEntries[paths[i]];
            entry.thumbnailAsked = near;
            mReader.request({paths[i], entry.stamp, near ? tileSide : 0.0f}, false);
        }
}

const GalleryCatalog::Entry* GalleryCatalog::find(const std::string& path) const
{
    const auto found = mEntries.find(path);
    return found == mEntries.end() ? nullptr : &found->second;
}

void GalleryCatalog::askThumbnail(const std::string& path, float tileSide)
{
    const auto found = mEntries.find(path);
    if (found == mEntries.end())
        return;
    found->second.thumbnailAsked = true;
    mReader.request({path, found->second.stamp, tileSide}, true);
}

void GalleryCatalog::releaseThumbnail(const std::string& path)
{
    const auto found = mEntries.find(path);
    if (found == mEntries.end())
        return;
    found->second.thumbnail.reset();
    found->second.thumbnailAsked = false;
}

bool GalleryCatalog::takeReadings()
{
    std::vector<GalleryReading> readings = mReader.takeReadings();
    for (GalleryReading& reading : readings)
        store(reading);
    return !readings.empty();
}

void GalleryCatalog::store(GalleryReading& reading)
{
    const auto found = mEntries.find(reading.path);
    if (found == mEntries.end() || found->second.stamp != reading.stamp)
        return;  // no longer listed, or changed since: a newer reading is on its way
    Entry& entry = found->second;
    if (!entry.isRead) {
        entry.isRead = true;
        --mUnread;
        entry.isArtwork = reading.isArtwork;
        entry.width = reading.width;
        entry.height = reading.height;
        entry.thumbnailWidth = reading.thumbnailWidth;
        entry.thumbnailHeight = reading.thumbnailHeight;
    }
    // A thumbnail that was let go meanwhile is not kept. One asked for that does not come
    // (the file broke under the same stamp) is not asked for again until the next reload.
    if (entry.thumbnailAsked && reading.thumbnail) {
        entry.thumbnail = std::move(reading.thumbnail);
        entry.thumbnailTileSide = reading.tileSide;
        entry.thumbnailAsked = false;
    }
}
