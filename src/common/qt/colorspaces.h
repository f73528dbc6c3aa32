#pragma once

// Colour conversions for colour pickers: HSLuv (the perceptual colour space), HSL, HSV
// and HCY (hue, chroma, luma) in floating-point and 8-bit forms, a tuned HSL model whose
// saturation and lightness are corrected per hue and lightness band, first-channel lifts,
// and QColor builders from packed or floating-point pixels.
//
// Every function takes its three inputs by value and writes its three outputs through
// references, in the order of its name. None keeps state; all may run on any thread.
// Hues in degrees may lie outside [0, 360): they are wrapped into it first.

#include <QColor>

#include <cstdint>

// HSLuv: hue in degrees, saturation and lightness 0..100; RGB channels 0..1. The
// channels are clamped into [0, 1]; the reported hue is below 359.99999.
void hsluvToRgb(double h, double s, double l, double& r, double& g, double& b);
void rgbToHsluv(double r, double g, double b, double& h, double& s, double& l);
// The sRGB transfer function and its inverse on one channel 0..1.
double srgbToLinear(double x);
double linearToSrgb(double x);

// HSV on channels 0..255: hue in degrees, saturation and value 0..1.
void rgb255ToHsv(float r, float g, float b, float& h, float& s, float& v);
void hsvToRgb255(float h, float s, float v, float& r, float& g, float& b);

// Lift the first of three components 0..255 toward its square root, or drop it toward its
// square, the more the third component lies inside (0, 255) and the more the components
// differ; the other two pass unchanged.
void liftFirstChannel(float a, float b, float c, float& x, float& y, float& z);
void dropFirstChannel(float a, float b, float c, float& x, float& y, float& z);

// The tuned HSL model: hue in degrees, saturation and lightness 0..1; RGB channels at most
// 1. rgbToTunedHsl reports whole degrees and saturation and lightness in hundredths, the
// point of that grid whose colour under tunedHslToRgb comes closest.
void tunedHslToRgb(float h, float s, float l, float& r, float& g, float& b);
void rgbToTunedHsl(float r, float g, float b, float& h, float& s, float& l);

// HSL, HSV and HCY to RGB 0..1 or to bytes. HCY takes its hue 0..1; a hue outside [0, 1)
// gives the grey of the luma.
void hslToRgb(float h, float s, float l, float& r, float& g, float& b);
void hslToRgb(float h, float s, float l, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
void hsvToRgb(float h, float s, float v, float& r, float& g, float& b);
void hsvToRgb(float h, float s, float v, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
void hcyToRgb(float h, float c, float y, float& r, float& g, float& b);
void hcyToRgb(float h, float c, float y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

// RGB to HSL and HSV (hue in degrees [0, 360), the rest 0..1) and to HCY (all 0..1). The
// float forms of rgbToHsl and rgbToHsv take channels 0..1, rgbToHcy takes 0..255.
void rgbToHsl(float r, float g, float b, float& h, float& s, float& l);
void rgbToHsl(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& s, float& l);
void rgbToHsv(float r, float g, float b, float& h, float& s, float& v);
void rgbToHsv(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& s, float& v);
void rgbToHcy(float r, float g, float b, float& h, float& c, float& y);
void rgbToHcy(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& c, float& y);

// QColor builders: each fills the colour and returns it.
QColor& colorFromFloatsBGR(QColor& color, float blue, float green, float red);
QColor& colorFromPremultipliedFloats(QColor& color, float blue, float green, float red);
// 0xRRGGBB, opaque; the top byte is ignored.
QColor& colorFromRgbInt(QColor& color, std::uint32_t rgb);
QColor& colorFromOpaqueRgbInt(QColor& color, std::uint32_t rgb);

// The correction tables of the tuned HSL model: row k for lightness k / 8, column s for
// the hue 60 * s degrees.
extern const double tunedLightnessFactors[9][6];
extern const double tunedSaturationFactors[9][6];
