#pragma once

// Brush types and their presets: the eleven numbers that shape a stroke.

#include <string>
#include <vector>

enum BrushType
{
    BRUSH_NORMAL = 0,
    BRUSH_HAIRY = 1,
    BRUSH_DASHED = 2,
    BRUSH_DOTTED = 3,
    BRUSH_CALLIGRAPHIC = 4
};

// Rows of the preset table: one per brush type and one spare row.
constexpr int kBrushPresetRows = 6;
// Values per preset, in the order of the fields below.
constexpr int kBrushPresetValues = 11;
// Trailing lines per stroke head that the stroke history holds.
constexpr int kMaxStrokeLines = 100;

struct BrushPreset
{
    float lines = 0;       // trailing lines of each stroke head (whole number, 1 to 100)
    float steps = 0;       // dabs per line and frame (whole number)
    float reach = 0;       // curve parameter reached by the last dab
    float size = 0;        // base dab size in paint pixels
    float pulseDepth = 0;  // depth of the periodic size change (0 none, 1 down to nothing)
    float pulseRate = 0;   // radians per drawn frame of the periodic size change
    float aspect = 0;      // dab width is size / aspect, height size * aspect
    float noDabs = 0;      // non-zero: the stroke draws nothing
    float span = 0;        // lag growth: line i follows its head with divisor 2 + i * span
    float opacity = 0;     // dab alpha, 0 to 255 (whole number)
    float maxOpacity = 0;  // top of the opacity control's range

    // The eleven values in table order, and back; a list of another length gives an
    // all-zero preset.
    std::vector<float> toValues() const;
    static BrushPreset fromValues(const std::vector<float>& values);
};

// The default table, six rows of eleven values, indexed by brush type.
std::vector<std::vector<float>> buildBrushPresets();

// Whether a row of values can be drawn with: eleven finite values, 1 to 100 lines, a
// step count the frame can afford, an aspect other than 0, a span that keeps every
// line's divisor positive and whole-number values that fit an int. Rows from outside
// (the state file) must pass before they are used.
bool isUsableBrushPreset(const std::vector<float>& values);

// "Normal Brush", "Hairy Brush", ...; empty for any other value.
std::string brushTypeName(int type);
