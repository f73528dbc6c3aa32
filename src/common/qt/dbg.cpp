/*
 * Formats prefixed debug lines for the single Dbg context. Each write reads the seconds since
 * construction, a small per-thread number and the call site, then sends them to a std::ostream or
 * a QDebug. A heap lock that outlives the context serialises the writes and the thread table. Once
 * the destructor has set the destroyed flag, writes print 0.00 seconds and no thread number, and
 * take no lock.
 */
#include "dbg.h"

#include <QThread>

#include <chrono>
#include <iomanip>
#include <iostream>
#include <mutex>

namespace {

// The lock lives on the heap and is never released, so lines written during the exit
// work after the context is gone can still take or skip it safely.
std::recursive_mutex& dbgLock()
{
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// Set under the lock by the destructor but read without it, so late writes can decide whether to
// touch the lock or the members at all.
std::atomic<bool> dbgDestroyed{false};

std::int64_t systemNowNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// The last 40 characters of a long path, or the whole of a shorter one.
std::string tailOfPath(const char* file)
{
    const std::string path(file);
    const std::size_t width = 40;
    // A 50-character path keeps its last 40 characters; a path of exactly 40 keeps all of them.
    return path.size() >= width ? path.substr(path.size() - width) : path;
}

} // namespace

Dbg& Dbg::Instance()
{
    static Dbg instance;
    return instance;
}

Dbg::Dbg() : startTime(systemNowNanoseconds()) {}

Dbg::~Dbg()
{
    std::cerr << "Dbg destructor" << std::endl;
    std::lock_guard<std::recursive_mutex> guard(dbgLock());
    // The flag is raised before the maps are cleared. A ThreadNumberOf waiting on the lock then
    // rechecks it and returns -1 instead of touching the cleared table.
    dbgDestroyed = true;
    threadNumbers.clear();
    functionNames.clear();
    namedValues.clear();
}

bool Dbg::IsDestroyed()
{
    return dbgDestroyed.load();
}

Dbg::ThreadId Dbg::CurrentThreadId()
{
    return reinterpret_cast<ThreadId>(QThread::currentThreadId());
}

void Dbg::WriteLine(std::ostream& stream, const char* file, int line, const std::string& text)
{
    const bool destroyed = IsDestroyed();
    // With useLock false, lines from several threads may interleave. The lock is recursive, so the
    // ThreadNumber call below takes it again without deadlock.
    std::unique_lock<std::recursive_mutex> guard(dbgLock(), std::defer_lock);
    if (!destroyed && useLock)
        guard.lock();

    stream << "[" << std::fixed << std::setprecision(2) << std::right << std::setw(8)
           << (destroyed ? 0.0L : ElapsedSeconds()) << "] ";
    if (!destroyed && showThreadNumbers)
        stream << "thr#" << std::dec << ThreadNumber() << ' ';
    stream << std::left << std::setw(40) << tailOfPath(file) << std::right;
    stream << ":" << std::dec << std::setw(5) << line << "> " << text << std::endl;
}

void Dbg::WriteDebugLine(QDebug debug, const char* file, int line, const QString& text)
{
    const bool destroyed = IsDestroyed();
    std::unique_lock<std::recursive_mutex> guard(dbgLock(), std::defer_lock);
    if (!destroyed && useLock)
        guard.lock();

    debug.noquote().nospace();
    const double seconds = destroyed ? 0.0 : double(ElapsedSeconds());
    debug << "[" << QString("%1").arg(seconds, 8, 'f', 2, QChar(' ')) << "] ";
    const QString thread = (!destroyed && showThreadNumbers)
                               ? QString("thr#%1 ").arg(ThreadNumber())
                               : QString();
    debug << QString("%1%2:%3> ")
                 .arg(thread)
                 .arg(QString::fromUtf8(file), -40)
                 .arg(line, 5)
          << text;
}

long double Dbg::ElapsedSeconds() const
{
    // 520,000,000 ns since start-up gives 0.52 seconds.
    return (long double)(systemNowNanoseconds() - startTime) / 1000000000.0L;
}

QString Dbg::ElapsedText() const
{
    // Zero-padded to six characters: 3.5 seconds gives "003.50".
    return QString("%1").arg(double(ElapsedSeconds()), 6, 'f', 2, QChar('0'));
}

int Dbg::ThreadNumber()
{
    std::lock_guard<std::recursive_mutex> guard(dbgLock());
    return ThreadNumberOf(CurrentThreadId());
}

int Dbg::ThreadNumberOf(ThreadId threadId)
{
    if (IsDestroyed())
        return -1;
    std::lock_guard<std::recursive_mutex> guard(dbgLock());
    // Checked again because the destructor may have run between the first check and taking the
    // lock.
    if (IsDestroyed())
        return -1;
    auto found = threadNumbers.find(threadId);
    if (found != threadNumbers.end())
        return found->second;
    // Entries are only removed at destruction, so the table size is the next free number: the
    // first thread seen gets 0, the next 1.
    const int number = int(threadNumbers.size());
    threadNumbers.emplace(threadId, number);
    return number;
}

const char* Dbg::ResolveFunctionName(const char* name) const
{
    // Only the name "operator()" is replaced, by the innermost name on the stack; with an empty
    // stack, every name comes back unchanged.
    if (!functionNames.empty() && std::string(name) == "operator()")
        return functionNames.back().c_str();
    return name;
}

std::string fileNameOfPath(const std::string& path)
{
    // "a/b\\c.cpp" gives "c.cpp"; a path ending in a separator gives an empty string.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}
