/*
 * Checks the timing statistics types: StatisticsBunch keeps one TimingStats entry per name and
 * feeds samples to it with Add, and each entry tracks min, max, sum, average and count. Stream
 * output covers three forms: a single entry, a table sorted by name and closed by a SUM row, and
 * the sum-and-count form.
 */
#include "statistics.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(TimingStatistics, SamplesUpdateMinMaxSumAverageAndCount)
{
    StatisticsBunch bunch;
    for (float sample : {0.002f, 0.004f, 0.003f})
        bunch.Add("t", sample);
    const TimingStats<float> stats = bunch.Entry("t");
    EXPECT_FLOAT_EQ(stats.min, 0.002f);
    EXPECT_FLOAT_EQ(stats.max, 0.004f);
    EXPECT_FLOAT_EQ(stats.sum, 0.009f);
    EXPECT_FLOAT_EQ(stats.average, 0.003f);
    EXPECT_EQ(stats.count, 3u);

    // A default-built entry starts min at the largest float and max at its negative, so the first
    // Add replaces both, as the single 0.5 sample shows.
    const TimingStats<float> fresh;
    EXPECT_EQ(fresh.min, 3.4028235e38f);
    EXPECT_EQ(fresh.max, -3.4028235e38f);
}

TEST(TimingStatistics, OneEntryPrintsTwelveColumnNumbers)
{
    TimingStats<float> single;
    single.Add(0.5f);
    std::ostringstream text;
    text << single;
    // Each number is right-aligned in a field twelve characters wide after its label.
    EXPECT_EQ(text.str(), "avg:          0.5 min:          0.5 max:          0.5 sum:          0.5 count:            1");

    TimingStats<int> integers;
    integers.Add(3);
    integers.Add(-7);
    std::ostringstream intText;
    intText << integers;
    // Integer stats keep an integer average: sum -4 over count 2 gives -2.
    EXPECT_EQ(intText.str(), "avg:           -2 min:           -7 max:            3 sum:           -4 count:            2");
}

TEST(TimingStatistics, TablePrintsNamesInByteOrderThenTheTotals)
{
    StatisticsBunch bunch;
    bunch.Add("timer_postmetacall", 0.25f);
    bunch.Add("timer_postmetacall", 0.75f);
    bunch.Add("a", 2.0f);
    std::ostringstream text;
    text << bunch;
    // Names are padded to the longest one (18 characters) and numbers are left-aligned in
    // twelve-wide fields. The SUM row adds each column over the entries: avg 2 + 0.5 = 2.5, min 2
    // + 0.25 = 2.25, max 2 + 0.75 = 2.75.
    EXPECT_EQ(text.str(),
              "a                 : avg: 2            min: 2            max: 2            sum: 2            count: 1           \n"
              "timer_postmetacall: avg: 0.5          min: 0.25         max: 0.75         sum: 1            count: 2           \n"
              "SUM                           : avg: 2.5          min: 2.25         max: 2.75        \n");
}

TEST(TimingStatistics, EmptyTablePrintsNothing)
{
    std::ostringstream text;
    text << StatisticsBunch();
    EXPECT_EQ(text.str(), "");
}

TEST(TimingStatistics, SumAndCountFormComputesTheAverageWhenPrinted)
{
    TimingSumCount stats;
    std::ostringstream empty;
    empty << stats;
    // With no samples the average prints as 0. After 1.0 and 2.0 it is worked out at print time as
    // 3 / 2 = 1.5.
    EXPECT_EQ(empty.str(), "avg:0 sum: 0 count: 0");

    stats.Add(1.0);
    stats.Add(2.0);
    std::ostringstream text;
    text << stats;
    EXPECT_EQ(text.str(), "avg:1.5 sum: 3 count: 2");
}
