#pragma once

// Thread-aware callback lists: an owner announces a change to any number of listeners,
// each of which runs on its own thread.
//
//     Callbacks<int, int> changed;
//     auto connection = changed.Connect(receiver, owner, [](int oldValue, int newValue) { ... },
//                                       false, "changed", 0, 0);
//     changed.Process("changed", 96, 120);
//
// A listener registered with a receiver object runs on the receiver's thread (taken at
// registration) and is removed when the receiver is destroyed; one registered with a
// thread runs on that thread, or on any thread for `AnyThread()`. An announcement calls
// a listener at once when it is on the listener's thread, and otherwise queues the call
// to the listener's thread (detail::exec_in_thread). A queued call whose listener or
// receiver is gone by the time it is delivered is skipped.
//
// The list's recursive mutex is released around every listener call, so listeners may
// register, disconnect, block or announce on the same list.

#include "applogger.h"
#include "execinthread.h"
#include "qmutexlog.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The calling policy of a list. Only one is in use: each listener runs on its own thread.
enum class CallbacksMode { LISTENER_THREAD = 2 };

// The handle of one registration.
class CallbackConnectionInterface
{
public:
    virtual ~CallbackConnectionInterface() = default;
    // True when the registration never had a listener or the listener is gone.
    virtual bool IsExpired() const = 0;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
    // Removes the listener from its list; false when it was no longer there.
    virtual bool Disconnect() = 0;
};

template <typename List>
class CallbackConnection;

template <CallbacksMode Mode, typename... Args>
class Callbacks_Impl
{
public:
    using Function = std::function<void(Args...)>;

    // One listener.
    struct Callback
    {
        QThread* thread = nullptr;
        Function function;
        std::atomic<bool> blocked{false};
        int priority = 0;
        // Receiver form only: the receiver, which must still exist when the call runs.
        bool hasReceiver = false;
        QPointer<QObject> receiver;
        // Set when the listener leaves its list.
        std::atomic<bool> removed{false};

        bool IsLive() const { return !removed.load() && (!hasReceiver || receiver); }
    };
    using CallbackPtr = std::shared_ptr<Callback>;

    // The thread value of a listener that runs on whatever thread announces.
    static QThread* AnyThread() { return reinterpret_cast<QThread*>(std::intptr_t(-1)); }

    Callbacks_Impl() : mutex("Callbacks_mutex", QMutex::Recursive) { AttachTraceLog(); }

    ~Callbacks_Impl()
    {
        QMutexLocker locker(&mutex);
        for (const CallbackPtr& entry : entries)
            entry->removed = true;
        entries.clear();
    }

    Callbacks_Impl(const Callbacks_Impl&) = delete;
    Callbacks_Impl& operator=(const Callbacks_Impl&) = delete;

    // Announces a change to every listener registered now, in list order.
    void Process(const char* name, Args... args)
    {
        QMutexLocker locker(&mutex);
        TraceBegin(name, int(entries.size()));
        if (entries.empty() || blocked)
            return;
        processing = true;
        // Listeners registered from here on are not called by this announcement; each
        // entry stays alive for its turn even when it is disconnected meanwhile.
        const std::vector<CallbackPtr> listeners = entries;
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            TraceItem(int(i));
            if (listeners[i]->blocked)
                continue;
            locker.unlock();
            if (!blocked)
                Execute(name, listeners[i], args...);
            locker.relock();
        }
        TraceEnd();
        processing = false;
    }

    // Runs one listener: at once on its own thread (or for any thread), otherwise queued
    // to its thread with copies of the arguments.
    static void Execute(const char* name, const CallbackPtr& entry, Args... args)
    {
        if (entry->thread == QThread::currentThread() || entry->thread == AnyThread()) {
            if (entry->IsLive())
                entry->function(args...);
            return;
        }
        const std::weak_ptr<Callback> weakEntry = entry;
        detail::exec_in_thread(
            entry->thread,
            [weakEntry, args...] {
                const CallbackPtr live = weakEntry.lock();
                if (live && live->IsLive())
                    live->function(args...);
            },
            false, name);
    }

    // Receiver form: the listener runs on the receiver's thread and leaves the list when
    // the receiver is destroyed. `context` (the owner object, or the receiver when null)
    // holds the connection that does this. With `callNow`, the listener is called once
    // with `initialArgs` right away.
    std::shared_ptr<CallbackConnectionInterface> Connect(QObject* receiver, QObject* context,
                                                         Function function, bool callNow,
                                                         const char* name, Args... initialArgs)
    {
        const CallbackPtr entry = Register(receiver->thread(), std::move(function), receiver);
        if (callNow && !blocked)
            Execute(name, entry, initialArgs...);
        auto connection = std::make_shared<CallbackConnection<Callbacks_Impl>>(entry.get(), entry, this);
        QObject::connect(
            receiver, &QObject::destroyed, context ? context : receiver,
            [connection] { connection->Disconnect(); }, Qt::DirectConnection);
        return connection;
    }

    // Thread form: the listener runs on the thread (`AnyThread()` for any) and stays until
    // the list is destroyed.
    void Connect(QThread* thread, Function function, bool callNow, const char* name,
                 Args... initialArgs)
    {
        const CallbackPtr entry = Register(thread, std::move(function), nullptr);
        if (callNow && !blocked)
            Execute(name, entry, initialArgs...);
    }

    int Count() const
    {
        QMutexLocker locker(&mutex);
        return int(entries.size());
    }

    // Removes the listener; false when the list does not hold it.
    bool Remove(const Callback* entry)
    {
        QMutexLocker locker(&mutex);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [entry](const CallbackPtr& e) { return e.get() == entry; });
        if (found == entries.end())
            return false;
        (*found)->removed = true;
        entries.erase(found);
        return true;
    }

    // Trace lines in the category bCB.
    void AttachTraceLog() { trace = AppLoggerRegistry::Instance().Container(int(LogCategory::bCB)); }
    void TraceBegin(const char* name, int count)
    {
        WriteTrace("p t:" + Address() + " d:" + (name ? name : "") + " s:" + std::to_string(count));
    }
    void TraceItem(int index) { WriteTrace("p t:" + Address() + " i:" + std::to_string(index)); }
    void TraceEnd() { WriteTrace("p end"); }

private:
    CallbackPtr Register(QThread* thread, Function function, QObject* receiver)
    {
        auto entry = std::make_shared<Callback>();
        entry->thread = thread;
        entry->function = std::move(function);
        entry->hasReceiver = receiver != nullptr;
        entry->receiver = receiver;
        QMutexLocker locker(&mutex);
        entries.push_back(entry);
        std::stable_sort(entries.begin(), entries.end(), [](const CallbackPtr& a, const CallbackPtr& b) {
            return a->priority > b->priority;
        });
        return entry;
    }

    std::string Address() const
    {
        std::ostringstream text;
        text << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(this);
        return text.str();
    }

    void WriteTrace(const std::string& line)
    {
        if (trace)  // none once the trace registry is gone at exit
            trace->Add(line);
    }

    std::shared_ptr<AppLoggerContainerInterface> trace;
    std::vector<CallbackPtr> entries;  // descending priority, registration order within one
    bool processing = false;           // set while an announcement runs; nothing reads it
    std::atomic<bool> blocked{false};  // no operation sets it
    mutable QMutexLog mutex;
};

template <typename... Args>
using Callbacks = Callbacks_Impl<CallbacksMode::LISTENER_THREAD, Args...>;

template <typename List>
class CallbackConnection : public CallbackConnectionInterface
{
public:
    using Callback = typename List::Callback;

    CallbackConnection(const Callback* entry, std::weak_ptr<Callback> weakEntry, List* owner)
        : entry(entry), weakEntry(std::move(weakEntry)), owner(owner)
    {
    }

    bool IsExpired() const override
    {
        const auto live = weakEntry.lock();
        return !entry || !live || live->removed;
    }

    void Block() override
    {
        if (const auto live = weakEntry.lock())
            live->blocked = true;
    }

    void Unblock() override
    {
        if (const auto live = weakEntry.lock())
            live->blocked = false;
    }

    bool Disconnect() override
    {
        // The weak reference is checked first: once the list is gone, so are its entries,
        // and the owner pointer is not touched.
        const auto live = weakEntry.lock();
        if (!live || !entry || !owner) {
            owner = nullptr;
            return false;
        }
        return owner->Remove(entry);
    }

private:
    const Callback* entry;
    std::weak_ptr<Callback> weakEntry;
    List* owner;
};
