/*
 * Tests Callbacks<int>, a listener list whose Process call hands the announced value to each
 * connected function, and LambdaConnectorHelper, which forwards a Qt slot call to a stored
 * function. The fixture puts its own list container in the logger registry for the bCB category so
 * that TraceTexts can read back what Process logged. The tests expect a begin line with the list
 * address, description and listener count, then one "i:" line per listener index, then "p end". An
 * empty list writes only the begin line. A listener tied to a QObject on the announcing thread, or
 * to AnyThread(), runs inside Process, while one tied to an object of another thread is queued
 * there. The remaining tests cover disconnects, blocking, destroyed receivers or lists, call-now
 * on Connect, and registration racing an announcement.
 */
#include "callbacks.h"
#include "lambdaconnectorhelper.h"
#include "waitfor.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using IntCallbacks = Callbacks<int>;

// The list's trace lines, from a container of our own that replaces the registry's
// preset for the category while the fixture lives.
class CallbacksTest : public ::testing::Test
{
protected:
    CallbacksTest()
    {
        trace = std::make_shared<AppLoggerContainer<AppLoggerList>>(true);
        AppLoggerRegistry::Instance().SetContainer(int(LogCategory::bCB), trace);
    }

    std::vector<std::string> TraceTexts() const
    {
        std::vector<std::string> texts;
        trace->VisitRecords([&](const AppLoggerRecord& record) { texts.push_back(record.text); });
        return texts;
    }

    std::shared_ptr<AppLoggerContainerInterface> trace;
};

// The address is written in lower-case hex after "0x", the form the expected trace lines use for
// the list.
std::string addressOf(const void* list)
{
    std::ostringstream text;
    text << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(list);
    return text.str();
}

} // namespace

TEST_F(CallbacksTest, ListenersRunInRegistrationOrderAndTheTraceFollowsTheAnnouncement)
{
    IntCallbacks list;
    std::vector<std::string> calls;
    QObject receiver;
    // In every Connect call, a true fourth argument calls the function at once with the last
    // argument; see the call-now test. The receiver lives on this thread, so A runs inside
    // Process, before B.
    list.Connect(&receiver, nullptr, [&](int value) { calls.push_back("A" + std::to_string(value)); }, false, "list", 0);
    list.Connect(IntCallbacks::AnyThread(), [&](int value) { calls.push_back("B" + std::to_string(value)); }, false,
                 "list", 0);
    list.Process("changes", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A7", "B7"}));

    const std::string address = addressOf(&list);
    // The count of 2 is followed by one index line for each listener and then the end line.
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{"p t:" + address + " d:changes s:2", "p t:" + address + " i:0",
                                                      "p t:" + address + " i:1", "p end"}));
}

TEST_F(CallbacksTest, AnEmptyListTracesOnlyTheBeginLine)
{
    IntCallbacks list;
    list.Process("empty", 1);
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{"p t:" + addressOf(&list) + " d:empty s:0"}));
}

TEST_F(CallbacksTest, ListenerOfAnotherThreadRunsThereLaterWithTheAnnouncedValues)
{
    WorkerThread worker;
    QObject receiver;
    // Once the receiver has moved to the worker's thread, the call is delivered there later, so
    // waitFor polls until the value arrives.
    receiver.moveToThread(worker.get());
    IntCallbacks list;
    std::atomic<int> received{0};
    std::atomic<QThread*> where{nullptr};
    list.Connect(&receiver, nullptr, [&](int value) {
        where = QThread::currentThread();
        received = value;
    }, false, "list", 0);

    list.Process("changes", 42);
    EXPECT_TRUE(waitFor([&] { return received == 42; }));
    EXPECT_EQ(where, worker.get());
}

TEST_F(CallbacksTest, AnyThreadListenerRunsAtOnceOnTheAnnouncingThread)
{
    IntCallbacks list;
    std::atomic<QThread*> where{nullptr};
    list.Connect(IntCallbacks::AnyThread(), [&](int) { where = QThread::currentThread(); }, false, "list", 0);
    QThread* announcer = nullptr;
    std::thread thread([&] {
        announcer = QThread::currentThread();
        list.Process("from worker", 1);
        // The check runs inside the announcing thread before it ends, which proves the call
        // happened synchronously during Process.
        EXPECT_EQ(where, announcer);  // already called when Process returns
    });
    thread.join();
}

TEST_F(CallbacksTest, ListenerThatDisconnectsItselfIsNotCalledAgain)
{
    IntCallbacks list;
    QObject receiver;
    std::vector<std::string> calls;
    std::shared_ptr<CallbackConnectionInterface> self;
    // The self pointer is captured by reference and assigned before the first Process call, so the
    // listener sees its own connection. The first Disconnect returns true, and "next" still runs
    // in the same announcement.
    self = list.Connect(&receiver, nullptr, [&](int) {
        calls.push_back("self");
        EXPECT_TRUE(self->Disconnect());
    }, false, "list", 0);
    list.Connect(&receiver, nullptr, [&](int) { calls.push_back("next"); }, false, "list", 0);

    list.Process("first", 1);
    list.Process("second", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "next", "next"}));
    EXPECT_TRUE(self->IsExpired());
    EXPECT_FALSE(self->Disconnect());
}

TEST_F(CallbacksTest, ListenerRegisteredDuringAnAnnouncementWaitsForTheNextOne)
{
    IntCallbacks list;
    std::vector<int> lateCalls;
    bool registered = false;
    list.Connect(IntCallbacks::AnyThread(), [&](int) {
        if (!registered) {
            registered = true;
            // The listener added here is not called by the announcement in progress; only "second"
            // reaches it.
            list.Connect(IntCallbacks::AnyThread(), [&](int value) { lateCalls.push_back(value); }, false, "list", 0);
        }
    }, false, "list", 0);
    list.Process("first", 1);
    EXPECT_TRUE(lateCalls.empty());
    list.Process("second", 2);
    EXPECT_EQ(lateCalls, std::vector<int>{2});
}

TEST_F(CallbacksTest, BlockedListenerIsSkippedButItsIndexIsTraced)
{
    IntCallbacks list;
    QObject receiver;
    int calls = 0;
    const auto connection = list.Connect(&receiver, nullptr, [&](int) { ++calls; }, false, "list", 0);
    // A blocked listener is not called, yet its "i:0" line is still traced.
    connection->Block();
    list.Process("blocked", 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TraceTexts().at(1), "p t:" + addressOf(&list) + " i:0");
    connection->Unblock();
    list.Process("unblocked", 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbacksTest, DisconnectTwiceAndDestroyedReceivers)
{
    IntCallbacks list;
    auto receiver = std::make_unique<QObject>();
    int calls = 0;
    const auto first = list.Connect(receiver.get(), nullptr, [&](int) { ++calls; }, false, "list", 0);
    EXPECT_FALSE(first->IsExpired());
    EXPECT_TRUE(first->Disconnect());
    EXPECT_TRUE(first->IsExpired());
    EXPECT_FALSE(first->Disconnect());

    const auto second = list.Connect(receiver.get(), nullptr, [&](int) { ++calls; }, false, "list", 0);
    EXPECT_EQ(list.Count(), 1);
    receiver.reset();
    // Destroying the receiver removes its connection, so Count drops from 1 to 0 and the
    // connection reports expired.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(second->IsExpired());
    list.Process("after", 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbacksTest, ConnectionsOutliveTheirList)
{
    QObject receiver;
    std::shared_ptr<CallbackConnectionInterface> connection;
    {
        IntCallbacks list;
        // The list is destroyed before the connection. The connection then reports expired,
        // Disconnect returns false, and Block is still callable.
        connection = list.Connect(&receiver, nullptr, [](int) {}, false, "list", 0);
    }
    EXPECT_TRUE(connection->IsExpired());
    EXPECT_FALSE(connection->Disconnect());
    connection->Block();
}

TEST_F(CallbacksTest, CallNowCallsTheNewListenerWithTheInitialValues)
{
    IntCallbacks list;
    QObject receiver;
    std::vector<int> calls;
    // Only the two connections made with true are called at once, each with its own last argument,
    // 96 and 97.
    list.Connect(&receiver, nullptr, [&](int value) { calls.push_back(value); }, true, "list", 96);
    list.Connect(IntCallbacks::AnyThread(), [&](int value) { calls.push_back(value); }, true, "list", 97);
    list.Connect(IntCallbacks::AnyThread(), [&](int value) { calls.push_back(value); }, false, "list", 98);
    EXPECT_EQ(calls, (std::vector<int>{96, 97}));
}

TEST_F(CallbacksTest, QueuedCallIsSkippedWhenItsReceiverIsGoneBeforeDelivery)
{
    IntCallbacks list;
    auto receiver = std::make_unique<QObject>();  // lives on this thread
    int calls = 0;
    list.Connect(receiver.get(), nullptr, [&](int) { ++calls; }, false, "list", 0);

    // Process runs on another thread, so the call is queued to this thread. The receiver is
    // destroyed before the posted events are sent, and the call is dropped.
    std::thread announcer([&] { list.Process("queued", 1); });  // queues the call to this thread
    announcer.join();
    receiver.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbacksTest, QueuedCallIsSkippedWhenItsListIsGoneBeforeDelivery)
{
    int calls = 0;
    {
        IntCallbacks list;
        // The current QThread object serves as the receiver. The list is destroyed before the
        // queued call is delivered, so it is dropped.
        list.Connect(QThread::currentThread(), [&](int) { ++calls; }, false, "list", 0);
        std::thread announcer([&] { list.Process("queued", 1); });
        announcer.join();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbacksTest, TheCountInTheTraceMatchesTheListenersCalledWhileOthersRegister)
{
    IntCallbacks list;
    std::atomic<bool> stop{false};
    // The registrar adds listeners while announcements run. Each begin line's count must still
    // equal the number of index lines traced for that announcement.
    std::thread registrar([&] {
        for (int i = 0; i < 300 && !stop; ++i)
            list.Connect(IntCallbacks::AnyThread(), [](int) {}, false, "list", 0);
    });
    for (int i = 0; i < 100; ++i)
        list.Process("racing", i);
    stop = true;
    registrar.join();

    // Each announcement: "d:... s:N", then exactly N item lines, then "p end".
    int expectedItems = -1;
    int items = 0;
    for (const std::string& text : TraceTexts()) {
        const std::size_t count = text.find(" s:");
        if (count != std::string::npos) {
            // A value of -1 means the previous announcement ended, and 0 covers an empty list,
            // which writes no end line.
            EXPECT_TRUE(expectedItems <= 0) << "an announcement did not end";
            expectedItems = std::stoi(text.substr(count + 3));
            items = 0;
        } else if (text == "p end") {
            EXPECT_EQ(items, expectedItems);
            expectedItems = -1;
        } else {
            ++items;
        }
    }
}

TEST(LambdaConnectorHelper, SignalsReachTheStoredFunctions)
{
    QObject sender;
    int plain = 0;
    // The helper is a child of sender, so it is deleted with it. Renaming the sender triggers it
    // once.
    auto* helper = new LambdaConnectorHelper(&sender, [&] { ++plain; });
    QObject::connect(&sender, SIGNAL(objectNameChanged(QString)), helper, SLOT(trigger()));
    sender.setObjectName("renamed");
    EXPECT_EQ(plain, 1);

    int lastInt = 0;
    bool lastBool = false;
    double lastDouble = 0.0;
    LambdaConnectorHelperInt ints(nullptr, [&](int value) { lastInt = value; });
    LambdaConnectorHelperBool bools(nullptr, [&](bool value) { lastBool = value; });
    LambdaConnectorHelperDouble doubles(nullptr, [&](double value) { lastDouble = value; });
    QMetaObject::invokeMethod(&ints, "trigger", Q_ARG(int, 5));
    QMetaObject::invokeMethod(&bools, "trigger", Q_ARG(bool, true));
    QMetaObject::invokeMethod(&doubles, "trigger", Q_ARG(double, 2.5));
    EXPECT_EQ(lastInt, 5);
    EXPECT_TRUE(lastBool);
    EXPECT_EQ(lastDouble, 2.5);

    // A helper built with no function throws std::bad_function_call when triggered.
    LambdaConnectorHelperInt empty(nullptr, nullptr);
    EXPECT_THROW(empty.trigger(1), std::bad_function_call);
}
