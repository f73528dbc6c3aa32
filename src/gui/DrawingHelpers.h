#pragma once

// Small helpers shared by the interface and the painting engine: interpolation,
// distances, angles, random fractions, textured quads on one shared unit plane, and the
// circle sprite, a round image drawn as a filled circle or ellipse.

#include "of3dPrimitive.h"
#include "ofImage.h"
#include "ofRectangle.h"
#include "ofTexture.h"

double lerp(double a, double b, double t);
double distance(double x1, double y1, double x2, double y2);
double radToDeg(double radians);
double degToRad(double degrees);
// A uniform random number in [0, x].
double randomUpTo(double x);

// The texture over the quad with its corner at (x, y), of size w x h, turned by angle
// degrees about that corner.
void drawTexturedQuad(const ofTexture& texture, float x, float y, float w, float h, float angle);
void drawImageQuad(const ofImage& image, float x, float y, float w, float h, float angle);

// The circle sprite as an ellipse of size w x h centred on (cx, cy). Sprites drawn
// smaller than the image use a copy resized once for their whole-pixel width.
void drawCircleSprite(float cx, float cy, float w, float h);
void drawSpriteCircle(float x, float y, float r);
void drawSpriteCircle(float x, float y, float z, float r);
void drawSpriteEllipse(float x, float y, float z, float w, float h);
void drawSpriteEllipseInRect(const ofRectangle& rect);

// The round image behind the sprite functions; empty (drawing nothing) until set-up
// loads ":/images/circle.png" into it.
ofImage& circleSprite();
// The unit quad that drawTexturedQuad places: corners (0, 0) to (1, 1) with equal
// texture coordinates; set-up fills it.
of3dPrimitive& sharedUnitPlane();
// Fills the plane with the unit quad (four vertices, two triangles) in a vertex buffer.
void buildUnitQuad(of3dPrimitive& plane);
