#pragma once

// The sizes that follow from an artwork's size: the square paint buffer, its place
// relative to the artwork, and the artwork's display scale in the window.

#include "Size.h"
#include "ofVec2f.h"

// Largest paint side: strokes keep their detail up to this size.
constexpr int kMaxPaintSide = 2400;

struct CanvasGeometry
{
    int canvasW = 0;
    int canvasH = 0;
    int minSide = 0;       // the smaller of canvasW and canvasH
    int paintSide = 0;     // side of the square paint buffer
    int paintOffsetX = 0;  // (canvasW - paintSide) / 2, negative when the paint is wider
    int paintOffsetY = 0;  // (canvasH - paintSide) / 2
    float paintRatio = 1.0f;  // paintSide / minSide
};

// With exact, the paint side is the smaller side; otherwise 1.5 times it, at most 2400.
CanvasGeometry canvasGeometryFor(const tg::Size& size, bool exact);

// Whether frame buffers for that size can be made within the OpenGL limits given:
// both sides at least 1 and no buffer side above the limit. Sizes that fail must not
// be allocated.
bool canvasFitsLimits(const tg::Size& size, bool exact, int maxBufferSide);

// 1 when the artwork fits the window, else the scale that fits it; never above 1.
float fitScale(int canvasW, int canvasH, int windowW, int windowH);

// A window point in artwork pixels for an artwork drawn centred in the window at the
// scale (a zero scale leaves the shifted point undivided).
ofVec2f windowToCanvas(float x, float y, int windowW, int windowH, int canvasW, int canvasH, float scale);
