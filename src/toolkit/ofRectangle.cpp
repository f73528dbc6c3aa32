/*
 * Geometry for rectangles whose width or height may be negative. The min and max getters sort x
 * against x + width and y against y + height, and containment, union and anchor alignment are
 * built on them.
 */
#include "ofRectangle.h"

#include <algorithm>
#include <cmath>

void ofRectangle::set(float newX, float newY, float newWidth, float newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void ofRectangle::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
}

void ofRectangle::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

float ofRectangle::getArea() const { return std::fabs(width * height); }

// For x = 10 and width = -4: min is 6, max is 10.
float ofRectangle::getMinX() const { return std::min(x, x + width); }
float ofRectangle::getMaxX() const { return std::max(x, x + width); }
float ofRectangle::getMinY() const { return std::min(y, y + height); }
float ofRectangle::getMaxY() const { return std::max(y, y + height); }

bool ofRectangle::inside(float px, float py) const
{
    return px > getMinX() && py > getMinY() && px < getMaxX() && py < getMaxY();
}

void ofRectangle::translate(float dx, float dy)
{
    x += dx;
    y += dy;
}

ofRectangle ofRectangle::getUnion(const ofRectangle& other) const
{
    const float left = std::min(getMinX(), other.getMinX());
    const float top = std::min(getMinY(), other.getMinY());
    const float right = std::max(getMaxX(), other.getMaxX());
    const float bottom = std::max(getMaxY(), other.getMaxY());
    // Built from the true edges, so the union always has a non-negative size.
    return {left, top, right - left, bottom - top};
}

float ofRectangle::horzAnchor(ofAlignHorz anchor) const
{
    switch (anchor) {
    case OF_ALIGN_HORZ_LEFT: return getMinX();
    case OF_ALIGN_HORZ_RIGHT: return getMaxX();
    case OF_ALIGN_HORZ_CENTER: return getCenter().x;
    case OF_ALIGN_HORZ_IGNORE: break;
    }
    // IGNORE gives 0, but alignTo never asks for it.
    return 0.0f;
}

float ofRectangle::vertAnchor(ofAlignVert anchor) const
{
    switch (anchor) {
    case OF_ALIGN_VERT_TOP: return getMinY();
    case OF_ALIGN_VERT_BOTTOM: return getMaxY();
    case OF_ALIGN_VERT_CENTER: return getCenter().y;
    case OF_ALIGN_VERT_IGNORE: break;
    }
    return 0.0f;
}

void ofRectangle::alignTo(const ofRectangle& target, ofAlignHorz horzAnchor, ofAlignVert vertAnchor)
{
    alignTo(target, horzAnchor, vertAnchor, horzAnchor, vertAnchor);
}

void ofRectangle::alignTo(const ofRectangle& target, ofAlignHorz targetHorzAnchor,
                          ofAlignVert targetVertAnchor, ofAlignHorz thisHorzAnchor,
                          ofAlignVert thisVertAnchor)
{
    // An IGNORE on either side leaves that axis alone.
    if (targetHorzAnchor != OF_ALIGN_HORZ_IGNORE && thisHorzAnchor != OF_ALIGN_HORZ_IGNORE)
        x += target.horzAnchor(targetHorzAnchor) - horzAnchor(thisHorzAnchor);
    if (targetVertAnchor != OF_ALIGN_VERT_IGNORE && thisVertAnchor != OF_ALIGN_VERT_IGNORE)
        y += target.vertAnchor(targetVertAnchor) - vertAnchor(thisVertAnchor);
}

bool ofRectangle::operator==(const ofRectangle& r) const
{
    // Exact comparison, so a rectangle with negative width and its normalised twin compare
    // unequal.
    return x == r.x && y == r.y && width == r.width && height == r.height;
}
