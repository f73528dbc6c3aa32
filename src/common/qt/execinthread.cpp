#include "execinthread.h"

#include "applogger.h"
#include "qmutexlog.h"
#include "statistics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> registeredType{0};

// The consumers of all threads. It lives on the heap and is never released, so a
// consumer that is deleted during the exit work can still unregister safely.
struct ConsumerRegistry
{
    QMutex mutex;
    QMap<QThread*, FunctorCallConsumer*> consumers;
    FunctorCallConsumer* mainThreadConsumer = nullptr;
};

ConsumerRegistry& registry()
{
    static auto* instance = new ConsumerRegistry;
    return *instance;
}

bool isApplicationThread(QThread* thread)
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == thread;
}

void trace(const char* line)
{
    AppLoggerRegistry::Instance().Log(int(LogCategory::bPMC), std::string(line));
}

} // namespace

FunctorCallEvent::FunctorCallEvent(std::function<void()> functor, std::string name)
    : QEvent(QEvent::Type(Register())), functor(std::move(functor)), name(std::move(name))
{
}

int FunctorCallEvent::RegisteredType()
{
    return registeredType.load();
}

int FunctorCallEvent::Register()
{
    static const int type = [] {
        const int registered = QEvent::registerEventType(-1);
        registeredType.store(registered);
        return registered;
    }();
    return type;
}

FunctorCallConsumer::~FunctorCallConsumer()
{
    qDebug() << "consumer done for thread" << thread();
    ConsumerRegistry& reg = registry();
    QMutexLocker locker(&reg.mutex);
    const auto found = reg.consumers.find(thread());
    if (found != reg.consumers.end() && found.value() == this)
        reg.consumers.erase(found);
}

FunctorCallConsumer* FunctorCallConsumer::ForThread(QThread* thread)
{
    QMutexLocker locker(&registry().mutex);
    return FindOrCreateLocked(thread);
}

bool FunctorCallConsumer::Post(QThread* thread, FunctorCallEvent* event)
{
    {
        QMutexLocker locker(&registry().mutex);
        if (FunctorCallConsumer* consumer = FindOrCreateLocked(thread)) {
            QCoreApplication::postEvent(consumer, event, 0);
            return true;
        }
    }
    delete event;
    return false;
}

FunctorCallConsumer* FunctorCallConsumer::FindOrCreateLocked(QThread* thread)
{
    // A finished thread runs no more events: a consumer there would keep its calls, and
    // itself, for ever.
    if (!thread || thread->isFinished())
        return nullptr;

    ConsumerRegistry& reg = registry();
    if (FunctorCallConsumer* existing = reg.consumers.value(thread))
        return existing;

    auto* consumer = new FunctorCallConsumer;
    consumer->moveToThread(thread);
    if (isApplicationThread(thread)) {
        reg.mainThreadConsumer = consumer;
        qAddPostRoutine(&FunctorCallConsumer::DeleteMainThreadConsumer);
    } else {
        // Normally the consumer is deleted on its thread as the thread finishes. Should
        // the thread finish before this connection was made, the consumer is deleted with
        // the thread object instead.
        QObject::connect(thread, &QThread::finished, consumer, &QObject::deleteLater);
        QObject::connect(thread, &QObject::destroyed, [thread] { ForgetThread(thread); });
    }
    reg.consumers.insert(thread, consumer);
    return consumer;
}

void FunctorCallConsumer::ForgetThread(QThread* thread)
{
    FunctorCallConsumer* consumer = nullptr;
    {
        ConsumerRegistry& reg = registry();
        QMutexLocker locker(&reg.mutex);
        consumer = reg.consumers.take(thread);
    }
    delete consumer;  // the thread has stopped, so the consumer may go from here
}

void FunctorCallConsumer::DeleteMainThreadConsumer()
{
    FunctorCallConsumer* consumer = nullptr;
    {
        ConsumerRegistry& reg = registry();
        QMutexLocker locker(&reg.mutex);
        consumer = reg.mainThreadConsumer;
        reg.mainThreadConsumer = nullptr;
    }
    delete consumer;
}

bool FunctorCallConsumer::event(QEvent* event)
{
    trace("fcc e 1");
    const std::string types = "fcc e 2 t:" + std::to_string(int(event->type())) +
                              " fcet:" + std::to_string(FunctorCallEvent::RegisteredType());
    trace(types.c_str());
    if (event->type() == FunctorCallEvent::RegisteredType()) {
        static_cast<FunctorCallEvent*>(event)->functor();
        trace("fcc e 4");
        return true;
    }
    return QObject::event(event);
}

namespace detail {

bool exec_in_thread(QThread* thread, const std::function<void()>& function, bool allowDirect,
                    const char* name)
{
    if (allowDirect && thread == QThread::currentThread()) {
        function();
        return true;
    }

    QElapsedTimer timer;
    timer.start();
    auto* event = new FunctorCallEvent(function, name ? name : "");
    const bool posted = FunctorCallConsumer::Post(thread, event);
    const float seconds = float(double(timer.nsecsElapsed()) * 1e-9);
    StatisticsBunch::Instance().Add("timer_postmetacall", seconds);
    return posted;
}

void sync_exec_in_thread(QThread* thread, std::function<void()> function, const char* name)
{
    if (thread == QThread::currentThread()) {
        function();
        return;
    }

    const QString callName = QString::fromUtf8(name ? name : "");
    auto mutex = std::make_shared<QMutexLog>("mutex_sync_exec_in_thread_" + callName, QMutex::NonRecursive);
    auto condition = std::make_shared<QWaitCondition>();
    auto ran = std::make_shared<bool>(false);

    // The caller holds the mutex from before the post until the wait releases it, and
    // the call wakes it under the same mutex, so the wake-up cannot come too early.
    QMutexLocker locker(mutex.get());
    const auto call = [mutex, condition, ran, function = std::move(function)] {
        function();
        QMutexLocker wakeLocker(mutex.get());
        *ran = true;
        condition->wakeAll();
    };
    if (!exec_in_thread(thread, call, false, "sync_exec_in_thread"))
        return;
    while (!*ran)
        condition->wait(mutex.get());
}

} // namespace detail
