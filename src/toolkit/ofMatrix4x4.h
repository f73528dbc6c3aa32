#pragma once

// A 4x4 transform for row vectors: a point p becomes p * M, so in the product A * B the
// transform A applies first and B after it. The last row holds the translation. Angles
// are in degrees. The sixteen floats are laid out row after row, which is what OpenGL
// reads as the equivalent column-vector matrix.

#include "ofVec3f.h"

class ofMatrix4x4
{
public:
    ofMatrix4x4() { makeIdentityMatrix(); }

    static ofMatrix4x4 newIdentityMatrix() { return ofMatrix4x4(); }
    static ofMatrix4x4 newScaleMatrix(float x, float y, float z);
    static ofMatrix4x4 newTranslationMatrix(float x, float y, float z);
    // Rotation by the angle about the axis (normalised here), counter-clockwise when the
    // axis points at the viewer in a y-up frame.
    static ofMatrix4x4 newRotationMatrix(float degrees, float axisX, float axisY, float axisZ);

    void makeIdentityMatrix();
    void makeScaleMatrix(float x, float y, float z) { *this = newScaleMatrix(x, y, z); }
    void makeTranslationMatrix(float x, float y, float z) { *this = newTranslationMatrix(x, y, z); }
    void makeRotationMatrix(float degrees, float axisX, float axisY, float axisZ)
    {
        *this = newRotationMatrix(degrees, axisX, axisY, axisZ);
    }

    // These apply their transform after the current one: M = M * T.
    void scale(float x, float y, float z) { *this = *this * newScaleMatrix(x, y, z); }
    void translate(float x, float y, float z) { *this = *this * newTranslationMatrix(x, y, z); }
    void rotate(float degrees, float axisX, float axisY, float axisZ)
    {
        *this = *this * newRotationMatrix(degrees, axisX, axisY, axisZ);
    }
    // These apply their transform before the current one: M = T * M (like the matrix stack).
    void glScale(float x, float y, float z) { *this = newScaleMatrix(x, y, z) * *this; }
    void glTranslate(float x, float y, float z) { *this = newTranslationMatrix(x, y, z) * *this; }
    void glRotate(float degrees, float axisX, float axisY, float axisZ)
    {
        *this = newRotationMatrix(degrees, axisX, axisY, axisZ) * *this;
    }

    ofMatrix4x4 operator*(const ofMatrix4x4& other) const;
    bool operator==(const ofMatrix4x4& other) const;

    // Makes this the inverse of m; returns false (and leaves this unchanged) when m has none.
    bool makeInvertOf(const ofMatrix4x4& m);
    // The inverse; a singular matrix gives the identity.
    ofMatrix4x4 getInverse() const;

    // p * M for the point (x, y, z, 1), divided by the resulting w when that is not 1.
    ofVec3f preMult(const ofVec3f& p) const;
    // M * p, the point taken as a column vector.
    ofVec3f postMult(const ofVec3f& p) const;

    ofVec3f getTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void setTranslation(float x, float y, float z);
    // The lengths of the three transformed axes.
    ofVec3f getScale() const;

    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    const float* getPtr() const { return &m[0][0]; }

private:
    float m[4][4];
};

// The row vector p transformed by the matrix.
inline ofVec3f operator*(const ofVec3f& p, const ofMatrix4x4& matrix) { return matrix.preMult(p); }
