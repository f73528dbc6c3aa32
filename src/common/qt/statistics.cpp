/*
 * Collects float samples into named series and prints them, all under one recursive mutex. Add and
 * Entry lock for a single map access. The stream operator holds the lock for the whole print. It
 * sorts the names because an unordered map has no fixed order, and it adds the per-series figures
 * into a closing SUM line.
 */
#include "statistics.h"

#include <algorithm>
#include <vector>

std::ostream& operator<<(std::ostream& stream, const TimingSumCount& stats)
{
    const double average = stats.count == 0 ? 0.0 : stats.sum / double(stats.count);
    return stream << "avg:" << average << " sum: " << stats.sum << " count: " << stats.count;
}

StatisticsBunch& StatisticsBunch::Instance()
{
    static StatisticsBunch instance;
    return instance;
}

StatisticsBunch::StatisticsBunch() : mutex("mutex_StatisticsBunch", QMutex::Recursive) {}

void StatisticsBunch::Add(const std::string& name, float sample)
{
    QMutexLocker locker(&mutex);
    // operator[] inserts a default series for a new name and Add then fills it, so every stored
    // series has at least one sample and a finite min and max.
    table[name].Add(sample);
}

TimingStats<float> StatisticsBunch::Entry(const std::string& name) const
{
    QMutexLocker locker(&mutex);
    const auto found = table.find(name);
    // The series is copied while the lock is held, so later Adds cannot change the caller's copy.
    return found == table.end() ? TimingStats<float>() : found->second;
}

std::ostream& operator<<(std::ostream& stream, const StatisticsBunch& bunch)
{
    QMutexLocker locker(&bunch.mutex);
    if (bunch.table.empty())
        return stream;

    std::vector<std::string> names;
    std::size_t longest = 0;
    for (const auto& entry : bunch.table) {
        names.push_back(entry.first);
        longest = std::max(longest, entry.first.size());
    }
    std::sort(names.begin(), names.end());

    float totalMin = 0.0f;
    float totalAverage = 0.0f;
    float totalMax = 0.0f;
    for (const std::string& name : names) {
        const TimingStats<float>& stats = bunch.table.at(name);
        // Left adjustment pads each name on the right up to the longest one; the flag stays set on
        // the stream afterwards.
        stream.setf(std::ios::left, std::ios::adjustfield);
        stream << std::setw(int(longest)) << name << ": " << stats << std::endl;
        totalMin += stats.min;
        totalAverage += stats.average;
        totalMax += stats.max;
    }
    // The label width is a fixed 30 and does not depend on the names.
    stream << std::setw(30) << "SUM" << ":"
           << " avg: " << std::setw(12) << totalAverage   //
           << " min: " << std::setw(12) << totalMin       //
           << " max: " << std::setw(12) << totalMax << std::endl;
    return stream;
}
