/*
 * Converts colours between RGB and HSLuv, HSL, HSV, HCY and a tuned HSL model, and builds QColor
 * values from packed or float channels. The HSLuv path runs sRGB through linear light, XYZ, Luv
 * and LCh and back. There, saturation is a percentage of the sRGB gamut edge at each lightness and
 * hue. HSL and HSV share wrapHue and hueOf. The tuned model scales HSL saturation and lightness by
 * factors interpolated from two tables, and inverts that with a grid search. Scales differ: HSLuv
 * uses degrees and 0..100, HSL and HSV use degrees and 0..1, and HCY uses a hue on 0..1.
 */
#include "colorspaces.h"

#include "qtutils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// HSLuv -----------------------------------------------------------------------------------

// Linear sRGB from XYZ, and back (reference white D65).
const double m[3][3] = {{3.2409699419045213, -1.5373831775700935, -0.49861076029300328},
                        {-0.96924363628087983, 1.8759675015077207, 0.041555057407175613},
                        {0.055630079696993609, -0.20397695888897657, 1.0569715142428786}};
const double mInv[3][3] = {{0.41239079926595948, 0.35758433938387796, 0.18048078840183429},
                           {0.21263900587151036, 0.71516867876775593, 0.072192315360733715},
                           {0.019330818715591851, 0.11919477979462599, 0.95053215224966058}};
// In CIELUV, refU and refV are the white point's chromaticity that u and v are measured from;
// kappa and epsilon split yToL and lToY into a linear part and a cube-root part.
const double refU = 0.19783000664283681;
const double refV = 0.46831999493879100;
const double kappa = 903.2962962962963;
const double epsilon = 0.0088564516790356308;
const double pi = 3.14159265358979323846;

struct Line
{
    double slope;
    double intercept;
};

struct Triple
{
    double a;
    double b;
    double c;
};

// The six lines in the chroma-hue plane that bound the sRGB gamut at lightness l.
void gamutBounds(double l, Line bounds[6])
{
    // sub2 is the Y of lightness l, in cube form above epsilon and linear form below. Each channel
    // gives two lines, for t = 0 and t = 1, where that channel reaches 0 and 1.
    const double sub1 = std::pow(l + 16.0, 3.0) / 1560896.0;
    const double sub2 = sub1 > epsilon ? sub1 : l / kappa;
    for (int channel = 0; channel < 3; ++channel) {
        const double m1 = m[channel][0];
        const double m2 = m[channel][1];
        const double m3 = m[channel][2];
        for (int t = 0; t < 2; ++t) {
            const double top1 = (284517.0 * m1 - 94839.0 * m3) * sub2;
            const double top2 = (838422.0 * m3 + 769860.0 * m2 + 731718.0 * m1) * l * sub2 - 769860.0 * t * l;
            const double bottom = (632260.0 * m3 - 126452.0 * m2) * sub2 + 126452.0 * t;
            bounds[channel * 2 + t] = Line{top1 / bottom, top2 / bottom};
        }
    }
}

// The largest chroma inside the gamut for lightness l and hue h: the shortest
// non-negative ray from the origin at angle h to a bound line.
double maxChromaForLightnessHue(double l, double h)
{
    Line bounds[6];
    gamutBounds(l, bounds);
    const double hueRadians = h / 360.0 * pi * 2.0;
    double shortest = DBL_MAX;
    for (const Line& line : bounds) {
        // This is the distance along the ray to the line y = slope * x + intercept. A negative
        // length means the line lies behind the origin and is ignored. If no line gives a
        // non-negative length, the result stays DBL_MAX.
        const double length = line.intercept / (std::sin(hueRadians) - line.slope * std::cos(hueRadians));
        if (length >= 0.0)
            shortest = std::min(shortest, length);
    }
    return shortest;
}

double dot(const double row[3], const Triple& t) { return row[0] * t.a + row[1] * t.b + row[2] * t.c; }

double yToL(double y) { return y <= epsilon ? y * kappa : 116.0 * std::cbrt(y) - 16.0; }
double lToY(double l) { return l <= 8.0 ? l / kappa : std::pow((l + 16.0) / 116.0, 3.0); }

Triple xyzToLuv(const Triple& xyz)
{
    // A zero divider (black) would divide by zero, so u and v are set to 0 instead.
    const double divider = xyz.a + 15.0 * xyz.b + 3.0 * xyz.c;
    double varU = 4.0 * xyz.a;
    double varV = 9.0 * xyz.b;
    if (divider != 0.0) {
        varU /= divider;
        varV /= divider;
    } else {
        varU = 0.0;
        varV = 0.0;
    }
    const double l = yToL(xyz.b);
    // Zero lightness is black and is returned as all zeros, whatever u and v were.
    if (l == 0.0)
        return {0.0, 0.0, 0.0};
    return {l, 13.0 * l * (varU - refU), 13.0 * l * (varV - refV)};
}

Triple luvToXyz(const Triple& luv)
{
    // Lightness at or below 1e-8 is black; returning here also keeps the divisions by 13 * L below
    // finite.
    if (luv.a <= 0.00000001)
        return {0.0, 0.0, 0.0};
    const double varU = luv.b / (13.0 * luv.a) + refU;
    const double varV = luv.c / (13.0 * luv.a) + refV;
    const double y = lToY(luv.a);
    const double x = -(9.0 * y * varU) / ((varU - 4.0) * varV - varU * varV);
    const double z = (9.0 * y - (15.0 * varV * y) - (varV * x)) / (3.0 * varV);
    return {x, y, z};
}

Triple luvToLch(const Triple& luv)
{
    const double c = std::sqrt(luv.b * luv.b + luv.c * luv.c);
    double h = 0.0;
    // Greys have no hue.
    if (c >= 0.00000001) {
        // atan2 gives -180..180 degrees; negatives are moved up by 360, so the hue lies in [0,
        // 360).
        h = std::atan2(luv.c, luv.b) * 180.0 / pi;
        if (h < 0.0)
            h += 360.0;
    }
    return {luv.a, c, h};
}

Triple lchToLuv(const Triple& lch)
{
    // Triple holds L, C, H in that order, so lch.c is the hue in degrees and lch.b the chroma.
    const double hueRadians = lch.c / 180.0 * pi;
    return {lch.a, std::cos(hueRadians) * lch.b, std::sin(hueRadians) * lch.b};
}

Triple hsluvToLch(const Triple& hsl)
{
    // hsl holds hue, saturation and lightness in a, b, c, with s and l on 0..100. Near-white and
    // near-black lightness give chroma 0, because the gamut narrows to a point there.
    if (hsl.c > 99.9999999)
        return {100.0, 0.0, hsl.a};
    if (hsl.c < 0.00000001)
        return {0.0, 0.0, hsl.a};
    // Saturation is a percentage of the largest in-gamut chroma: s = 50 gives half of what
    // maxChromaForLightnessHue returns for this l and h.
    return {hsl.c, maxChromaForLightnessHue(hsl.c, hsl.a) / 100.0 * hsl.b, hsl.a};
}

Triple lchToHsluv(const Triple& lch)
{
    if (lch.a > 99.9999999)
        return {lch.c, 0.0, 100.0};
    if (lch.a < 0.00000001)
        return {lch.c, 0.0, 0.0};
    // This is the inverse of hsluvToLch: chroma becomes a percentage of the largest in-gamut
    // chroma, and the result is ordered hue, saturation, lightness.
    return {lch.c, lch.b / maxChromaForLightnessHue(lch.a, lch.c) * 100.0, lch.a};
}

// Shared pieces of HSL, HSV and the tuned model -----------------------------------------

// The hue in [0, 360); values that are no number give 0.
float wrapHue(float h)
{
    if (!std::isfinite(h))
        return 0.0f;
    // fmod keeps the sign of its input, so -30 gives -30, which is moved to 330; 725 gives 5.
    float wrapped = std::fmod(h, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative hue can round up to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The integer part of channel * 255 + 0.5, kept to a byte.
std::uint8_t channelByte(float channel)
{
    // Adding 0.5 before truncation rounds to nearest: 0.5 gives 128.0 and so 128. Values outside
    // 0..1 clamp to 0 or 255.
    return std::uint8_t(std::clamp(channel * 255.0f + 0.5f, 0.0f, 255.0f));
}

// The hue of RGB channels with their maximum and minimum; shared by HSL and HSV.
float hueOf(float r, float g, float b, float mx, float mn)
{
    // For a grey (max equals min), k is 0, so the red branch gives 360 and returns 0. Example: (1,
    // 0.5, 0) has k = 60 and gives 60 * 0.5 + 360 = 390, returned as 30.
    const float k = mx != mn ? 60.0f / (mx - mn) : 0.0f;
    if (r == mx) {
        const float h = k * (g - b) + 360.0f;
        return h >= 360.0f ? h - 360.0f : h;
    }
    if (g == mx)
        return k * (b - r) + 120.0f;
    return k * (r - g) + 240.0f;
}

// The HSV sector formulas on a hue in [0, 360), channels on the scale of v.
void hsvSector(float h, float s, float v, float& r, float& g, float& b)
{
    // sector is 0..5 for a hue in [0, 360), and f is the position inside it: h = 90 gives sector 1
    // and f = 0.5. Sector 5 takes the default case.
    const int sector = int(h / 60.0f);
    const float f = h / 60.0f - float(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
}

float hslChannel(float p, float q, float t)
{
    // t is the hue shifted by plus or minus a third, so it lies in (-1/3, 4/3); one wrap brings it
    // into [0, 1].
    if (t < 0.0f)
        t += 1.0f;
    else if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * 6.0f * (2.0f / 3.0f - t);
    return p;
}

// These are the luma weights of HCY. They sum to 1, so a colour of chroma 0 gets all three
// channels equal to y.
const float lumaRed = 0.298839f;
const float lumaGreen = 0.586811f;
const float lumaBlue = 0.114350f;

// The weight of the first-channel lifts: 0 when the third component is 0 or 1.
float liftWeight(float a, float b, float c)
{
    // The weight grows with the spread between the three components and peaks at c = 0.5. For a =
    // b = c = 0.5 it is 0.25 * 2.25 * 0.25 = 0.140625.
    return (0.75f * (std::abs(c - a) + std::abs(c - b) + std::abs(a - b)) + 0.25f) * 2.25f * c * (1.0f - c);
}

// The cell of the tuned tables for a hue in [0, 360) and a lightness (kept to [0, 1]).
struct TunedCell
{
    int sector;
    int nextSector;
    float hueFraction;  // whole degrees only
    int row;
    int nextRow;
    float lightFraction;
};

TunedCell tunedCell(float hue, float lightness)
{
    TunedCell cell;
    // The hue is truncated to whole degrees before the sector split. Hue 75.6 gives sector 1, next
    // sector 2 and hueFraction 15 / 60 = 0.25. Sector 5 wraps to 0.
    const int whole = int(hue);
    cell.sector = whole / 60;
    cell.nextSector = cell.sector == 5 ? 0 : cell.sector + 1;
    cell.hueFraction = float(whole % 60) / 60.0f;
    const float light = std::clamp(lightness, 0.0f, 1.0f);
    // Rows are lightness steps of 0.125. Lightness 0.3 gives 300 / 125: row 2, next row 3 and
    // lightFraction about 0.4. Lightness 1 gives row 8, next row 8 and fraction 0.
    cell.row = std::min(int(light * 1000.0f / 125.0f), 8);
    cell.nextRow = std::min(cell.row + 1, 8);
    cell.lightFraction = std::fmod(light * 1000.0f, 125.0f) / 125.0f;
    return cell;
}

// Bilinear interpolation in a tuned table.
float tunedFactor(const double table[9][6], const TunedCell& cell)
{
    // Interpolates along hue within one row first, then between the two rows by lightness.
    const auto alongHue = [&](int row) {
        const float start = float(table[row][cell.sector]);
        return start + cell.hueFraction * (float(table[row][cell.nextSector]) - start);
    };
    const float inRow = alongHue(cell.row);
    return inRow + cell.lightFraction * (alongHue(cell.nextRow) - inRow);
}

} // namespace

// Rows are indexed by lightness in steps of 0.125 and columns by 60-degree hue sector, as
// tunedCell maps them. tunedHslToRgb scales the HSL lightness by the interpolated value.
const double tunedLightnessFactors[9][6] = {
    {1, 1, 1, 1, 1, 1},
    {1, 0.81, 0.88, 0.75, 1.49, 0.84},
    {1.05, 0.75, 0.87, 0.72, 1.43, 0.79},
    {1.04, 0.72, 0.83, 0.7, 1.24, 0.73},
    {0.98, 0.7, 0.86, 0.65, 1.04, 0.65},
    {0.81, 0.76, 0.77, 0.62, 0.92, 0.63},
    {0.86, 0.69, 0.7, 0.6, 0.85, 0.65},
    {0.92, 0.77, 0.76, 0.6, 0.88, 0.73},
    {1, 1, 1, 1, 1, 1},
};

// Same layout as the lightness table; the interpolated value multiplies the HSL saturation.
const double tunedSaturationFactors[9][6] = {
    {1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 0.55, 1},
    {0.75, 1, 1, 1, 0.54, 1},
    {0.75, 1, 1, 1, 0.6, 1},
    {0.75, 0.94, 0.76, 1, 0.81, 1},
    {0.83, 0.8, 0.86, 1, 0.93, 0.93},
    {0.87, 0.86, 0.88, 0.87, 0.99, 0.65},
    {1.11, 0.88, 0.85, 0.77, 1, 0.65},
    {1, 0.9, 1, 0.8, 1, 1},
};

// HSLuv -----------------------------------------------------------------------------------

double srgbToLinear(double x)
{
    // Applies the sRGB transfer curve on 0..1: 0.5 becomes about 0.214 in linear light, and values
    // at or below 0.04045 take the linear segment.
    return x > 0.04045 ? std::pow((x + 0.055) / 1.055, 2.4) : x / 12.92;
}

double linearToSrgb(double x)
{
    return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
}

void hsluvToRgb(double h, double s, double l, double& r, double& g, double& b)
{
    // h is in degrees, and s and l are on 0..100; the results are sRGB channels clamped to [0, 1].
    const Triple xyz = luvToXyz(lchToLuv(hsluvToLch({h, s, l})));
    const auto channel = [&xyz](int row) {
        const double value = linearToSrgb(dot(m[row], xyz));
        return value < 0.0 ? 0.0 : (value >= 1.0 ? 1.0 : value);
    };
    r = channel(0);
    g = channel(1);
    b = channel(2);
}

void rgbToHsluv(double r, double g, double b, double& h, double& s, double& l)
{
    // Channels are on 0..1. h comes back in degrees, and s and l on 0..100. Hues at or above
    // 359.99999 are lowered by that amount, so they land near 0.
    const Triple linear{srgbToLinear(r), srgbToLinear(g), srgbToLinear(b)};
    const Triple xyz{dot(mInv[0], linear), dot(mInv[1], linear), dot(mInv[2], linear)};
    const Triple hsl = lchToHsluv(luvToLch(xyzToLuv(xyz)));
    h = hsl.a >= 359.99999 ? hsl.a - 359.99999 : hsl.a;
    s = hsl.b;
    l = hsl.c;
}

// HSV on 0..255 ---------------------------------------------------------------------------

void rgb255ToHsv(float r, float g, float b, float& h, float& s, float& v)
{
    // Channels on 0..255 are scaled to 0..1, and h comes back in degrees. The branch is chosen by
    // the minimum channel. (0, 255, 0) has red minimal, d = 1, k = 3, so h = 60 * (3 - 1) = 120.
    // (255, 0, 0) takes the last branch with d = 1, k = 1, giving 0.
    const float red = r / 255.0f;
    const float green = g / 255.0f;
    const float blue = b / 255.0f;
    const float mn = std::min({red, green, blue});
    const float mx = std::max({red, green, blue});
    // A grey has no hue or saturation; returning here also avoids dividing by mx - mn = 0.
    if (mn == mx) {
        h = 0.0f;
        s = 0.0f;
        v = mn;
        return;
    }
    float d;
    float k;
    if (red == mn) {
        d = green - blue;
        k = 3.0f;
    } else if (blue != mn) {
        d = blue - red;
        k = 5.0f;
    } else {
        d = red - green;
        k = 1.0f;
    }
    h = 60.0f * (k - d / (mx - mn));
    s = (mx - mn) / mx;
    v = mx;
}

void hsvToRgb255(float h, float s, float v, float& r, float& g, float& b)
{
    // s and v are on 0..1, and the results are on 0..255.
    hsvSector(wrapHue(h), s, v, r, g, b);
    r *= 255.0f;
    g *= 255.0f;
    b *= 255.0f;
}

// First-channel lifts ---------------------------------------------------------------------

namespace {

// Moves the first component toward `toward` of itself (on 0..1) by the lift weight.
template <typename Toward>
void moveFirstChannel(float a, float b, float c, Toward toward, float& x, float& y, float& z)
{
    // Works on 0..1 and passes the other two components through unchanged; with weight 0 the first
    // component is unchanged as well.
    const float first = a / 255.0f;
    const float w = liftWeight(first, b / 255.0f, c / 255.0f);
    x = 255.0f * ((1.0f - w) * first + w * toward(first));
    y = b;
    z = c;
}

} // namespace

void liftFirstChannel(float a, float b, float c, float& x, float& y, float& z)
{
    // sqrt raises any value in (0, 1), so this lightens the first component; squaring in
    // dropFirstChannel darkens it.
    moveFirstChannel(a, b, c, [](float v) { return std::sqrt(v); }, x, y, z);
}

void dropFirstChannel(float a, float b, float c, float& x, float& y, float& z)
{
    moveFirstChannel(a, b, c, [](float v) { return v * v; }, x, y, z);
}

// Tuned HSL -------------------------------------------------------------------------------

void tunedHslToRgb(float h, float s, float l, float& r, float& g, float& b)
{
    // Both factors are read at the same cell, from the hue and the lightness before it is changed.
    const float hue = wrapHue(h);
    const TunedCell cell = tunedCell(hue, l);
    const float saturationFactor = tunedFactor(tunedSaturationFactors, cell);
    const float lightnessFactor = tunedFactor(tunedLightnessFactors, cell);
    // w = s^0.7 fades the lightness factor in with saturation: s = 0 keeps l, and s = 1 multiplies
    // l by the full factor.
    const float w = std::pow(s, 0.7f);
    hslToRgb(hue, saturationFactor * s, l * (1.0f - w + w * lightnessFactor), r, g, b);
    // Only the upper end is capped: a saturation factor above 1 can lift q past 1 in hslToRgb.
    r = std::min(r, 1.0f);
    g = std::min(g, 1.0f);
    b = std::min(b, 1.0f);
}

void rgbToTunedHsl(float r, float g, float b, float& h, float& s, float& l)
{
    float measuredH;
    float measuredS;
    float measuredL;
    rgbToHsl(r, g, b, measuredH, measuredS, measuredL);
    // Channels are on 0..1. The hue is not searched: it is the measured HSL hue truncated to whole
    // degrees, the same truncation tunedCell applies.
    const float hue = float(int(wrapHue(measuredH)));
    h = hue;
    s = 0.0f;
    l = 0.0f;

    // Candidates within 0.3 of the measured values, in hundredths.
    const auto window = [](float value, int& low, int& high) {
        // A measured 0.5 gives 20..80 hundredths; a measured 0.1 gives 0..40, with the low end
        // clamped at 0.
        low = value - 0.3f < 0.0f ? 0 : int((value - 0.3f) * 100.0f + 0.5f);
        high = value + 0.3f > 1.0f ? 100 : int((value + 0.3f) * 100.0f + 0.5f);
    };
    int iLow, iHigh, jLow, jHigh;
    window(measuredL, iLow, iHigh);
    window(measuredS, jLow, jHigh);

    // A candidate at distance 1 or more never wins, so if none is closer, s and l stay 0. The
    // search visits about 61 by 61 grid points at most.
    float best = 1.0f;
    for (int i = iLow; i <= iHigh; ++i) {
        const float light = 0.01f * float(i);
        TunedCell cell = tunedCell(hue, light);
        // The search places each candidate in its lightness cell by whole thousandths.
        cell.lightFraction = float(int(light * 1000.0f) % 125) / 125.0f;
        const float saturationFactor = tunedFactor(tunedSaturationFactors, cell);
        const float lightnessFactor = tunedFactor(tunedLightnessFactors, cell);
        for (int j = jLow; j <= jHigh; ++j) {
            const float sat = 0.01f * float(j);
            const float w = std::pow(sat, 0.7f);
            const float mappedS = sat * saturationFactor;
            const float mappedL = (1.0f - w + w * lightnessFactor) * light;
            // Lightness counts ten times as much as saturation.
            const float ds = measuredS - mappedS;
            const float dl = 10.0f * measuredL - 10.0f * mappedL;
            const float distance = std::sqrt(ds * ds + dl * dl);
            if (distance < best) {
                best = distance;
                // The grid point itself, the input of tunedHslToRgb that gives this colour.
                s = sat;
                l = light;
            }
        }
    }
    h = std::min(h, 360.0f);
    s = std::min(s, 1.0f);
    l = std::min(l, 1.0f);
}

// HSL, HSV, HCY -----------------------------------------------------------------------------

void hslToRgb(float h, float s, float l, float& r, float& g, float& b)
{
    // HSL with h in degrees and s and l on 0..1: q and p are the highest and lowest channel
    // values. Each channel samples hslChannel at the hue shifted by a third; l = 0.5 and s = 1
    // give q = 1 and p = 0.
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    const float t = wrapHue(h) / 360.0f;
    const float third = 0.33333334f;
    r = hslChannel(p, q, t + third);
    g = hslChannel(p, q, t);
    b = hslChannel(p, q, t - third);
}

void hslToRgb(float h, float s, float l, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    float red, green, blue;
    hslToRgb(h, s, l, red, green, blue);
    r = channelByte(red);
    g = channelByte(green);
    b = channelByte(blue);
}

void hsvToRgb(float h, float s, float v, float& r, float& g, float& b)
{
    hsvSector(wrapHue(h), s, v, r, g, b);
}

void hsvToRgb(float h, float s, float v, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    float red, green, blue;
    hsvToRgb(h, s, v, red, green, blue);
    r = channelByte(red);
    g = channelByte(green);
    b = channelByte(blue);
}

namespace {

// HCY to RGB without clamping.
void hcyToRgbUnclamped(float h, float c, float y, float& r, float& g, float& b)
{
    // h is on 0..1 here, unlike HSL and HSV. Outside [0, 1), NaN included, every channel is y.
    const float h6 = 6.0f * h;
    if (!(h6 >= 0.0f && h6 < 6.0f)) {
        r = g = b = y;
        return;
    }
    const float x = c * (1.0f - std::abs(std::fmod(h6, 2.0f) - 1.0f));
    float br, bg, bb;
    switch (int(h6)) {
    case 0:
        br = c, bg = x, bb = 0.0f;
        break;
    case 1:
        br = x, bg = c, bb = 0.0f;
        break;
    case 2:
        br = 0.0f, bg = c, bb = x;
        break;
    case 3:
        br = 0.0f, bg = x, bb = c;
        break;
    case 4:
        br = x, bg = 0.0f, bb = c;
        break;
    default:
        br = c, bg = 0.0f, bb = x;
        break;
    }
    // m lifts all three channels by the same amount so that their luma equals y. Channels can
    // leave 0..1, which hcyToRgb then clamps.
    const float m = y - (lumaRed * br + lumaGreen * bg + lumaBlue * bb);
    r = br + m;
    g = bg + m;
    b = bb + m;
}

} // namespace

void hcyToRgb(float h, float c, float y, float& r, float& g, float& b)
{
    hcyToRgbUnclamped(h, c, y, r, g, b);
    r = std::clamp(r, 0.0f, 1.0f);
    g = std::clamp(g, 0.0f, 1.0f);
    b = std::clamp(b, 0.0f, 1.0f);
}

void hcyToRgb(float h, float c, float y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    float red, green, blue;
    // Goes through the unclamped form; channelByte scales by 255 and keeps each result within a
    // byte.
    hcyToRgbUnclamped(h, c, y, red, green, blue);
    r = channelByte(red);
    g = channelByte(green);
    b = channelByte(blue);
}

void rgbToHsl(float r, float g, float b, float& h, float& s, float& l)
{
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    h = hueOf(r, g, b, mx, mn);
    l = (mx + mn) / 2.0f;
    // l is the midpoint of max and min: (1, 0.5, 0) gives h 30, l 0.5 and s = 1 / 1 = 1.
    if (mx == mn)
        s = 0.0f;
    else
        s = l <= 0.5f ? (mx - mn) / (2.0f * l) : (mx - mn) / (2.0f - 2.0f * l);
}

void rgbToHsl(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& s, float& l)
{
    rgbToHsl(r / 255.0f, g / 255.0f, b / 255.0f, h, s, l);
}

void rgbToHsv(float r, float g, float b, float& h, float& s, float& v)
{
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    h = hueOf(r, g, b, mx, mn);
    // Black has max 0, so saturation is set to 0 instead of dividing by zero.
    s = mx != 0.0f ? 1.0f - mn / mx : 0.0f;
    v = mx;
}

void rgbToHsv(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& s, float& v)
{
    rgbToHsv(r / 255.0f, g / 255.0f, b / 255.0f, h, s, v);
}

void rgbToHcy(float r, float g, float b, float& h, float& c, float& y)
{
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    const float chroma = mx - mn;
    // h comes out on 0..1, one sixth per sector. c and y are divided by 255, so channels are on
    // 0..255: (255, 0, 0) gives h 0, c 1 and y about 0.2988.
    if (chroma == 0.0f)
        h = 0.0f;
    else if (r == mx)
        h = std::fmod((g - b) / chroma + 6.0f, 6.0f) / 6.0f;
    else if (g == mx)
        h = ((b - r) / chroma + 2.0f) / 6.0f;
    else
        h = ((r - g) / chroma + 4.0f) / 6.0f;
    const float oneBy255 = 0.003921569f;
    c = chroma * oneBy255;
    y = (lumaRed * r + lumaGreen * g + lumaBlue * b) * oneBy255;
}

void rgbToHcy(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& h, float& c, float& y)
{
    // The bytes go in as floats on 0..255, the scale the float overload expects.
    rgbToHcy(float(r), float(g), float(b), h, c, y);
}

// QColor builders -------------------------------------------------------------------------

QColor& colorFromFloatsBGR(QColor& color, float blue, float green, float red)
{
    // The arguments are passed on in blue, green, red order with alpha 1, and the same color is
    // returned so calls can be chained.
    color = colorFromBgraF(blue, green, red, 1.0f);
    return color;
}

QColor& colorFromPremultipliedFloats(QColor& color, float blue, float green, float red)
{
    color = colorFromPremultipliedBgraF(blue, green, red, 1.0f);
    return color;
}

QColor& colorFromRgbInt(QColor& color, std::uint32_t rgb)
{
    // Red comes from bits 16..23, green from 8..15 and blue from 0..7; the top byte is ignored and
    // alpha is set to 255.
    color.setRgb(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255);
    return color;
}

QColor& colorFromOpaqueRgbInt(QColor& color, std::uint32_t rgb)
{
    // The top byte is set to 0xff before the value is handed on.
    color = colorFromPremultipliedArgb(rgb | 0xff000000u);
    return color;
}
