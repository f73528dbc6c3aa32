#include "ExampleRecipes.h"

#include "BrushPresets.h"
#include "SymmetryType.h"

namespace {

// The size of every example: "HD", small files that still fill a laptop screen.
constexpr tg::Size kExampleSize{1280, 720};
const ofVec2f kCentre(kExampleWindowWidth / 2.0f, kExampleWindowHeight / 2.0f);
// The random paths draw from this seed, so they come out the same each time.
constexpr std::uint32_t kSeed = 20261213;

const ofColor kBlack(0, 0, 0);

// A recipe without strokes. A black background glows; other backgrounds do not, as when
// the user picks them (the file then opens with the same look).
ExampleRecipe recipe(const char* fileName, int symmetryType, std::vector<ofColor> palette,
                     const ofColor& background = kBlack)
{
    ExampleRecipe r;
    r.fileName = fileName;
    r.symmetryType = symmetryType;
    r.size = kExampleSize;
    r.palette = std::move(palette);
    r.background = background;
    r.glowIntensity = background == kBlack ? 1.0f : 0.0f;
    return r;
}

ExampleStroke stroke(const BrushSettings& brush, int colorIndex, PointerPath path)
{
    ExampleStroke s;
    s.brush = brush;
    s.colorIndex = colorIndex;
    s.path = std::move(path);
    return s;
}

// Cycles through the palette colours 1 to 4, stroke after stroke.
int colourOfStroke(int stroke)
{
    return 1 + stroke % 4;
}

ExampleRecipe circle()
{
    ExampleRecipe r = recipe("example-circle.mrv", CIRCLE,
                             {{220, 30, 30}, {250, 130, 20}, {250, 200, 40}, {230, 60, 120}, {140, 30, 180}});
    // Petals from the rim inwards, then a hairy ring along the rim.
    for (int i = 0; i < 4; ++i)
        r.strokes.push_back(stroke({BRUSH_NORMAL, 10, 2.5f, 4.0f, 20.0f}, colourOfStroke(i),
                                   rosePath(kCentre, 350.0f - 60.0f * i, 3.0f, 1.0f, 0.3f * i, 200)));
    r.strokes.push_back(
        stroke({BRUSH_HAIRY, 5, 1.2f, 3.0f, 20.0f}, 4, spiralPath(kCentre, 330.0f, 300.0f, 1.0f, 0.0f, 160)));
    return r;
}

ExampleRecipe kaleidoHexagon()
{
    ExampleRecipe r = recipe("example-kaleido-hexagon.mrv", KALEIDO_HEXAGON,
                             {{20, 60, 230}, {0, 190, 220}, {150, 40, 220}, {230, 30, 140}, {240, 180, 20}});
    r.zoom = 0.75;
    r.ang3 = 10.0;
    // Wandering strokes over the middle of the window.
    PathRandom random(kSeed);
    for (int i = 0; i < 6; ++i)
        r.strokes.push_back(stroke({BRUSH_NORMAL, 10, 2.0f, 3.0f, 20.0f}, colourOfStroke(i),
                                   wanderPath(random, kCentre, {380.0f, 260.0f}, 160)));
    return r;
}

ExampleRecipe kaleidoSquare()
{
    ExampleRecipe r = recipe("example-kaleido-square.mrv", KALEIDO_SQUARE,
                             {{0, 160, 120}, {120, 220, 40}, {0, 200, 220}, {240, 220, 60}, {30, 90, 200}});
    r.zoom = 0.8;
    // Hairy spirals, each a little off the last one's centre.
    for (int i = 0; i < 5; ++i)
        r.strokes.push_back(stroke({BRUSH_HAIRY, 5, 1.2f, 3.0f, 20.0f}, colourOfStroke(i),
                                   spiralPath(kCentre + ofVec2f(40.0f * i, -30.0f * i), 20.0f, 300.0f, 1.5f,
                                              1.1f * i, 150)));
    return r;
}

ExampleRecipe square()
{
    ExampleRecipe r = recipe("example-square.mrv", SQUARE,
                             {{0, 110, 120}, {40, 40, 140}, {170, 20, 50}, {100, 30, 110}, {0, 130, 70}},
                             {245, 240, 228});
    // Dashed wandering strokes, like ink on paper.
    PathRandom random(kSeed + 4);
    for (int i = 0; i < 6; ++i)
        r.strokes.push_back(stroke({BRUSH_DASHED, 5, 1.5f, 4.0f, 50.0f}, colourOfStroke(i),
                                   wanderPath(random, kCentre, {300.0f, 300.0f}, 150)));
    return r;
}

} // namespace

std::vector<ExampleRecipe> exampleRecipes()
{
    // One example per symmetry that the symmetry menu offers: a file of the plain hexagon
    // would open as the menu's first symmetry.
    return {circle(), kaleidoHexagon(), kaleidoSquare(), square()};
}
