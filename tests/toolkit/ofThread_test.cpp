#include "ofThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A worker that sleeps until it is handed a request, handles it under the worker's lock
// and sleeps again, like the program's background saver.
class RequestWorker : public ofThread
{
public:
    ~RequestWorker() override { waitForThread(true); }

    void schedule(const std::string& request)
    {
        lock();
        mRequest = request;
        mPending = true;
        unlock();
        wake();
    }

    // Starts the worker and returns once it sleeps for the first time.
    void startAndWaitUntilAsleep()
    {
        std::future<void> asleep = mFirstWait.get_future();
        startThread();
        asleep.wait();
    }

    std::future<std::string> nextHandled()
    {
        std::lock_guard<std::mutex> guard(mutex);
        mHandled = std::promise<std::string>();
        return mHandled.get_future();
    }

    std::atomic<int> loops{0};

protected:
    void threadedFunction() override
    {
        while (waitUntil([this] { return readyToWork(); })) {
            ++loops;
            lock();
            const std::string request = mRequest;
            mHandled.set_value("handled " + request);
            mPending = false;
            unlock();
        }
    }

private:
    bool readyToWork()
    {
        if (!mWaitedOnce.exchange(true))
            mFirstWait.set_value();
        return mPending.load();
    }

    std::atomic<bool> mPending{false};
    std::atomic<bool> mWaitedOnce{false};
    std::string mRequest;
    std::promise<void> mFirstWait;
    std::promise<std::string> mHandled;
};

// A worker that runs its function once and ends by itself, or throws.
class OneShotWorker : public ofThread
{
public:
    explicit OneShotWorker(bool fail) : mFail(fail) {}
    ~OneShotWorker() override { waitForThread(true); }
    std::atomic<int> runs{0};

protected:
    void threadedFunction() override
    {
        ++runs;
        if (mFail)
            throw std::runtime_error("worker failed");
    }

private:
    bool mFail;
};

} // namespace

TEST(Thread, WaitingWorkerHandlesRequestsAndIsStopped)
{
    RequestWorker worker;
    EXPECT_FALSE(worker.isThreadRunning());
    worker.startAndWaitUntilAsleep();
    EXPECT_TRUE(worker.isThreadRunning());

    for (const char* request : {"canvas.png", "second.png"}) {
        std::future<std::string> handled = worker.nextHandled();
        worker.schedule(request);
        EXPECT_EQ(handled.get(), std::string("handled ") + request);
    }

    // The worker sleeps again; a stop wakes it and it leaves its loop.
    worker.stopThread();
    EXPECT_FALSE(worker.isThreadRunning());
    worker.waitForThread(false);
    EXPECT_EQ(worker.loops.load(), 2);
}

TEST(Thread, StoppingASleepingWorkerEndsItAtOnce)
{
    RequestWorker worker;
    worker.startAndWaitUntilAsleep();

    // A short time-out returns while the worker still sleeps.
    worker.waitForThread(false, 1);
    EXPECT_TRUE(worker.isThreadRunning());

    worker.waitForThread(true, ofThread::INFINITE_JOIN_TIMEOUT);
    EXPECT_FALSE(worker.isThreadRunning());
    EXPECT_EQ(worker.loops.load(), 0);
}

TEST(Thread, AWorkerThatEndsOrFailsCanBeStartedAgain)
{
    for (const bool fail : {false, true}) {
        OneShotWorker worker(fail);
        worker.startThread();
        worker.waitForThread(false);
        EXPECT_FALSE(worker.isThreadRunning());
        worker.startThread();
        worker.waitForThread(false);
        EXPECT_EQ(worker.runs.load(), 2);
    }
}

TEST(Thread, LockIsSharedWithTheWorker)
{
    RequestWorker worker;
    worker.startAndWaitUntilAsleep();

    // While the main thread holds the lock the worker cannot take a request.
    std::future<std::string> handled = worker.nextHandled();
    worker.lock();
    std::thread requester([&worker] { worker.schedule("held"); });
    EXPECT_EQ(handled.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    worker.unlock();
    EXPECT_EQ(handled.get(), "handled held");
    requester.join();
}
