#pragma once

// Cross-thread calls: run a function object on a chosen thread by posting it, wrapped in
// an event, to a small receiver that lives in that thread. The thread must run a Qt
// event loop for the call to run.
//
//     detail::exec_in_thread(worker, [] { ... }, false, "reload");      // returns at once
//     detail::sync_exec_in_thread(worker, [] { ... }, "reload");        // waits for the run
//
// Each target thread gets one `FunctorCallConsumer`, made by the first call posted to it
// and deleted when the thread finishes (the application thread's consumer: when the
// application object is destroyed). A call posted to a thread that has finished is
// dropped: it would never run.

#include <QEvent>
#include <QObject>

#include <functional>
#include <string>

class QThread;

class FunctorCallEvent : public QEvent
{
public:
    FunctorCallEvent(std::function<void()> functor, std::string name);

    // The event type of every cross-thread call: 0 until the first call is posted, then
    // one type that Qt picked, the same for the rest of the process.
    static int RegisteredType();
    // Registers the type on first use (also when several threads post their first call
    // at once) and returns it.
    static int Register();

    std::function<void()> functor;
    std::string name;  // the poster's name of the call
};

class FunctorCallConsumer : public QObject
{
public:
    ~FunctorCallConsumer() override;

    // The consumer of the thread, made on first request; null for a null thread or one
    // that has finished. The pointer stays valid only while the thread runs: to hand
    // the consumer a call, use `Post`.
    static FunctorCallConsumer* ForThread(QThread* thread);
    // Posts the event to the thread's consumer, both under the registry's lock, so that
    // a finishing thread cannot free the consumer in between. Takes the event; a thread
    // that is null or has finished gets nothing and the event is deleted (false).
    static bool Post(QThread* thread, FunctorCallEvent* event);

    // Deletes the application thread's consumer; runs as a post routine while the
    // application object is destroyed.
    static void DeleteMainThreadConsumer();

    bool event(QEvent* event) override;

private:
    FunctorCallConsumer() = default;
    static FunctorCallConsumer* FindOrCreateLocked(QThread* thread);
    static void ForgetThread(QThread* thread);
};

namespace detail {

// Runs the function on the thread: at once when `allowDirect` is set and the thread is
// the current one, otherwise posted without waiting. False when the call could not be
// posted (the thread has finished).
bool exec_in_thread(QThread* thread, const std::function<void()>& function, bool allowDirect,
                    const char* name);

// Runs the function on the thread and returns after it has run; at once when the thread
// is the current one. Returns at once without running it when the thread has finished.
void sync_exec_in_thread(QThread* thread, std::function<void()> function, const char* name);

} // namespace detail
