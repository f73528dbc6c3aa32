/*
 * Checks the parsers behind the memory figures on fixed text in the meminfo and statm formats of
 * Linux's /proc, then checks that the running machine's live figures are plausible against each
 * other.
 */
#include "memoryinfo.h"

#include <gtest/gtest.h>

TEST(MemoryFigures, MeminfoLinesGiveFull64BitByteCounts)
{
    const QByteArray meminfo = "MemTotal:        8388608 kB\n"
                               "MemFree:          1048576 kB\n"
                               "MemAvailable:     5242880 kB\n"
                               "HugePages_Total:       7\n";
    struct Case
    {
        const char* field;
        bool found;
        std::uint64_t bytes;
    };
    // kB values are multiplied by 1024: 5242880 kB gives 5368709120 bytes, above 2^32, so 64 bits
    // are needed. A line without a unit is taken as is, and a field name must match whole, so
    // MemFre does not find MemFree; a miss leaves bytes at zero.
    const Case cases[] = {
        {"MemAvailable", true, 5368709120ull},  // 5 GiB free of 8 GiB
        {"MemTotal", true, 8589934592ull},
        {"HugePages_Total", true, 7},
        {"MemFre", false, 0},
        {"Cached", false, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t bytes = 0;
        EXPECT_EQ(detail::meminfoBytes(meminfo, c.field, bytes), c.found) << c.field;
        EXPECT_EQ(bytes, c.bytes) << c.field;
    }

    std::uint64_t bytes = 0;
    // A value that is not a number, a unit other than kB, or empty text is refused.
    EXPECT_FALSE(detail::meminfoBytes("MemAvailable: lots kB\n", "MemAvailable", bytes));
    EXPECT_FALSE(detail::meminfoBytes("MemAvailable: 5 MB\n", "MemAvailable", bytes));
    EXPECT_FALSE(detail::meminfoBytes("", "MemAvailable", bytes));
}

TEST(MemoryFigures, StatmGivesTheResidentPages)
{
    std::uint64_t bytes = 0;
    // The second field is the resident page count: 416 pages of 4096 bytes give 1703936 bytes.
    EXPECT_TRUE(detail::statmResidentBytes("765 416 388 5 0 123 0\n", 4096, bytes));
    EXPECT_EQ(bytes, 416u * 4096u);
    EXPECT_FALSE(detail::statmResidentBytes("765", 4096, bytes));
    EXPECT_FALSE(detail::statmResidentBytes("", 4096, bytes));
}

TEST(MemoryFigures, ThisMachinesFiguresAreConsistent)
{
    const std::uint64_t total = totalPhysicalMemory();
    const std::uint64_t available = availablePhysicalMemory();
    const std::uint64_t resident = processWorkingSetSize();
    EXPECT_GT(total, 0u);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
    EXPECT_GT(resident, 0u);
    EXPECT_LT(resident, total);
}
