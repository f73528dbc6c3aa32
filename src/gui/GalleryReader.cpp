/*
 * Takes a file's stamp from stat, reads one file into a GalleryReading, and runs the worker pool
 * behind GalleryReader. Requests wait in one deque under mMutex. Each worker sleeps on mWake,
 * takes the front request, reads it with the lock released and appends the reading to mReadings,
 * which takeReadings swaps out whole. The destructor clears the queue and sets mStopping under the
 * lock, then wakes and joins every worker.
 */
#include "GalleryReader.h"

#include "ArtworkFile.h"
#include "WidgetGalleryTile.h"
#include "ofImageCodec.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kReadingNiceness = 10;

} // namespace

std::optional<FileStamp> regularFileStamp(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.size = std::int64_t(status.st_size);
    // Seconds and nanoseconds are folded into one number, so 3 s and 250 ns give 3000000250, and
    // two saves within one second still differ wherever st_mtim keeps nanoseconds.
    stamp.modifiedNanoseconds = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.fileNumber = std::uint64_t(status.st_ino);
    return stamp;
}

GalleryReading readGalleryFile(const GalleryReadRequest& request)
{
    GalleryReading reading;
    reading.path = request.path;
    reading.stamp = request.stamp;
    reading.tileSide = request.tileSide;

    LoadedArtwork artwork = loadArtworkFile(request.path, ARTWORK_THUMBNAIL);
    reading.isArtwork = artwork.ok;
    if (!artwork.ok)
        return reading;  // not an artwork: the gallery leaves it out
    reading.width = artwork.info.width;
    reading.height = artwork.info.height;
    ofPixels& thumbnail = *artwork.thumbnail;
    reading.thumbnailWidth = float(thumbnail.getWidth());
    reading.thumbnailHeight = float(thumbnail.getHeight());

    if (request.tileSide > 0.0f) {
        // Scaled here, as the tile would scale it, so the main thread only uploads it.
        const ofRectangle tile(0.0f, 0.0f, request.tileSide, request.tileSide);
        const DrawnImageSize drawn = drawnImageSize(reading.thumbnailWidth, reading.thumbnailHeight, tile,
                                                    WidgetGalleryTile::kThumbnailScale);
        // When the resize fails, the reading goes back without a thumbnail, and its description
        // still stands.
        if (ofImageCodec::resize(thumbnail, drawn.width, drawn.height))
            reading.thumbnail = std::make_shared<const ofPixels>(std::move(thumbnail));
    }
    return reading;
}

unsigned GalleryReader::defaultThreadCount()
{
    // With 12 cores this gives 6, cut to 4. One core gives 0, raised to 1, and so does a
    // hardware_concurrency of 0.
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

GalleryReader::GalleryReader(unsigned threadCount)
{
    for (unsigned i = 0; i < std::max(threadCount, 1u); ++i)
        mThreads.emplace_back([this] { work(); });
}

GalleryReader::~GalleryReader()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mQueue.clear();
        mStopping = true;
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
}

void GalleryReader::request(GalleryReadRequest request, bool urgent)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // Pushed to the front, so of several urgent requests the latest one is read first.
        if (urgent)
            mQueue.push_front(std::move(request));
        else
            mQueue.push_back(std::move(request));
    }
    mWake.notify_one();
}

void GalleryReader::dropQueued()
{
    const std::lock_guard<std::mutex> lock(mMutex);
    // Requests a worker has already taken still finish and land in mReadings.
    mQueue.clear();
}

std::vector<GalleryReading> GalleryReader::takeReadings()
{
    std::vector<GalleryReading> readings;
    const std::lock_guard<std::mutex> lock(mMutex);
    readings.swap(mReadings);
    return readings;
}

void GalleryReader::work()
{
    // Below the window's thread and the renderer's: on a busy machine the frames come
    // first, and the readings use what is left.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kReadingNiceness);
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
        if (mStopping)
            return;
        const GalleryReadRequest request = std::move(mQueue.front());
        mQueue.pop_front();
        // Unlocked while reading, so a slow file holds up neither the main thread nor the other
        // workers.
        lock.unlock();
        GalleryReading reading = readGalleryFile(request);
        lock.lock();
        mReadings.push_back(std::move(reading));
    }
}
