#include "ofThread.h"

#include "ofLog.h"

#include <chrono>
#include <exception>
#include <system_error>

ofThread::~ofThread()
{
    waitForThread(true);
}

void ofThread::startThread()
{
    if (isThreadRunning())
        return;
    // A worker that ended by itself is joined before the next one starts.
    if (mThread.joinable())
        mThread.join();

    {
        std::lock_guard<std::mutex> guard(mEndMutex);
        mEnded = false;
    }
    mRunning = true;
    try {
        mThread = std::thread(&ofThread::run, this);
    } catch (const std::system_error& e) {
        ofLogError("ofThread") << "startThread(): " << e.what();
        mRunning = false;
        std::lock_guard<std::mutex> guard(mEndMutex);
        mEnded = true;
    }
}

void ofThread::stopThread()
{
    mRunning = false;
    wake();
}

void ofThread::wake()
{
    // Taking the lock orders this wake after a worker that has just found its condition
    // false and is about to sleep, so the wake is never lost.
    { std::lock_guard<std::mutex> guard(mWakeMutex); }
    mWakeCondition.notify_all();
}

void ofThread::waitForThread(bool callStopThread, long milliseconds)
{
    if (callStopThread)
        stopThread();
    if (!mThread.joinable())
        return;
    if (mThread.get_id() == std::this_thread::get_id()) {
        ofLogError("ofThread") << "waitForThread(): a thread cannot wait for itself";
        return;
    }

    if (milliseconds != INFINITE_JOIN_TIMEOUT) {
        std::unique_lock<std::mutex> guard(mEndMutex);
        if (!mEndCondition.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                    [this] { return mEnded; }))
            return;
    }
    mThread.join();
}

void ofThread::run()
{
    try {
        threadedFunction();
    } catch (const std::exception& e) {
        ofLogError("ofThread") << "threadedFunction(): " << e.what();
    } catch (...) {
        ofLogError("ofThread") << "threadedFunction(): unknown exception";
    }
    mRunning = false;
    {
        std::lock_guard<std::mutex> guard(mEndMutex);
        mEnded = true;
    }
    mEndCondition.notify_all();
}
