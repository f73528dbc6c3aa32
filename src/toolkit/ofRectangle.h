#pragma once

// An axis-aligned rectangle of floats: position (x, y) and size. A negative width or
// height is allowed; the min and max getters always return the true edges.

#include "ofVec3f.h"

enum ofAlignHorz
{
    OF_ALIGN_HORZ_IGNORE,
    OF_ALIGN_HORZ_LEFT,
    OF_ALIGN_HORZ_RIGHT,
    OF_ALIGN_HORZ_CENTER
};

enum ofAlignVert
{
    OF_ALIGN_VERT_IGNORE,
    OF_ALIGN_VERT_TOP,
    OF_ALIGN_VERT_BOTTOM,
    OF_ALIGN_VERT_CENTER
};

class ofRectangle
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    ofRectangle() = default;
    ofRectangle(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    ofRectangle(const ofPoint& position, float width, float height)
        : x(position.x), y(position.y), width(width), height(height) {}

    void set(float newX, float newY, float newWidth, float newHeight);
    void setPosition(float newX, float newY);
    void setSize(float newWidth, float newHeight);
    void setWidth(float newWidth) { width = newWidth; }
    void setHeight(float newHeight) { height = newHeight; }

    float getX() const { return x; }
    float getY() const { return y; }
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    ofPoint getPosition() const { return {x, y}; }
    ofPoint getCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float getArea() const;

    float getMinX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMaxY() const;
    float getLeft() const { return getMinX(); }
    float getRight() const { return getMaxX(); }
    float getTop() const { return getMinY(); }
    float getBottom() const { return getMaxY(); }

    // Strictly inside: a point on an edge is outside.
    bool inside(float px, float py) const;
    bool inside(const ofPoint& p) const { return inside(p.x, p.y); }

    void translate(float dx, float dy);
    void translate(const ofPoint& d) { translate(d.x, d.y); }

    // The smallest rectangle holding both.
    ofRectangle getUnion(const ofRectangle& other) const;
    void growToInclude(const ofRectangle& other) { *this = getUnion(other); }

    // Moves this rectangle so that its anchor point meets the same anchor of the target.
    void alignTo(const ofRectangle& target, ofAlignHorz horzAnchor = OF_ALIGN_HORZ_CENTER,
                 ofAlignVert vertAnchor = OF_ALIGN_VERT_CENTER);
    // Moves this rectangle so that its own anchor point meets the target's anchor point.
    void alignTo(const ofRectangle& target, ofAlignHorz targetHorzAnchor, ofAlignVert targetVertAnchor,
                 ofAlignHorz thisHorzAnchor, ofAlignVert thisVertAnchor);

    bool operator==(const ofRectangle& r) const;
    bool operator!=(const ofRectangle& r) const { return !(*this == r); }

private:
    float horzAnchor(ofAlignHorz anchor) const;
    float vertAnchor(ofAlignVert anchor) const;
};
