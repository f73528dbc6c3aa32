/*
 * Exercises exec_in_thread and sync_exec_in_thread, which run a callable on a given QThread,
 * either at once or posted as a FunctorCallEvent to that thread's FunctorCallConsumer. The tests
 * cover posting order on a worker, the behaviour once a thread has finished, posts racing a
 * finishing thread, concurrent first posts sharing one consumer and one event type, the trace
 * lines under LogCategory::bPMC, timing statistics, and a run with no application object in a
 * separate probe process. Qt debug output is gathered by a message handler into a list guarded by
 * a mutex, since consumers may log from their own threads.
 */
#include "applogger.h"
#include "execinthread.h"
#include "statistics.h"
#include "waitfor.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QProcess>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using detail::exec_in_thread;
using detail::sync_exec_in_thread;

namespace {

// The texts of the newest records of the category, oldest first.
std::vector<std::string> newestTraceTexts(LogCategory category, std::size_t count)
{
    std::vector<std::string> texts;
    // Collects every kept record in visiting order, then drops all but the last count: with five
    // records and a count of 3, records three to five remain.
    AppLoggerRegistry::Instance().Container(int(category))->VisitRecords(
        [&](const AppLoggerRecord& record) { texts.push_back(record.text); });
    if (texts.size() > count)
        texts.erase(texts.begin(), texts.end() - std::ptrdiff_t(count));
    return texts;
}

// Written by collectDebugMessage on whatever thread logs, so every access takes
// debugMessagesMutex.
QStringList debugMessages;
QMutex debugMessagesMutex;

void collectDebugMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&debugMessagesMutex);
    debugMessages << message;
}

bool sawDebugMessage(const QString& text)
{
    QMutexLocker locker(&debugMessagesMutex);
    return debugMessages.contains(text);
}

} // namespace

TEST(CrossThreadCall, DirectCallRunsAtOnceAndAQueuedOneFromTheEventLoop)
{
    int direct = 0;
    // With the direct flag the callable runs inside the call itself, so the counter is already 1
    // on return.
    EXPECT_TRUE(exec_in_thread(QThread::currentThread(), [&] { ++direct; }, true, "direct"));
    EXPECT_EQ(direct, 1);

    int queued = 0;
    // Queued to this thread, the call waits in the event queue until sendPostedEvents delivers it.
    EXPECT_TRUE(exec_in_thread(QThread::currentThread(), [&] { ++queued; }, false, "queued"));
    EXPECT_EQ(queued, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(queued, 1);
}

TEST(CrossThreadCall, CallsToAWorkerRunThereInPostingOrderThroughOneConsumer)
{
    WorkerThread worker;
    // The consumer lives in the worker thread, which is where posted calls are delivered.
    FunctorCallConsumer* consumer = FunctorCallConsumer::ForThread(worker.get());
    ASSERT_TRUE(consumer);
    EXPECT_EQ(consumer->thread(), worker.get());

    QMutex mutex;
    std::vector<std::pair<int, QThread*>> runs;
    for (int call = 1; call <= 2; ++call) {
        // The worker appends while this thread polls, so both sides go through the mutex.
        exec_in_thread(worker.get(), [&, call] {
            QMutexLocker locker(&mutex);
            runs.emplace_back(call, QThread::currentThread());
        }, false, "ordered");
    }
    // A second post reuses the existing consumer rather than making another.
    EXPECT_EQ(FunctorCallConsumer::ForThread(worker.get()), consumer);
    ASSERT_TRUE(waitFor([&] { QMutexLocker locker(&mutex); return runs.size() == 2; }));
    EXPECT_EQ(runs[0], std::make_pair(1, worker.get()));
    EXPECT_EQ(runs[1], std::make_pair(2, worker.get()));
}

TEST(CrossThreadCall, AFinishedThreadLosesItsConsumerAndGetsNoMoreCalls)
{
    // Installed before the worker starts, so the consumer's goodbye on Stop is caught.
    qInstallMessageHandler(collectDebugMessage);
    WorkerThread worker;
    std::atomic<int> ran{0};
    exec_in_thread(worker.get(), [&] { ++ran; }, false, "before");
    ASSERT_TRUE(waitFor([&] { return ran == 1; }));
    // The expected text spells the thread pointer as QDebug prints a QObject pointer: the class
    // name and the address in lower-case hex after 0x.
    const QString done = QString("consumer done for thread QThread(0x%1)").arg(quintptr(worker.get()), 0, 16);
    worker.Stop();
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(sawDebugMessage(done)) << debugMessages.join("\n").toStdString();

    // A call posted now would never run: it is dropped at once and freed.
    auto token = std::make_shared<int>(0);
    // Once the thread has finished the post is refused; a use count back at 1 shows the captured
    // copy of token was destroyed, not left in a queue.
    EXPECT_FALSE(exec_in_thread(worker.get(), [token, &ran] { ++ran; }, false, "late"));
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(FunctorCallConsumer::ForThread(worker.get()), nullptr);
    // A blocking call to a finished thread must not wait for a loop that no longer runs; ran stays
    // 1, so the callable never ran.
    sync_exec_in_thread(worker.get(), [&] { ++ran; }, "late sync");  // returns at once
    EXPECT_EQ(ran, 1);

    // A new thread gets a consumer of its own.
    WorkerThread next;
    exec_in_thread(next.get(), [&] { ++ran; }, false, "next");
    EXPECT_TRUE(waitFor([&] { return ran == 2; }));
}

TEST(CrossThreadCall, PostsRacingAFinishingThreadNeitherCrashNorLeak)
{
    // Every posted copy of the callable holds token, so its use count reveals any copy that
    // outlived its round.
    auto token = std::make_shared<int>(0);
    std::atomic<int> ran{0};
    for (int round = 0; round < 20; ++round) {
        auto worker = std::make_unique<WorkerThread>();
        std::atomic<bool> stop{false};
        std::vector<std::thread> posters;
        for (int p = 0; p < 3; ++p) {
            posters.emplace_back([&] {
                while (!stop)
                    exec_in_thread(worker->get(), [token, &ran] { ++ran; }, false, "race");
            });
        }
        // The thread finishes while the posters are busy: once a call has run this round.
        const int before = ran;
        // Waiting for one more run means the consumer exists and is busy when Stop arrives.
        EXPECT_TRUE(waitFor([&] { return ran > before; }));
        worker->Stop();
        // The posters are stopped only after Stop, so they keep posting to a finishing and then
        // finished thread.
        stop = true;
        for (std::thread& poster : posters)
            poster.join();
        // The worker is destroyed while refused or pending posts may still be in flight; any copy
        // kept would hold token.
        worker.reset();
    }
    // Every copy of the call has been run and freed, or dropped and freed.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_GT(ran, 0);
}

// Eight threads post their first calls to a fresh worker at the same moment: all calls
// run there, and one consumer object serves them, the only one to say goodbye when the
// worker ends.
TEST(CrossThreadCall, ConcurrentFirstPostsShareOneConsumerAndOneEventType)
{
    {
        // Earlier tests filled the list; clearing it lets the count below see only this worker's
        // goodbye.
        QMutexLocker locker(&debugMessagesMutex);
        debugMessages.clear();
    }
    qInstallMessageHandler(collectDebugMessage);
    auto worker = std::make_unique<WorkerThread>();
    const QString done = QString("consumer done for thread QThread(0x%1)").arg(quintptr(worker->get()), 0, 16);
    std::atomic<int> ran{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int p = 0; p < 8; ++p) {
        posters.emplace_back([&] {
            // Each poster reports ready and spins on go, so all eight make their first post as
            // close together as possible.
            ++ready;
            while (!go)
                std::this_thread::yield();
            exec_in_thread(worker->get(), [&] { ++ran; }, false, "first");
        });
    }
    while (ready < 8)
        std::this_thread::yield();
    go = true;
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_TRUE(waitFor([&] { return ran == 8; }));
    EXPECT_NE(FunctorCallEvent::RegisteredType(), 0);
    // Register hands back the type already registered, so the racing first posts did not register
    // a second event type.
    EXPECT_EQ(FunctorCallEvent::Register(), FunctorCallEvent::RegisteredType());

    worker->Stop();
    worker.reset();
    qInstallMessageHandler(nullptr);
    QMutexLocker locker(&debugMessagesMutex);
    // One goodbye for this thread means one consumer served all eight posters.
    EXPECT_EQ(debugMessages.count(done), 1) << debugMessages.join("\n").toStdString();
}

TEST(CrossThreadCall, DeliveryWritesItsTraceLines)
{
    exec_in_thread(QThread::currentThread(), [] {}, false, "traced");
    QCoreApplication::sendPostedEvents();
    const std::string type = std::to_string(FunctorCallEvent::RegisteredType());
    EXPECT_EQ(newestTraceTexts(LogCategory::bPMC, 3),
              (std::vector<std::string>{"fcc e 1", "fcc e 2 t:" + type + " fcet:" + type, "fcc e 4"}));

    // Another event type reaches QObject's own handling.
    QEvent other(QEvent::Type(QEvent::User + 7));
    QCoreApplication::sendEvent(FunctorCallConsumer::ForThread(QThread::currentThread()), &other);
    EXPECT_EQ(newestTraceTexts(LogCategory::bPMC, 2),
              (std::vector<std::string>{"fcc e 1", "fcc e 2 t:" + std::to_string(QEvent::User + 7) + " fcet:" + type}));
}

TEST(CrossThreadCall, BlockingCallReturnsOnlyAfterTheFunctionRanOnTheTarget)
{
    WorkerThread worker;
    // Two hundred rounds make a return before the callable has finished likely to show up.
    for (int i = 0; i < 200; ++i) {
        bool ran = false;
        QThread* where = nullptr;
        sync_exec_in_thread(worker.get(), [&] {
            where = QThread::currentThread();
            ran = true;
        }, "blocking");
        ASSERT_TRUE(ran);
        ASSERT_EQ(where, worker.get());
    }

    bool here = false;
    // Aimed at the current thread with a null name, the callable runs at once instead of waiting
    // for this thread's own loop.
    sync_exec_in_thread(QThread::currentThread(), [&] { here = true; }, nullptr);
    EXPECT_TRUE(here);
}

TEST(CrossThreadCall, EveryQueuedPostAddsATimingSample)
{
    const auto count = [] { return StatisticsBunch::Instance().Entry("timer_postmetacall").count; };
    const std::uint32_t before = count();
    exec_in_thread(QThread::currentThread(), [] {}, true, "direct");
    exec_in_thread(QThread::currentThread(), [] {}, false, "queued");
    exec_in_thread(QThread::currentThread(), [] {}, false, "queued");
    // Only the two queued posts add samples; the direct call adds none.
    EXPECT_EQ(count(), before + 2);
    // Delivers the queued empty calls so they do not spill into later tests.
    QCoreApplication::sendPostedEvents();
}

TEST(CrossThreadCall, WorksWithoutAnApplicationObject)
{
    QProcess probe;
    // NO_APPLICATION_PROBE is a program path given by the build; its output must hold both
    // "posted" lines checked below.
    probe.start(NO_APPLICATION_PROBE, QStringList());
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("worker call posted")) << output.toStdString();
    EXPECT_TRUE(output.contains("main thread call posted")) << output.toStdString();
}
