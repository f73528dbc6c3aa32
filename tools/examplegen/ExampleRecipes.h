#pragma once

// The example artworks: for each, the canvas, the look of the scene and the strokes that
// paint it, as a user would set them with the controls.

#include "PointerPaths.h"
#include "Size.h"
#include "ofColor.h"

#include <string>
#include <vector>

// A brush as the brush menu and the brush panel's sliders leave it.
struct BrushSettings
{
    int type = 0;         // BrushType
    int lines = 10;       // 1 to 10
    float size = 1.5f;    // 0.5 to 20.5
    float span = 3.0f;    // 1 to 10
    float opacity = 20;   // from a twentieth of the type's maximum opacity up to it
};

struct ExampleStroke
{
    BrushSettings brush;
    int colorIndex = 1;      // the palette colour the stroke starts from, 1 to 4
    PointerPath path;        // window pixels, one point per frame; at least one
    float pauseBefore = 1.0f;  // seconds between the previous stroke and this one
};

struct ExampleRecipe
{
    std::string fileName;  // in the examples folder
    int symmetryType = 0;  // SymmetryType
    tg::Size size;
    std::vector<ofColor> palette;  // five colours
    bool gradientMode = true;
    ofColor background;
    float glowIntensity = 1.0f;
    double zoom = 1.0;  // the scale the wheel leaves the kaleidoscope types at
    double ang2 = 0.0;  // scene angles when the painting starts
    double ang3 = 0.0;
    std::vector<ExampleStroke> strokes;  // at least one
};

// The window size the strokes are laid out for: the canvas fills it at scale 1.
constexpr int kExampleWindowWidth = 1280;
constexpr int kExampleWindowHeight = 720;

// One recipe per symmetry type, in the order of the type values.
std::vector<ExampleRecipe> exampleRecipes();
