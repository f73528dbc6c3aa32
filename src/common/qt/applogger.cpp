/*
 * Implements the trace-log registry: records stamped with a process-wide sequence number, preset
 * containers made for every registry, and a mutex-guarded map from category to container. Writers
 * copy a container pointer under the map lock and add to it after releasing it; readers copy the
 * whole map first, so the map lock and a container's lock are never held together. Once the
 * process-wide instance is destroyed, lookups, logging and snapshots do nothing.
 */
#include "applogger.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

namespace {

// fetch_add hands each record a distinct number in the order of taking; past 2^32 − 1 it wraps to
// 0 as unsigned arithmetic does.
std::atomic<std::uint32_t> nextSequence{0};

// Set when the process-wide registry is destroyed at exit. A plain atomic with constant
// initialisation, so it stays readable during the rest of the exit work.
std::atomic<bool> processRegistryDestroyed{false};

// ring picks a ring holding capacity records over an unbounded list, whose capacity field is
// unused; enabled is the container's starting state.
struct Preset
{
    LogCategory category;
    bool ring;
    std::size_t capacity;
    bool enabled;
};

// In the order in which the containers are made.
const Preset presets[] = {
    {LogCategory::MAIN, false, 0, true},
    {LogCategory::bRD, false, 0, true},
    {LogCategory::tablet_wintab, false, 0, false},
    {LogCategory::tablet_ink, false, 0, false},
    {LogCategory::interpolator, false, 0, false},
    {LogCategory::historyevents, false, 0, false},
    {LogCategory::events, false, 0, false},
    {LogCategory::bFECBB, true, 100, true},
    {LogCategory::bFERB, true, 50, true},
    {LogCategory::bBAPEDp1, true, 30, true},
    {LogCategory::bAT, true, 100, true},
    {LogCategory::bPMC, true, 100, true},
    {LogCategory::bCGW, true, 30, true},
    {LogCategory::bFERP, true, 30, true},
    {LogCategory::bCSB, true, 30, true},
    {LogCategory::bMWOPF, true, 30, true},
    {LogCategory::bDIU, true, 100, true},
    {LogCategory::bCB, true, 100, true},
    {LogCategory::bCSG, true, 100, true},
    {LogCategory::bAS, true, 30, true},
    {LogCategory::bFF, true, 100, true},
    {LogCategory::bVRN, true, 100, true},
    {LogCategory::bABSE, true, 30, true},
    {LogCategory::bFFS, true, 30, true},
    {LogCategory::bLVGSR, true, 30, true},
    {LogCategory::bPFMLASL, true, 30, true},
    {LogCategory::bABSF, true, 200, true},
};

// What a category without a preset gets on first request.
constexpr std::size_t kDefaultRingCapacity = 10;

AppLoggerRegistry::ContainerPtr makeRing(std::size_t capacity, bool enabled)
{
    return std::make_shared<AppLoggerContainer<AppLoggerRing>>(capacity, enabled);
}

AppLoggerRegistry::ContainerPtr makeList(bool enabled)
{
    return std::make_shared<AppLoggerContainer<AppLoggerList>>(enabled);
}

} // namespace

AppLoggerRecord::AppLoggerRecord(std::string text)
    : sequence(0),
      thread(Dbg::CurrentThreadId()),
      elapsed(float(Dbg::Instance().ElapsedSeconds())),
      text(std::move(text))
{
    sequence = nextSequence.fetch_add(1);
}

std::string AppLoggerRecord::ToString() const
{
    char seconds[32];
    // %.4g keeps four significant digits: 12.3456 s prints as "12.35", 12345.6 s as "1.235e+04".
    std::snprintf(seconds, sizeof seconds, "%.4g", double(elapsed));
    return std::to_string(sequence) + " thr#" + std::to_string(Dbg::Instance().ThreadNumberOf(thread)) +
           " " + seconds + " " + text;
}

AppLoggerRegistry& AppLoggerRegistry::Instance()
{
    // Only this instance is built with processInstance true, so only its destruction sets the gone
    // flag.
    static AppLoggerRegistry instance(true);
    return instance;
}

AppLoggerRegistry::AppLoggerRegistry() : AppLoggerRegistry(false) {}

AppLoggerRegistry::AppLoggerRegistry(bool processInstance) : processInstance(processInstance)
{
    // Every category in presets gets a container; test1 and test2, having none, get one only when
    // Container asks for it.
    for (const Preset& preset : presets) {
        containers[int(preset.category)] =
            preset.ring ? makeRing(preset.capacity, preset.enabled) : makeList(preset.enabled);
    }
}

AppLoggerRegistry::~AppLoggerRegistry()
{
    // The flag is set before the map is cleared, so a call from another object's destructor later
    // in exit sees IsGone and does not touch the map.
    if (processInstance)
        processRegistryDestroyed = true;
    QMutexLocker locker(&mapMutex);
    containers.clear();
}

bool AppLoggerRegistry::IsGone() const
{
    return processInstance && processRegistryDestroyed.load();
}

AppLoggerRegistry::ContainerPtr AppLoggerRegistry::Container(int category)
{
    if (IsGone())
        return nullptr;
    QMutexLocker locker(&mapMutex);
    // operator[] inserts an empty pointer for a new category, which the next line fills, so
    // repeated calls return the same container.
    ContainerPtr& container = containers[category];
    if (!container)
        container = makeRing(kDefaultRingCapacity, false);
    return container;
}

void AppLoggerRegistry::SetContainer(int category, ContainerPtr container)
{
    if (IsGone())
        return;
    QMutexLocker locker(&mapMutex);
    containers[category] = std::move(container);
}

bool AppLoggerRegistry::IsEnabled(int category) const
{
    if (IsGone())
        return false;
    QMutexLocker locker(&mapMutex);
    const auto found = containers.find(category);
    return found != containers.end() && found->second && found->second->IsEnabled();
}

void AppLoggerRegistry::Log(int category, const std::string& text)
{
    if (IsGone())
        return;
    ContainerPtr container;
    {
        QMutexLocker locker(&mapMutex);
        const auto found = containers.find(category);
        // Unlike Container, logging to a category without an entry creates nothing and drops the
        // text.
        if (found == containers.end())
            return;
        // The copied pointer keeps the container alive through a concurrent SetContainer, and Add
        // then runs without the map lock.
        container = found->second;
    }
    if (container)
        container->Add(text);  // a switched-off container drops the line itself
}

void AppLoggerRegistry::Log(int category, const QString& text)
{
    // Checking first spares the UTF-8 conversion for a switched-off category; the conversion stops
    // at the first zero character.
    if (IsEnabled(category))
        Log(category, std::string(text.toUtf8().constData()));
}

void AppLoggerRegistry::Enable(int category)
{
    if (ContainerPtr container = Container(category))
        container->SetEnabled(true);
}

bool AppLoggerRegistry::AnyEnabled() const
{
    for (const auto& [category, container] : Snapshot()) {
        if (container && container->IsEnabled())
            return true;
    }
    return false;
}

std::map<int, AppLoggerRegistry::ContainerPtr> AppLoggerRegistry::Snapshot() const
{
    if (IsGone())
        return {};
    QMutexLocker locker(&mapMutex);
    return containers;
}

void AppLoggerRegistry::Dump(QTextStream& stream) const
{
    stream << "datetime:" << QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss") << "\n";
    stream << "total_elapsed_seconds:" << float(Dbg::Instance().ElapsedSeconds()) << "\n";
    stream << "\n";
    // Categories come in ascending number order from the map copy, not in writing order; the
    // sequence number in each line is what merges them.
    for (const auto& [category, container] : Snapshot()) {
        if (!container || !container->IsEnabled())
            continue;
        const QString name = enumName(LogCategory(category));
        container->VisitRecords([&](const AppLoggerRecord& record) {
            stream << name << " " << QString::fromUtf8(record.ToString().c_str()) << "\n";
        });
    }
}

bool AppLoggerRegistry::DumpToFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    Dump(stream);
    stream.flush();
    // Both the stream's status and the file's flush must succeed; the error check after close
    // catches a failure there too.
    const bool written = stream.status() == QTextStream::Ok && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

std::string AppLoggerRegistry::ToString() const
{
    std::string text;
    for (const auto& [category, container] : Snapshot()) {
        text += "[category: " + std::to_string(category) + "]\n";
        if (container)
            text += container->Dump();
    }
    return text;
}
