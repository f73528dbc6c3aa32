#pragma once

// 2D drawing into the window or the frame buffer that has begun: the matrix stack, the
// current colour, clearing, filled shapes, blending and texture coordinate modes.
//
// The origin is the target's top-left corner, y grows downwards, angles are in degrees.
// Shapes are drawn filled in the current colour; circles and ellipses are regular
// polygons with the current circle resolution of corners, the first at angle 0.

#include "ofColor.h"
#include "ofMatrix4x4.h"
#include "ofRectangle.h"
#include "ofVec3f.h"

// Matrix stack. Each transform applies to what is drawn after it, before the transforms
// already set.
void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0.0f);
void ofTranslate(const ofPoint& offset);
void ofRotate(float degrees);  // about the z axis
void ofRotate(float degrees, float axisX, float axisY, float axisZ);
void ofScale(float x, float y, float z = 1.0f);
void ofMultMatrix(const ofMatrix4x4& matrix);

// The colour of later shapes, texture tints and text (channels 0..255).
void ofSetColor(int gray);
void ofSetColor(int red, int green, int blue);
void ofSetColor(int red, int green, int blue, int alpha);
void ofSetColor(const ofColor& color);
void ofSetColor(const ofColor& color, int alpha);

// Shapes are always filled; kept for callers that say so.
void ofFill();

// Clears the whole target to the colour (alpha 0 unless given).
void ofClear(float red, float green, float blue, float alpha = 0.0f);
void ofClear(float gray, float alpha = 0.0f);
void ofClear(const ofColor& color);

// Clears the window (or the frame buffer that has begun) to an opaque or translucent colour.
void ofBackground(int brightness, int alpha = 255);
void ofBackground(int r, int g, int b, int a = 255);
void ofBackground(const ofColor& color);

// Corners of later circles and ellipses (and of the four quarters of rounded corners).
void ofSetCircleResolution(int resolution);

void ofDrawRectangle(float x, float y, float width, float height);
void ofDrawRectangle(const ofRectangle& rectangle);
// A rectangle with round corners; the radius is limited to half the shorter side.
void ofDrawRectRounded(float x, float y, float width, float height, float radius);
void ofDrawRectRounded(const ofRectangle& rectangle, float radius);
void ofDrawCircle(float x, float y, float radius);
void ofDrawCircle(const ofPoint& center, float radius);
void ofDrawEllipse(float x, float y, float width, float height);  // centred on (x, y)
void ofDrawEllipse(const ofPoint& center, float width, float height);

// A filled polygon from the vertices between begin and end (convex outlines).
void ofBeginShape();
void ofVertex(float x, float y);
void ofVertex(const ofPoint& point);
void ofEndShape(bool close = false);

// Blending switches: translucent colours over what is there (the default), or replacing it.
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

// Texture coordinates of meshes drawn with a bound texture: 0..1 (normalised) or pixels.
void ofEnableNormalizedTexCoords();
void ofDisableNormalizedTexCoords();
bool ofGetUsingNormalizedTexCoords();
