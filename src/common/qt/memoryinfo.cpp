/*
 * Reads memory figures on Linux: text from /proc goes through the detail parsers, and sysinfo
 * supplies the total and the fallback for available memory. A /proc file that cannot be opened
 * reads as empty text, which both parsers reject, so each figure falls back to sysinfo, the fixed
 * fallback or 0.
 */
#include "memoryinfo.h"

#include <QFile>
#include <QList>

#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

namespace detail {

bool meminfoBytes(const QByteArray& meminfo, const QByteArray& field, std::uint64_t& bytes)
{
    for (const QByteArray& line : meminfo.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon) != field)
            continue;
        // The text after the colon is trimmed and its runs of blanks merged, so " 12345 kB" splits
        // into "12345" and "kB"; a missing part reads as empty.
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const std::uint64_t value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return false;
        const QByteArray unit = parts.value(1);
        // With "kB" the value is multiplied by 1024, so 2048 kB gives 2097152 bytes; a bare number
        // counts as bytes, and any other unit fails.
        if (unit == "kB")
            bytes = value * 1024u;
        else if (unit.isEmpty())
            bytes = value;
        else
            return false;
        return true;
    }
    return false;
}

bool statmResidentBytes(const QByteArray& statm, std::uint64_t pageSize, std::uint64_t& bytes)
{
    const QList<QByteArray> fields = statm.simplified().split(' ');
    bool ok = false;
    // The second field is the resident page count: "500 120 ..." with 4096-byte pages gives 491520
    // bytes.
    const std::uint64_t pages = fields.value(1).toULongLong(&ok);
    if (!ok)
        return false;
    bytes = pages * pageSize;
    return true;
}

} // namespace detail

std::uint64_t availablePhysicalMemory()
{
    std::uint64_t bytes = 0;
    if (detail::meminfoBytes(readProcFile("/proc/meminfo"), "MemAvailable", bytes))
        return bytes;
    // Kernels before 3.14 have no MemAvailable: free memory and buffers come closest.
    struct sysinfo info = {};
    if (sysinfo(&info) == 0)
        return (std::uint64_t(info.freeram) + info.bufferram) * info.mem_unit;
    return detail::kFallbackAvailableMemory;
}

std::uint64_t totalPhysicalMemory()
{
    struct sysinfo info = {};
    if (sysinfo(&info) == 0)
        return std::uint64_t(info.totalram) * info.mem_unit;
    return 0;
}

std::uint64_t processWorkingSetSize()
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::uint64_t bytes = 0;
    if (pageSize > 0 && detail::statmResidentBytes(readProcFile("/proc/self/statm"), std::uint64_t(pageSize), bytes))
        return bytes;
    return 0;
}
