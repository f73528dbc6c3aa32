#pragma once

// Memory figures of the machine and the process, in bytes.

#include <QByteArray>

#include <cstdint>

// The physical memory available to new work (the kernel's "MemAvailable"); 200000000
// when the system cannot tell.
std::uint64_t availablePhysicalMemory();
// The installed physical memory; 0 when the system cannot tell.
std::uint64_t totalPhysicalMemory();
// The resident memory of this process; 0 when the system cannot tell.
std::uint64_t processWorkingSetSize();

namespace detail {

// The answer of availablePhysicalMemory when the system cannot tell.
constexpr std::uint64_t kFallbackAvailableMemory = 200000000;

// The value of a line "<field>: <number> kB" of /proc/meminfo, in bytes; false when the
// text holds no such line.
bool meminfoBytes(const QByteArray& meminfo, const QByteArray& field, std::uint64_t& bytes);
// The resident size in bytes from the text of /proc/<pid>/statm ("size resident ...").
bool statmResidentBytes(const QByteArray& statm, std::uint64_t pageSize, std::uint64_t& bytes);

} // namespace detail
