/*
 * Provides the global drawing calls, each forwarding to the one ofGLRenderer instance, so matrix,
 * colour, circle-resolution and texture-coordinate state lives there and persists between calls.
 * Rounded rectangles are built here as an outline of four arcs and drawn as one convex polygon.
 * ofBeginShape, ofVertex and ofEndShape share one static vertex list: begin empties it, each
 * vertex call appends, and end draws it as a polygon and empties it again.
 */
#include "ofGraphics.h"

#include "ofGLRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

ofGLRenderer& renderer() { return ofGLRenderer::instance(); }

// The vertices collected between ofBeginShape and ofEndShape.
std::vector<ofVec3f>& shapeVertices()
{
    // There is one list for the whole program; ofBeginShape empties it, so a second begin before
    // an end discards the vertices collected so far.
    static std::vector<ofVec3f> vertices;
    return vertices;
}

// A quarter arc of a rounded corner around (cx, cy), from the start angle on.
void addCorner(std::vector<ofVec3f>& points, float cx, float cy, float radius, float startDegrees, int segments)
{
    // Adds segments + 1 points over 90 degrees: 5 segments from 270 give 270, 288, 306, 324, 342
    // and 360. With y growing downwards, 270 points straight up, so the arcs run clockwise on
    // screen.
    for (int i = 0; i <= segments; ++i) {
        const double angle = (startDegrees + 90.0 * i / segments) * M_PI / 180.0;
        points.emplace_back(cx + radius * float(std::cos(angle)), cy + radius * float(std::sin(angle)));
    }
}

} // namespace

void ofPushMatrix() { renderer().pushMatrix(); }
void ofPopMatrix() { renderer().popMatrix(); }
void ofTranslate(float x, float y, float z) { renderer().translate(x, y, z); }
void ofTranslate(const ofPoint& offset) { renderer().translate(offset.x, offset.y, offset.z); }
void ofRotate(float degrees) { renderer().rotate(degrees, 0.0f, 0.0f, 1.0f); }
void ofRotate(float degrees, float axisX, float axisY, float axisZ)
{
    renderer().rotate(degrees, axisX, axisY, axisZ);
}
void ofScale(float x, float y, float z) { renderer().scale(x, y, z); }
void ofMultMatrix(const ofMatrix4x4& matrix) { renderer().multMatrix(matrix); }

void ofSetColor(int gray) { ofSetColor(gray, gray, gray, 255); }
void ofSetColor(int red, int green, int blue) { ofSetColor(red, green, blue, 255); }
void ofSetColor(int red, int green, int blue, int alpha)
{
    renderer().setColor(ofColor(float(red), float(green), float(blue), float(alpha)));
}
void ofSetColor(const ofColor& color) { renderer().setColor(color); }
void ofSetColor(const ofColor& color, int alpha) { renderer().setColor(ofColor(color, float(alpha))); }

void ofFill() {}

void ofClear(float red, float green, float blue, float alpha) { renderer().clear(ofColor(red, green, blue, alpha)); }
void ofClear(float gray, float alpha) { ofClear(gray, gray, gray, alpha); }
void ofClear(const ofColor& color) { renderer().clear(color); }

void ofBackground(int brightness, int alpha) { ofBackground(brightness, brightness, brightness, alpha); }
void ofBackground(int r, int g, int b, int a)
{
    renderer().clear(ofColor(float(r), float(g), float(b), float(a)));
}
void ofBackground(const ofColor& color) { renderer().clear(color); }

void ofSetCircleResolution(int resolution) { renderer().setCircleResolution(resolution); }

void ofDrawRectangle(float x, float y, float width, float height)
{
    renderer().drawRectangle(x, y, width, height);
}

void ofDrawRectangle(const ofRectangle& rectangle)
{
    ofDrawRectangle(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
}

void ofDrawRectRounded(float x, float y, float width, float height, float radius)
{
    // Negative sizes are normalised: x 10 with width -4 gives left 6 and w 4.
    const float left = std::min(x, x + width);
    const float top = std::min(y, y + height);
    const float w = std::fabs(width);
    const float h = std::fabs(height);
    // The radius is capped at half the shorter side: a 40 x 20 rectangle with radius 15 gets 10.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    // The negated test also sends a NaN radius to the plain rectangle.
    if (!(r > 0.0f)) {
        ofDrawRectangle(left, top, w, h);
        return;
    }
    // Each corner gets a quarter of the circle resolution, at least 1: the default 20 gives 5
    // segments, so four corners of 6 points make 24 outline points.
    const int segments = std::max(1, renderer().circleResolution() / 4);
    std::vector<ofVec3f> outline;
    // The corners go clockwise from top-right, so the outline is one convex loop; the straight
    // sides are the gaps between consecutive arcs.
    addCorner(outline, left + w - r, top + r, r, 270.0f, segments);     // top-right
    addCorner(outline, left + w - r, top + h - r, r, 0.0f, segments);   // bottom-right
    addCorner(outline, left + r, top + h - r, r, 90.0f, segments);      // bottom-left
    addCorner(outline, left + r, top + r, r, 180.0f, segments);         // top-left
    renderer().drawConvexPolygon(outline);
}

void ofDrawRectRounded(const ofRectangle& rectangle, float radius)
{
    ofDrawRectRounded(rectangle.x, rectangle.y, rectangle.width, rectangle.height, radius);
}

void ofDrawCircle(float x, float y, float radius) { renderer().drawEllipse(x, y, radius * 2.0f, radius * 2.0f); }
void ofDrawCircle(const ofPoint& center, float radius) { ofDrawCircle(center.x, center.y, radius); }
void ofDrawEllipse(float x, float y, float width, float height) { renderer().drawEllipse(x, y, width, height); }
void ofDrawEllipse(const ofPoint& center, float width, float height) { ofDrawEllipse(center.x, center.y, width, height); }

void ofBeginShape() { shapeVertices().clear(); }
void ofVertex(float x, float y) { shapeVertices().emplace_back(x, y); }
void ofVertex(const ofPoint& point) { shapeVertices().push_back(point); }

void ofEndShape(bool)
{
    // Fewer than three vertices draw nothing; otherwise they are filled as a fan from the first
    // vertex. The list is emptied either way.
    renderer().drawConvexPolygon(shapeVertices());
    shapeVertices().clear();
}

void ofEnableAlphaBlending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofDisableAlphaBlending() { glDisable(GL_BLEND); }

void ofEnableNormalizedTexCoords() { renderer().setNormalizedTexCoords(true); }
void ofDisableNormalizedTexCoords() { renderer().setNormalizedTexCoords(false); }
bool ofGetUsingNormalizedTexCoords() { return renderer().normalizedTexCoords(); }
