/*
 * Converts a canvas size between pixels, centimetres and inches, and prints it as text. ConvertTo
 * first turns the source sides into pixels at the source resolution, then turns pixels into the
 * target unit at that same resolution.
 */
#include "canvassize.h"

namespace {

constexpr double kInchesPerCentimeter = 0.39370078740157477;  // 1 / 2.54

} // namespace

CanvasSize CanvasSize::ConvertTo(const CanvasSize& source, int unit)
{
    // Both steps use the source resolution, so a round trip gives back the sides up to rounding.
    // For example, 2.54 cm at 300 dpi is 300 px, and 300 px converted to inches is 1.
    const double dpi = source.resolution;
    // These stay -1 when the source unit is not one of the three handled below.
    double width = -1.0;
    double height = -1.0;
    switch (source.unit) {
    case Pixels:
        width = source.width;
        height = source.height;
        break;
    case Centimeters:
        width = source.width * kInchesPerCentimeter * dpi;
        height = source.height * kInchesPerCentimeter * dpi;
        break;
    case Inches:
        width = source.width * dpi;
        height = source.height * dpi;
        break;
    }

    CanvasSize result;
    result.unit = unit;
    result.resolution = source.resolution;
    switch (unit) {
    case Pixels:
        result.width = width;
        result.height = height;
        break;
    case Centimeters:
        result.width = width / kInchesPerCentimeter / dpi;
        result.height = height / kInchesPerCentimeter / dpi;
        break;
    case Inches:
        result.width = width / dpi;
        result.height = height / dpi;
        break;
    default:
        result.width = -1.0;
        result.height = -1.0;
        break;
    }
    return result;
}

std::string CanvasSize::UnitName(int unit)
{
    switch (unit) {
    case Pixels: return "px";
    case Centimeters: return "cm";
    case Inches: return "inch";
    default: return std::string();
    }
}

std::ostream& operator<<(std::ostream& stream, const CanvasSize& size)
{
    return stream << "size:" << size.width << "x" << size.height << " " << CanvasSize::UnitName(size.unit)
                  << " dpi:" << size.resolution;
}
