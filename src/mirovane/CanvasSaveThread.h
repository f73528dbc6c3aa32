#pragma once

// A background worker that writes an image to a PNG file off the main thread. A request
// is one image and one path; a newer request that arrives before the worker takes the
// older one replaces it. Placing a request never waits for a write in progress. While
// there is nothing to write the worker sleeps.

#include "ofPixels.h"
#include "ofThread.h"

#include <atomic>
#include <memory>
#include <string>

class CanvasSaveThread : public ofThread
{
public:
    ~CanvasSaveThread() override;

    // Places a request; the image must not change until it is written (hand over a fresh
    // one). Called from the main thread.
    void schedule(std::shared_ptr<ofPixels> pixels, const std::string& path);

    // Whether a request waits to be taken by the worker.
    bool hasPendingRequest() const { return mPending.load(); }

protected:
    void threadedFunction() override;

private:
    std::atomic<bool> mPending{false};
    std::shared_ptr<ofPixels> mPixels;  // the pending (or last) request's image
    std::string mPath;                  // its destination
};
