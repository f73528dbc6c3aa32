#pragma once

// Trace logs: short in-memory logs, one per category, that can be dumped as one text
// after the fact. Each category has a container of records: an unbounded list or a ring
// that keeps only its newest records. A switched-off container ignores what is written
// to it at the cost of one flag test.
//
//     AppLoggerRegistry::Instance().Log(int(LogCategory::MAIN), "app started");
//     AppLoggerRegistry::Instance().DumpToFile(path);
//
// Every record carries a process-wide sequence number, the writing thread and the
// seconds since start, so that records of different categories can be merged in order.

#include "dbg.h"
#include "namedenum.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QTextStream>

#include <boost/circular_buffer.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

MIROVANE_NAMED_ENUM(LogCategory,
                    MAIN, tablet_wintab, tablet_ink, interpolator, historyevents, events,
                    bFECBB, bFERB, bBAPEDp1, bAT, bPMC, bRD, bCGW, bFERP, bCSB, bMWOPF, bDIU,
                    bCB, bCSG, bAS, bFF, bVRN, bABSE, bFFS, bLVGSR, bPFMLASL, bABSF,
                    test1, test2)

// One trace record.
struct AppLoggerRecord
{
    // Makes a record of the text for the calling thread, now.
    explicit AppLoggerRecord(std::string text);

    // "<sequence> thr#<n> <seconds> <text>", the seconds with 4 significant digits.
    std::string ToString() const;

    std::uint32_t sequence;
    Dbg::ThreadId thread;
    float elapsed;
    std::string text;
};

class AppLoggerContainerInterface
{
public:
    virtual ~AppLoggerContainerInterface() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // The text up to its first zero character, as UTF-8.
    virtual void Add(const QString& text) = 0;
    virtual void Add(const std::string& text) = 0;
    // The records from the oldest on, one per line: "<index>: <record text>".
    virtual std::string Dump() const = 0;
    virtual int Count() const = 0;
    virtual bool IsEmpty() const = 0;
    // Calls the visitor for each record from the oldest on, under the container's lock.
    virtual void VisitRecords(const std::function<void(const AppLoggerRecord&)>& visitor) const = 0;
};

using AppLoggerList = std::list<AppLoggerRecord>;
using AppLoggerRing = boost::circular_buffer<AppLoggerRecord>;

// The one container class, over an unbounded list or a ring of fixed capacity.
template <typename Store>
class AppLoggerContainer : public AppLoggerContainerInterface
{
public:
    explicit AppLoggerContainer(bool enabled) : enabled(enabled) {}
    AppLoggerContainer(std::size_t capacity, bool enabled) : records(capacity), enabled(enabled) {}

    void SetEnabled(bool on) override { enabled.store(on); }
    bool IsEnabled() const override { return enabled.load(); }

    void Add(const QString& text) override
    {
        if (!IsEnabled())
            return;
        Add(std::string(text.toUtf8().constData()));
    }

    void Add(const std::string& text) override
    {
        if (!IsEnabled())
            return;
        // The record is made outside the lock: records stand in the order in which they
        // reach it, so a higher sequence number may stand before a lower one.
        AppLoggerRecord record(text);
        QMutexLocker locker(&mutex);
        records.push_back(std::move(record));
    }

    std::string Dump() const override
    {
        std::string text;
        int index = 0;
        VisitRecords([&](const AppLoggerRecord& record) {
            text += std::to_string(index++) + ": " + record.ToString() + "\n";
        });
        return text;
    }

    int Count() const override
    {
        QMutexLocker locker(&mutex);
        return int(records.size());
    }

    bool IsEmpty() const override { return Count() == 0; }

    void VisitRecords(const std::function<void(const AppLoggerRecord&)>& visitor) const override
    {
        QMutexLocker locker(&mutex);
        for (const AppLoggerRecord& record : records)
            visitor(record);
    }

private:
    mutable QRecursiveMutex mutex;
    Store records;
    std::atomic<bool> enabled;
};

// The map from category to container. One instance serves the process (`Instance`);
// tests may build their own. After the process instance has been destroyed at exit,
// its operations do nothing and `Container` answers an empty pointer.
class AppLoggerRegistry
{
public:
    using ContainerPtr = std::shared_ptr<AppLoggerContainerInterface>;

    static AppLoggerRegistry& Instance();

    // A registry with the preset containers.
    AppLoggerRegistry();
    ~AppLoggerRegistry();

    AppLoggerRegistry(const AppLoggerRegistry&) = delete;
    AppLoggerRegistry& operator=(const AppLoggerRegistry&) = delete;

    // The category's container; a switched-off ring of 10 records is made for a category
    // without one.
    ContainerPtr Container(int category);
    void SetContainer(int category, ContainerPtr container);
    bool IsEnabled(int category) const;
    void Log(int category, const std::string& text);
    void Log(int category, const QString& text);
    void Enable(int category);
    bool AnyEnabled() const;

    // The records of every switched-on container, each line led by its category's name.
    void Dump(QTextStream& stream) const;
    // Writes the dump as UTF-8 into the file; false when the file cannot be written.
    bool DumpToFile(const QString& path) const;
    // Every container, switched on or not, each under a "[category: N]" line.
    std::string ToString() const;

private:
    explicit AppLoggerRegistry(bool processInstance);

    bool IsGone() const;
    // The containers in category order, taken under the map's lock.
    std::map<int, ContainerPtr> Snapshot() const;

    const bool processInstance;
    mutable QMutex mapMutex;
    std::map<int, ContainerPtr> containers;
};
