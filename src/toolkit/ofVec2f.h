#pragma once

// A 2D vector of floats: positions, offsets and directions in the plane.
// Angles are in degrees, counted from +x towards +y.

#include <cmath>

class ofVec2f
{
public:
    float x = 0.0f;
    float y = 0.0f;

    ofVec2f() = default;
    ofVec2f(float x, float y) : x(x), y(y) {}

    void set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }

    ofVec2f operator+(const ofVec2f& v) const { return {x + v.x, y + v.y}; }
    ofVec2f operator-(const ofVec2f& v) const { return {x - v.x, y - v.y}; }
    ofVec2f operator*(float f) const { return {x * f, y * f}; }
    ofVec2f operator/(float f) const { return {x / f, y / f}; }
    ofVec2f operator-() const { return {-x, -y}; }
    ofVec2f& operator+=(const ofVec2f& v) { return *this = *this + v; }
    ofVec2f& operator-=(const ofVec2f& v) { return *this = *this - v; }
    ofVec2f& operator*=(float f) { return *this = *this * f; }
    ofVec2f& operator/=(float f) { return *this = *this / f; }
    bool operator==(const ofVec2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const ofVec2f& v) const { return !(*this == v); }

    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const ofVec2f& v) const { return (*this - v).length(); }
    float squareDistance(const ofVec2f& v) const { return (*this - v).lengthSquared(); }
    float dot(const ofVec2f& v) const { return x * v.x + y * v.y; }

    // The unit vector in the same direction; a zero vector stays zero.
    ofVec2f getNormalized() const
    {
        const float len = length();
        return len > 0.0f ? *this / len : ofVec2f();
    }
    ofVec2f& normalize() { return *this = getNormalized(); }

    // The unit vector turned a quarter from this one: (-y, x) normalised.
    ofVec2f getPerpendicular() const { return ofVec2f(-y, x).getNormalized(); }
    ofVec2f& perpendicular() { return *this = getPerpendicular(); }

    ofVec2f getRotated(float degrees) const
    {
        const float radians = degrees * float(M_PI / 180.0);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    ofVec2f& rotate(float degrees) { return *this = getRotated(degrees); }

    // The signed angle in degrees that turns this vector onto v, in (-180, 180].
    float angle(const ofVec2f& v) const
    {
        return std::atan2(x * v.y - y * v.x, x * v.x + y * v.y) * float(180.0 / M_PI);
    }
};

inline ofVec2f operator*(float f, const ofVec2f& v) { return v * f; }
