#pragma once

// Synthetic pointer paths for painting the examples: one window point per frame, so the
// spacing of the points is the pointer's speed. Every path is a pure function of its
// arguments; the random ones draw from PathRandom, whose numbers are the same on every
// machine for the same seed.

#include "ofVec2f.h"

#include <cstdint>
#include <random>
#include <vector>

using PointerPath = std::vector<ofVec2f>;

class PathRandom
{
public:
    explicit PathRandom(std::uint32_t seed) : mEngine(seed) {}
    // A number in [low, high). Built on the engine's raw output, whose sequence the C++
    // standard fixes (the standard distributions may differ between libraries).
    double range(double low, double high);

private:
    std::mt19937 mEngine;
};

// A rose r = radius * cos(petals * t) about the centre, drawn over the turns.
PointerPath rosePath(ofVec2f centre, float radius, float petals, float turns, float startAngle, int frames);

// A Lissajous figure: (cos(a t + phase) * halfWidth, sin(b t) * halfHeight) about the centre.
PointerPath lissajousPath(ofVec2f centre, float halfWidth, float halfHeight, float a, float b, float phase,
                          float turns, int frames);

// A spiral from the inner to the outer radius over the turns.
PointerPath spiralPath(ofVec2f centre, float innerRadius, float outerRadius, float turns, float startAngle,
                       int frames);

// A straight sweep from one point to another.
PointerPath sweepPath(ofVec2f from, ofVec2f to, int frames);

// A smooth wandering path: three waves of random frequencies and phases per axis, kept
// within the half-extent of the centre.
PointerPath wanderPath(PathRandom& random, ofVec2f centre, ofVec2f halfExtent, int frames);
