#pragma once

// A position, orientation and scale in space, applied to a point in that order of
// scale, rotation, translation. Copies are independent.

#include "ofMatrix4x4.h"
#include "ofVec3f.h"

class ofNode
{
public:
    virtual ~ofNode() = default;

    // Position at the origin, no rotation, scale 1.
    void resetTransform();

    void setPosition(float x, float y, float z);
    void setPosition(const ofVec3f& position) { mPosition = position; }
    ofVec3f getPosition() const { return mPosition; }

    void setScale(float scale) { setScale(scale, scale, scale); }
    void setScale(float x, float y, float z);
    void setScale(const ofVec3f& scale) { mScale = scale; }
    ofVec3f getScale() const { return mScale; }

    // Turns the node about its own z axis.
    void roll(float degrees);

    // Takes position, rotation and scale from a matrix made of a scale, a rotation and
    // a translation (in that order).
    void setTransformMatrix(const ofMatrix4x4& matrix);
    ofMatrix4x4 getLocalTransformMatrix() const;

    // Pushes the matrix stack and applies the node's transform; restore pops it.
    void transformGL() const;
    void restoreTransformGL() const;

private:
    ofVec3f mPosition;
    ofMatrix4x4 mOrientation;  // a pure rotation
    ofVec3f mScale{1.0f, 1.0f, 1.0f};
};
