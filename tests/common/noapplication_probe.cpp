// Cross-thread calls in a process that has no Qt application object. Without one no
// event loop runs, so the calls cannot run; posting them must still work, and their
// memory must be released when their thread ends.

#include "execinthread.h"

#include <QSemaphore>
#include <QThread>

#include <iostream>

namespace {

// A thread that runs until it is released, without an event loop.
class WaitingThread : public QThread
{
public:
    QSemaphore release;

protected:
    void run() override { release.acquire(); }
};

} // namespace

int main()
{
    WaitingThread worker;
    worker.start();
    const bool toWorker = detail::exec_in_thread(&worker, [] {}, false, "probe");
    std::cout << "worker call " << (toWorker ? "posted" : "dropped") << std::endl;
    worker.release.release();
    worker.wait();

    const bool toMain = detail::exec_in_thread(QThread::currentThread(), [] {}, false, "probe");
    std::cout << "main thread call " << (toMain ? "posted" : "dropped") << std::endl;
    return toWorker && toMain ? 0 : 2;
}
