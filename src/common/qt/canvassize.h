#pragma once

#include <ostream>
#include <string>

// A canvas size with its unit and resolution.
struct CanvasSize
{
    enum Unit { Pixels = 0, Centimeters = 1, Inches = 2 };

    double width = 0.0;
    double height = 0.0;
    int unit = Pixels;
    int resolution = 72;  // dots per inch

    // The same size in another unit at the same resolution. A unit outside the three
    // known ones, on either side, gives the sides -1.
    static CanvasSize ConvertTo(const CanvasSize& source, int unit);
    // "px", "cm" or "inch"; empty for an unknown unit.
    static std::string UnitName(int unit);
};

// "size:<width>x<height> <unit> dpi:<resolution>", the sides in the stream's format.
std::ostream& operator<<(std::ostream& stream, const CanvasSize& size);
