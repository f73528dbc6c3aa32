/*
 * Turns parametric curves into pointer paths with one point per frame: each generator hands a
 * curve of t in [0, 1] to sample, which evaluates it at evenly spaced t values. The paths are
 * deterministic, and wanderPath's only randomness comes from the PathRandom passed in.
 */
#include "PointerPaths.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Samples the curve at the frames' parameter values t in [0, 1].
template <class Curve>
PointerPath sample(int frames, Curve curve)
{
    // Zero frames gives an empty path, and one frame gives the curve's start at t = 0. Otherwise
    // the first point is at t = 0 and the last at t = 1; for example, 5 frames sample t = 0, 0.25,
    // 0.5, 0.75, 1.
    PointerPath path;
    path.reserve(std::size_t(frames));
    for (int i = 0; i < frames; ++i)
        path.push_back(curve(frames > 1 ? float(i) / float(frames - 1) : 0.0f));
    return path;
}

} // namespace

double PathRandom::range(double low, double high)
{
    // The engine's raw 32-bit output is at most 2^32 - 1, so dividing by 2^32 keeps the result
    // below 1.
    const double unit = double(mEngine()) / 4294967296.0;  // [0, 1)
    return low + unit * (high - low);
}

PointerPath rosePath(ofVec2f centre, float radius, float petals, float turns, float startAngle, int frames)
{
    return sample(frames, [=](float t) {
        const float angle = startAngle + t * turns * kTwoPi;
        // A negative r places the point on the opposite side of the centre.
        const float r = radius * std::cos(petals * angle);
        return centre + ofVec2f(r * std::cos(angle), r * std::sin(angle));
    });
}

PointerPath lissajousPath(ofVec2f centre, float halfWidth, float halfHeight, float a, float b, float phase,
                          float turns, int frames)
{
    return sample(frames, [=](float t) {
        const float s = t * turns * kTwoPi;
        return centre + ofVec2f(halfWidth * std::cos(a * s + phase), halfHeight * std::sin(b * s));
    });
}

PointerPath spiralPath(ofVec2f centre, float innerRadius, float outerRadius, float turns, float startAngle,
                       int frames)
{
    return sample(frames, [=](float t) {
        const float angle = startAngle + t * turns * kTwoPi;
        // The radius grows linearly with t, from the inner radius to the outer one.
        const float r = innerRadius + t * (outerRadius - innerRadius);
        return centre + ofVec2f(r * std::cos(angle), r * std::sin(angle));
    });
}

PointerPath sweepPath(ofVec2f from, ofVec2f to, int frames)
{
    return sample(frames, [=](float t) { return from + (to - from) * t; });
}

PointerPath wanderPath(PathRandom& random, ofVec2f centre, ofVec2f halfExtent, int frames)
{
    struct Wave
    {
        float frequency, phase, weight;
    };
    // Low frequencies carry most of the movement; the weights of an axis add up to 1.
    const auto makeWaves = [&random]() {
        std::vector<Wave> waves;
        const float weights[] = {0.6f, 0.3f, 0.1f};
        // Wave i's frequency is drawn in [0.5, 1.5) and multiplied by i + 1, so the three waves
        // fall roughly near frequencies 1, 2 and 3. Braced initialisation draws each frequency
        // before its phase.
        for (int i = 0; i < 3; ++i)
            waves.push_back({float(random.range(0.5, 1.5) * (i + 1)), float(random.range(0.0, kTwoPi)), weights[i]});
        return waves;
    };
    // X is drawn before Y, taking 12 numbers per path, so reordering these calls or the wanderPath
    // calls sharing one PathRandom changes every later path.
    const std::vector<Wave> wavesX = makeWaves();
    const std::vector<Wave> wavesY = makeWaves();
    const auto sum = [](const std::vector<Wave>& waves, float s) {
        float value = 0.0f;
        for (const Wave& wave : waves)
            value += wave.weight * std::sin(wave.frequency * s + wave.phase);
        return value;
    };
    return sample(frames, [=](float t) {
        const float s = t * kTwoPi;
        // Each axis's weighted sum stays within [-1, 1], so each point lies within the half-extent
        // of the centre.
        return centre + ofVec2f(halfExtent.x * sum(wavesX, s), halfExtent.y * sum(wavesY, s));
    });
}
