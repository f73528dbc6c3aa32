/*
 * Numeric helpers for clamping, linear range mapping and uniform random floats. The random ones
 * draw from a Mersenne Twister held per thread and seeded once from std::random_device.
 */
#include "ofMath.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// One generator per thread, so that workers can draw random numbers without a lock.
std::mt19937& generator()
{
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace

float ofClamp(float value, float min, float max)
{
    // std::clamp needs low <= high, so reversed bounds are passed swapped.
    return min < max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp)
{
    if (std::fabs(inputMax - inputMin) < 1e-7f)
        return outputMin;
    // For 5 in [0, 10] mapped to [100, 200]: 5 / 10 * 100 + 100 = 150.
    const float result = (value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin;
    return clamp ? ofClamp(result, outputMin, outputMax) : result;
}

float ofRandom(float max) { return ofRandom(0.0f, max); }

float ofRandom(float min, float max)
{
    if (min == max)
        return min;
    // Reversed bounds are sorted, so ofRandom(5, 2) draws from [2, 5).
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    const float value = std::uniform_real_distribution<float>(low, high)(generator());
    return std::min(value, std::nextafter(high, low));  // never the upper bound itself
}

float ofRandomf() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(generator()) ; }
