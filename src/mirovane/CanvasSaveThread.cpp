#include "CanvasSaveThread.h"

#include "ofImage.h"

CanvasSaveThread::~CanvasSaveThread()
{
    // The worker reads this object's members: it must end before they go.
    waitForThread(true);
}

void CanvasSaveThread::schedule(std::shared_ptr<ofPixels> pixels, const std::string& path)
{
    lock();
    mPixels = std::move(pixels);
    mPath = path;
    mPending = true;
    unlock();
    wake();
}

void CanvasSaveThread::threadedFunction()
{
    while (waitUntil([this] { return mPending.load(); })) {
        // The request is taken and the flag cleared in one step under the lock, so a
        // request placed while this one is written is kept for the next pass. The write
        // runs outside the lock, on the worker's own copies of the image and path, so
        // placing a request never waits for a write.
        lock();
        mPending = false;
        const std::shared_ptr<ofPixels> pixels = mPixels;
        const std::string path = mPath;
        unlock();
        if (pixels && pixels->isAllocated())
            ofSaveImage(*pixels, path, OF_IMAGE_QUALITY_BEST);
    }
}
