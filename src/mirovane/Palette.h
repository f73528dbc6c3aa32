#pragma once

// The stroke colours: five palette colours spread into a looping gradient, plus plain
// white and black.

#include "ofColor.h"

#include <vector>

constexpr int kPaletteColors = 5;
// Palette entries per channel: the five colours, entry 5 repeating entry 0 so that the
// gradient loops, and a spare.
constexpr int kPaletteEntries = 7;
// Gradient entries per channel; the first kGradientLength are used.
constexpr int kGradientEntries = 300;
constexpr int kGradientLength = 250;
// Gradient entries from one palette colour to the next.
constexpr int kGradientStepsPerColor = 50;

// Colour positions of the two plain colours; other positions are gradient positions.
constexpr int kWhiteColorPosition = -1;
constexpr int kBlackColorPosition = -2;

using PaletteChannels = int[3][kPaletteEntries];
using GradientChannels = int[3][kGradientEntries];

// Repeats colour 0 as entry 5 and fills gradient entries 0 to 249: entry 50c + k lies
// k/50 of the way from colour c to colour c + 1, truncated per channel.
void buildGradient(PaletteChannels& palette, GradientChannels& gradient);

// Five random colours of neighbouring hues: saturation 70 to 100 %, brightness 204.
std::vector<ofColor> randomPaletteColors();

// The colour of a stroke line: white for position -1, black for -2 or any other negative
// position, otherwise the gradient entry at the position plus the offset, looped.
ofColor colorAtPosition(double colorPosition, double gradientOffset, const GradientChannels& gradient,
                        int gradientLength);
