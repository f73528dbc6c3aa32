#include "BrushPresets.h"

#include <cmath>

namespace {

// More dabs per line than this would stall the frame (the defaults use at most 150).
constexpr float kMaxDabSteps = 1000.0f;
// Whole-number values are read into ints; this keeps them far inside the int range.
constexpr float kMaxWholeValue = 1.0e6f;

} // namespace

std::vector<float> BrushPreset::toValues() const
{
    return {lines, steps, reach, size, pulseDepth, pulseRate, aspect, noDabs, span, opacity, maxOpacity};
}

BrushPreset BrushPreset::fromValues(const std::vector<float>& v)
{
    BrushPreset preset;
    if (v.size() != std::size_t(kBrushPresetValues))
        return preset;
    preset.lines = v[0];
    preset.steps = v[1];
    preset.reach = v[2];
    preset.size = v[3];
    preset.pulseDepth = v[4];
    preset.pulseRate = v[5];
    preset.aspect = v[6];
    preset.noDabs = v[7];
    preset.span = v[8];
    preset.opacity = v[9];
    preset.maxOpacity = v[10];
    return preset;
}

std::vector<std::vector<float>> buildBrushPresets()
{
    return {
        // lines steps reach size  pulseDepth pulseRate aspect noDabs span opacity maxOpacity
        {10, 50, 1, 1.5f, 0.6f, 0.15f, 1, 0, 3, 20, 20},    // Normal
        {5, 150, 5, 1.2f, 0.8f, 0.25f, 1, 0, 3, 20, 20},    // Hairy
        {5, 20, 0.4f, 1.2f, 1.0f, 0.2f, 1, 0, 4, 50, 50},   // Dashed
        {5, 1, 0, 1.8f, 0.8f, 0.2f, 1, 0, 4, 255, 255},     // Dotted
        {2, 50, 1, 1.0f, 0.6f, 0.15f, 2, 0, 10, 40, 40},    // Calligraphic
        {1, 10, 1, 40, 0.5f, 0.1f, 1, 0, 6, 255, 255},      // spare row
    };
}

bool isUsableBrushPreset(const std::vector<float>& values)
{
    if (values.size() != std::size_t(kBrushPresetValues))
        return false;
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    const BrushPreset p = BrushPreset::fromValues(values);
    // The stroke takes the whole part of lines: 1 to kMaxStrokeLines. Compared as a float,
    // since a file's value may lie far beyond what an int holds.
    if (p.lines < 1.0f || p.lines >= float(kMaxStrokeLines + 1))
        return false;
    if (p.steps < 0.0f || p.steps > kMaxDabSteps)
        return false;
    if (p.aspect == 0.0f)
        return false;
    if (p.span < 0.0f)
        return false;
    for (float whole : {p.noDabs, p.opacity, p.maxOpacity})
        if (std::fabs(whole) > kMaxWholeValue)
            return false;
    return true;
}

std::string brushTypeName(int type)
{
    switch (type) {
    case BRUSH_NORMAL:
        return "Normal Brush";
    case BRUSH_HAIRY:
        return "Hairy Brush";
    case BRUSH_DASHED:
        return "Dashed Brush";
    case BRUSH_DOTTED:
        return "Dotted Brush";
    case BRUSH_CALLIGRAPHIC:
        return "Calligraphic Brush";
    default:
        return {};
    }
}
