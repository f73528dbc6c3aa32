#pragma once

// The process-wide interface style: one scale factor from the logical DPI of the screen
// under the window, the sizes derived from it, and the interface colours.

#include "ofColor.h"

#include <string>

class GUIStyle
{
public:
    static GUIStyle& Instance();

    // Sets every size from the scale.
    void recompute();
    // Takes the scale from the screen that holds the window's top-left corner; a corner
    // outside the desktop leaves the style as it is.
    void updateScaleForScreen();
    // Runs updateScaleForScreen() when the window has moved since the last call.
    void updateIfWindowMoved();
    // The scale for a logical DPI pair: the truncated mean over 96.
    static float scaleForDpi(double dpiX, double dpiY);

    float mScale = 1.0f;
    int mButtonSize = 0;
    int mMargin = 0;
    int mDropdownSpacing = 6;
    int mPanelWidth = 0;
    std::string mButtonBackgroundImage = ":/icons/icon-bg-iPad.png";
    double mIconScale = 0.85;
    ofColor mFrameColor{40, 215};               // frames; the panel sliders' border
    ofColor mIconColor{255, 255};               // tint of button icons
    ofColor mScreenBackgroundColor{30, 255};    // full-window screens
    ofColor mPickerBackgroundColor{50, 255};    // the colour pickers

private:
    GUIStyle();
};
