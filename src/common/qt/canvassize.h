#pragma once

// A canvas size with its unit and resolution.
struct CanvasSize
{
    enum Unit { Pixels = 0, Centimeters = 1, Inches = 2 };

    double width = 0.0;
    double height = 0.0;
    int unit = Pixels;
    int resolution = 72;  // dots per inch
};
