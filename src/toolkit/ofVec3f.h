/*
 * A plain value type for 3D points and directions with component-wise arithmetic, dot and cross
 * products and normalisation. The ofVec2f constructor and the default z of 0 let 2D values enter
 * 3D code directly.
 */
#pragma once

// A 3D vector of floats. ofPoint is the same type: the toolkit's points carry a z that
// 2D drawing leaves at 0.

#include "ofVec2f.h"

#include <cmath>

class ofVec3f
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    ofVec3f() = default;
    // z defaults to 0, so two-argument construction gives a point in the drawing plane.
    ofVec3f(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Not explicit, so an ofVec2f converts silently wherever an ofVec3f is expected.
    ofVec3f(const ofVec2f& v) : x(v.x), y(v.y), z(0.0f) {}

    void set(float newX, float newY, float newZ = 0.0f)
    {
        x = newX;
        y = newY;
        z = newZ;
    }

    ofVec3f operator+(const ofVec3f& v) const { return {x + v.x, y + v.y, z + v.z}; }
    ofVec3f operator-(const ofVec3f& v) const { return {x - v.x, y - v.y, z - v.z}; }
    ofVec3f operator*(float f) const { return {x * f, y * f, z * f}; }
    ofVec3f operator/(float f) const { return {x / f, y / f, z / f}; }
    // Component by component, not a dot or cross product: (1,2,3) times (4,5,6) gives (4,10,18).
    ofVec3f operator*(const ofVec3f& v) const { return {x * v.x, y * v.y, z * v.z}; }
    ofVec3f operator/(const ofVec3f& v) const { return {x / v.x, y / v.y, z / v.z}; }
    ofVec3f operator-() const { return {-x, -y, -z}; }
    ofVec3f& operator+=(const ofVec3f& v) { return *this = *this + v; }
    ofVec3f& operator-=(const ofVec3f& v) { return *this = *this - v; }
    ofVec3f& operator*=(float f) { return *this = *this * f; }
    ofVec3f& operator/=(float f) { return *this = *this / f; }
    bool operator==(const ofVec3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ofVec3f& v) const { return !(*this == v); }

    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const ofVec3f& v) const { return (*this - v).length(); }
    float dot(const ofVec3f& v) const { return x * v.x + y * v.y + z * v.z; }
    ofVec3f getCrossed(const ofVec3f& v) const
    {
        // Right-handed cross product: (1,0,0) crossed with (0,1,0) gives (0,0,1); parallel vectors
        // give zero.
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    // The unit vector in the same direction; a zero vector stays zero.
    ofVec3f getNormalized() const
    {
        const float len = length();
        return len > 0.0f ? *this / len : ofVec3f();
    }
    ofVec3f& normalize() { return *this = getNormalized(); }
};

inline ofVec3f operator*(float f, const ofVec3f& v) { return v * f; }

using ofPoint = ofVec3f;
