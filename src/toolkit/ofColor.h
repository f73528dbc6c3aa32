#pragma once

// An 8-bit RGBA colour. Hue, saturation and brightness use the same 0 to 255 scale as
// the channels. Arithmetic works on red, green and blue, clamps each to 0..255 and
// keeps the alpha of the left operand.

#include <istream>
#include <sstream>
#include <string>

class ofColor
{
public:
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;

    static const ofColor black;
    static const ofColor white;
    static const ofColor gray;

    ofColor() = default;  // opaque white
    ofColor(float gray, float alpha = 255.0f);
    ofColor(float red, float green, float blue, float alpha = 255.0f);
    ofColor(const ofColor& color, float alpha);
    ofColor(const ofColor&) = default;
    ofColor& operator=(const ofColor&) = default;

    void set(float gray, float alpha = 255.0f);
    void set(float red, float green, float blue, float alpha = 255.0f);

    // Hue wraps around 255; saturation and brightness are clamped to 0..255.
    static ofColor fromHsb(float hue, float saturation, float brightness, float alpha = 255.0f);
    void setHsb(float hue, float saturation, float brightness, float alpha);
    void setHsb(float hue, float saturation, float brightness) { setHsb(hue, saturation, brightness, a); }
    float getHue() const;
    float getSaturation() const;
    float getBrightness() const;  // the largest of red, green and blue

    ofColor getInverted() const;  // 255 minus each of red, green and blue
    ofColor& invert() { return *this = getInverted(); }

    ofColor operator+(const ofColor& c) const;
    ofColor operator-(const ofColor& c) const;
    ofColor operator*(float f) const;
    ofColor& operator+=(const ofColor& c) { return *this = *this + c; }
    ofColor& operator-=(const ofColor& c) { return *this = *this - c; }
    ofColor& operator*=(float f) { return *this = *this * f; }
    bool operator==(const ofColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ofColor& c) const { return !(*this == c); }
};

// Reads the text form "r, g, b, a": four whole numbers, each followed by one separator
// character and optional blanks; each channel keeps its number modulo 256. Reading stops
// at the first number that is missing, leaving that channel and the later ones unchanged.
std::istream& operator>>(std::istream& in, ofColor& color);

// A value of type T read from its text form with the type's stream extraction
// (for a colour, the form above). Text that does not read leaves T's default.
template <class T>
T ofFromString(const std::string& text)
{
    T value{};
    std::istringstream stream(text);
    stream >> value;
    return value;
}
