#pragma once

// The arithmetic of a stroke's dabs: how opaque each head's dab is at a pointer speed,
// how large the dabs pulse, and where the quarter-turn copies land.

#include "ofVec2f.h"

#include <array>

// Alphas of the two heads' dabs at a pointer speed. The slow head (under the pointer)
// fades out and the fast head (the stroke's first tile and segment) fades in between the
// threshold and twice it; a head whose flag is false draws nothing.
struct HeadAlphas
{
    bool drawSlowHead = false;
    int slowHeadAlpha = 0;
    bool drawFastHead = false;
    int fastHeadAlpha = 0;
};
HeadAlphas headAlphasForSpeed(int alpha, double speed, double threshold);

// Dab size of a frame: the base size pulsing with the frame counter, in paint pixels
// for the display scale; never negative.
double pulsedDabSize(double baseSize, double pulseDepth, double pulseRate, int frameCounter, double guiScale,
                     double canvasScale);

// The point turned by a quarter, a half and three quarters about the centre of a square
// buffer of that width and height.
std::array<ofVec2f, 3> quarterTurnCopies(const ofVec2f& point, float width, float height);
