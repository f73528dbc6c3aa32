/*
 * Derives an artwork's square paint buffer and its placement, checks a size against a buffer-side
 * limit before anything is allocated, and maps window points to artwork pixels for an artwork
 * drawn centred at a fit scale. canvasGeometryFor and canvasFitsLimits share paintSideFor, so the
 * side that is checked is the side that is built; fitScale gives the scale windowToCanvas expects.
 */
#include "CanvasGeometry.h"

#include <algorithm>

namespace {

// The paint side in double, so that huge sizes cannot overflow before the limit applies.
double paintSideFor(int minSide, bool exact)
{
    // For example, minSide 1000 gives 1500, and minSide 2000 gives 3000, capped at 2400.
    return exact ? double(minSide) : std::min(double(minSide) * 1.5, double(kMaxPaintSide));
}

} // namespace

CanvasGeometry canvasGeometryFor(const tg::Size& size, bool exact)
{
    CanvasGeometry g;
    g.canvasW = size.width;
    g.canvasH = size.height;
    g.minSide = std::min(size.width, size.height);
    g.paintSide = int(paintSideFor(g.minSide, exact));
    // For 1000×800, not exact: paintSide 1200, offsetX (1000-1200)/2 = -100, offsetY -200.
    g.paintOffsetX = (g.canvasW - g.paintSide) / 2;
    g.paintOffsetY = (g.canvasH - g.paintSide) / 2;
    // A zero side gives ratio 1 instead of a division by zero.
    g.paintRatio = g.minSide != 0 ? float(g.paintSide) / float(g.minSide) : 1.0f;
    return g;
}

bool canvasFitsLimits(const tg::Size& size, bool exact, int maxBufferSide)
{
    if (size.width < 1 || size.height < 1)
        return false;
    const double paintSide = paintSideFor(std::min(size.width, size.height), exact);
    return size.width <= maxBufferSide && size.height <= maxBufferSide && paintSide <= maxBufferSide;
}

float fitScale(int canvasW, int canvasH, int windowW, int windowH)
{
    // For example, a 2000×1000 artwork in a 1000×800 window gives min(0.5, 0.8) = 0.5.
    if (canvasW > windowW || windowH < canvasH)
        return std::min(float(windowW) / float(canvasW), float(windowH) / float(canvasH));
    return 1.0f;
}

ofVec2f windowToCanvas(float x, float y, int windowW, int windowH, int canvasW, int canvasH, float scale)
{
    // For a window 1000 wide, an artwork 2000 wide and scale 0.5 the margin is 0, so x 250 maps to
    // 500.
    long double cx = x - (windowW - (long double)scale * canvasW) * 0.5L;
    long double cy = y - (windowH - (long double)scale * canvasH) * 0.5L;
    if (scale != 0.0f) {
        cx /= scale;
        cy /= scale;
    }
    return {float(cx), float(cy)};
}
