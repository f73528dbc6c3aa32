#pragma once

// A worker thread. Derive from it, put the work in threadedFunction and loop while
// isThreadRunning(); a worker that has nothing to do sleeps in waitUntil until another
// thread calls wake() or stopThread().
//
// The worker takes a request and clears its flag together under the lock, so that a
// request placed meanwhile is neither lost nor taken twice, and does the slow work after
// unlocking, on its own copy, so that the thread placing requests never waits for it:
//
//     void Saver::threadedFunction()
//     {
//         while (waitUntil([this] { return mPending.load(); })) {
//             lock();
//             mPending = false;
//             const Request request = mRequest;
//             unlock();
//             ... write the request ...
//         }
//     }
//
//     void Saver::schedule(...)   // on another thread
//     {
//         lock();  ... store the request ...  mPending = true;  unlock();
//         wake();
//     }

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class ofThread
{
public:
    // waitForThread's time-out that never runs out.
    static constexpr long INFINITE_JOIN_TIMEOUT = -1;

    ofThread() = default;
    ofThread(const ofThread&) = delete;
    ofThread& operator=(const ofThread&) = delete;
    // Stops the thread and waits for it. A derived class whose threadedFunction uses its
    // own members must stop the thread in its own destructor (or earlier), before those
    // members are gone.
    virtual ~ofThread();

    // Starts threadedFunction on a new thread. Does nothing while the thread runs; when
    // the system has no thread to give, an error is logged and the thread does not run.
    void startThread();
    // Asks the worker to stop: isThreadRunning() turns false and a worker sleeping in
    // waitUntil wakes up. Does not wait for the worker to end.
    void stopThread();
    // Waits for the worker to end, first asking it to stop when callStopThread is true.
    // With a time-out in milliseconds it returns at the latest then, even when the worker
    // has not ended.
    void waitForThread(bool callStopThread = true, long milliseconds = INFINITE_JOIN_TIMEOUT);
    // True from startThread until stopThread, or until threadedFunction returns.
    bool isThreadRunning() const { return mRunning.load(); }

    // The worker's lock, shared by the worker and the threads that hand it work.
    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }

protected:
    // The work of the thread. Runs once; loop inside it while isThreadRunning().
    virtual void threadedFunction() {}

    // Sleeps, without using the processor, until ready() is true or a stop is asked.
    // ready() is checked first, and again after every wake(). Returns isThreadRunning(),
    // so that false means "leave the loop". Call it from the worker thread only.
    template <class Ready>
    bool waitUntil(Ready ready)
    {
        std::unique_lock<std::mutex> guard(mWakeMutex);
        mWakeCondition.wait(guard, [&] { return !isThreadRunning() || ready(); });
        return isThreadRunning();
    }

    // Wakes the worker so that it checks its condition again. Call it after changing
    // what the condition reads.
    void wake();

    std::mutex mutex;

private:
    // The thread's entry: runs threadedFunction and records its end.
    void run();

    std::thread mThread;
    std::atomic<bool> mRunning{false};

    std::mutex mWakeMutex;
    std::condition_variable mWakeCondition;

    std::mutex mEndMutex;
    std::condition_variable mEndCondition;
    bool mEnded = true;
};
