/*
 * Converts between float inputs and the byte channels of ofColor. Plain setters and arithmetic
 * truncate through toChannel, while the HSB conversion rounds its results. The getters turn the
 * bytes back into hue, saturation and brightness on the 0 to 255 scale, and the stream reader
 * parses the "r, g, b, a" text.
 */
#include "ofColor.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds a float to a channel by truncation: NaN and anything up to 0 give 0, 255 and above give
// 255, and 127.9 gives 127.
unsigned char toChannel(float value)
{
    if (!(value > 0.0f))  // also NaN
        return 0;
    return value >= 255.0f ? 255 : static_cast<unsigned char>(value);
}

unsigned char roundToChannel(float value) { return toChannel(std::round(value)); }

} // namespace

const ofColor ofColor::black(0.0f, 0.0f, 0.0f);
const ofColor ofColor::white(255.0f, 255.0f, 255.0f);
const ofColor ofColor::gray(127.0f, 127.0f, 127.0f);

ofColor::ofColor(float gray, float alpha) { set(gray, alpha); }

ofColor::ofColor(float red, float green, float blue, float alpha) { set(red, green, blue, alpha); }

ofColor::ofColor(const ofColor& color, float alpha) : ofColor(color) { a = toChannel(alpha); }

void ofColor::set(float gray, float alpha) { set(gray, gray, gray, alpha); }

void ofColor::set(float red, float green, float blue, float alpha)
{
    r = toChannel(red);
    g = toChannel(green);
    b = toChannel(blue);
    a = toChannel(alpha);
}

ofColor ofColor::fromHsb(float hue, float saturation, float brightness, float alpha)
{
    ofColor color;
    color.setHsb(hue, saturation, brightness, alpha);
    return color;
}

void ofColor::setHsb(float hue, float saturation, float brightness, float alpha)
{
    // Hue wraps into 0..255: 300 becomes 45 and -10 becomes 245. Saturation is scaled to 0..1
    // while brightness stays on 0..255, so p, q and t below come out as channel values.
    hue = std::fmod(hue, 255.0f);
    if (hue < 0.0f)
        hue += 255.0f;
    saturation = std::clamp(saturation, 0.0f, 255.0f) / 255.0f;
    brightness = std::clamp(brightness, 0.0f, 255.0f);
    a = toChannel(alpha);
    if (saturation == 0.0f) {
        r = g = b = roundToChannel(brightness);
        return;
    }
    const float hueSix = hue * 6.0f / 255.0f;
    // The min keeps sector at 5 if rounding lifts hueSix to 6. Example: hue 85 at full saturation
    // and brightness gives hueSix 2, sector 2 and f 0, so p and t are 0 and the colour is (0, 255,
    // 0).
    const int sector = std::min(int(hueSix), 5);
    const float f = hueSix - float(sector);
    const float p = brightness * (1.0f - saturation);
    const float q = brightness * (1.0f - saturation * f);
    const float t = brightness * (1.0f - saturation * (1.0f - f));
    float red = 0, green = 0, blue = 0;
    switch (sector) {
    case 0: red = brightness; green = t; blue = p; break;
    case 1: red = q; green = brightness; blue = p; break;
    case 2: red = p; green = brightness; blue = t; break;
    case 3: red = p; green = q; blue = brightness; break;
    case 4: red = t; green = p; blue = brightness; break;
    default: red = brightness; green = p; blue = q; break;
    }
    r = roundToChannel(red);
    g = roundToChannel(green);
    b = roundToChannel(blue);
}

float ofColor::getHue() const
{
    const float maxValue = std::max({r, g, b});
    const float minValue = std::min({r, g, b});
    const float range = maxValue - minValue;
    if (range == 0.0f)
        return 0.0f;
    float hueSix;
    // Ties go to red first, then green. Example: (255, 0, 128) gives (0 - 128) / 255 = -0.502,
    // wrapped to 5.498, which is hue 233.7.
    if (r == maxValue)
        hueSix = (float(g) - float(b)) / range;
    else if (g == maxValue)
        hueSix = 2.0f + (float(b) - float(r)) / range;
    else
        hueSix = 4.0f + (float(r) - float(g)) / range;
    if (hueSix < 0.0f)
        hueSix += 6.0f;
    return hueSix * 255.0f / 6.0f;
}

float ofColor::getSaturation() const
{
    const float maxValue = std::max({r, g, b});
    const float minValue = std::min({r, g, b});
    // Black gives 0 instead of dividing by zero; (200, 100, 100) gives 127.5.
    return maxValue == 0.0f ? 0.0f : (maxValue - minValue) * 255.0f / maxValue;
}

float ofColor::getBrightness() const { return std::max({r, g, b}); }

ofColor ofColor::getInverted() const
{
    return ofColor(255.0f - r, 255.0f - g, 255.0f - b, a);
}

ofColor ofColor::operator+(const ofColor& c) const
{
    // Sums go through the float constructor, which clamps: 200 + 100 gives 255, and 50 - 100 in
    // operator- gives 0.
    return ofColor(float(r) + c.r, float(g) + c.g, float(b) + c.b, a);
}

ofColor ofColor::operator-(const ofColor& c) const
{
    return ofColor(float(r) - c.r, float(g) - c.g, float(b) - c.b, a);
}

ofColor ofColor::operator*(float f) const { return ofColor(r * f, g * f, b * f, a); }

std::istream& operator>>(std::istream& in, ofColor& color)
{
    unsigned char* channels[] = {&color.r, &color.g, &color.b, &color.a};
    for (unsigned char* channel : channels) {
        long long value = 0;
        if (!(in >> value))
            break;
        *channel = static_cast<unsigned char>(value & 0xff);
        in.ignore(1);
    }
    return in;
}
