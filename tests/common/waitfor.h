#pragma once

// Runs the current thread's event loop until the condition holds or the time is up.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return condition();
}

// A thread running its own event loop for the life of the object.
class WorkerThread
{
public:
    WorkerThread() { thread.start(); }
    ~WorkerThread() { Stop(); }

    void Stop()
    {
        thread.quit();
        thread.wait();
    }

    QThread* get() { return &thread; }

private:
    QThread thread;
};
