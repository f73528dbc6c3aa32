#pragma once

// Timing statistics: a process-wide table of named sample series, each with its minimum,
// maximum, sum, running average and count, printable as aligned text.
//
//     StatisticsBunch::Instance().Add("timer_postmetacall", seconds);
//     std::cout << StatisticsBunch::Instance();

#include "qmutexlog.h"

#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <unordered_map>

// One series of samples of type T; the average is kept as a float.
template <typename T>
struct TimingStats
{
    T min = std::numeric_limits<T>::max();
    T max = std::numeric_limits<T>::lowest();
    T sum = T(0);
    float average = 0.0f;
    std::uint32_t count = 0;

    void Add(T sample)
    {
        if (min > sample)
            min = sample;
        if (sample > max)
            max = sample;
        sum = sum + sample;
        average = float((double(sample) + double(count) * double(average)) / (double(count) + 1.0));
        count = count + 1;
    }
};

// "avg: <average> min: <min> max: <max> sum: <sum> count: <count>", each number in 12
// columns with 6 significant digits; no line end. Adjustment and fill are the stream's.
template <typename T>
std::ostream& operator<<(std::ostream& stream, const TimingStats<T>& stats)
{
    stream.precision(6);
    stream << "avg: " << std::setw(12) << double(stats.average)   //
           << " min: " << std::setw(12) << stats.min              //
           << " max: " << std::setw(12) << stats.max              //
           << " sum: " << std::setw(12) << stats.sum              //
           << " count: " << std::setw(12) << stats.count;
    return stream;
}

// A series that keeps only its sum and count; the average is computed when printed.
struct TimingSumCount
{
    double sum = 0.0;
    std::uint64_t count = 0;

    void Add(double sample)
    {
        sum += sample;
        ++count;
    }
};

// "avg:<average> sum: <sum> count: <count>" in the stream's current format; an empty
// series prints the average 0.
std::ostream& operator<<(std::ostream& stream, const TimingSumCount& stats);

// The table of named series. `Instance` is the process-wide one; tests may build their own.
class StatisticsBunch
{
public:
    static StatisticsBunch& Instance();

    StatisticsBunch();

    // Adds a sample to the named series, making the series when it is new.
    void Add(const std::string& name, float sample);
    // A copy of the named series; an empty series when there is none.
    TimingStats<float> Entry(const std::string& name) const;

    // One line per series in byte order of the names, then a "SUM" line with the totals
    // of the averages, minima and maxima. An empty table prints nothing.
    friend std::ostream& operator<<(std::ostream& stream, const StatisticsBunch& bunch);

private:
    mutable QMutexLog mutex;
    std::unordered_map<std::string, TimingStats<float>> table;
};
