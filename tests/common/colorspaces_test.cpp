/*
 * Checks the colour-space conversions against a reference file, hand-worked values and structural
 * rules. The HSLuv test loads a JSON fixture keyed by colour text and compares both directions for
 * every entry. Table-driven tests call the float conversions through one shared function-pointer
 * type and compare within tolerances. Further tests cover the 8-bit overloads, hue wrapping, the
 * table-corrected tuned HSL form and its inverse, the first-channel lift and drop, and QColor
 * builders from packed integers and floats.
 */
#include "colorspaces.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Three plain floats, so that any three-component result can be compared with one call.
struct Float3
{
    float a;
    float b;
    float c;
};

// Each component is checked on its own, with the label attached so a failure names its case.
void expectNear(const Float3& actual, const Float3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.c, expected.c, tolerance) << what;
}

} // namespace

// The HSLuv project's reference snapshot: 4,096 colours with their HSLuv values.
TEST(Hsluv, MatchesTheReferenceSnapshotBothWays)
{
    // The fixture directory comes from a compile-time string macro joined with the relative path.
    QFile file(QStringLiteral(MIROVANE_FIXTURES_DIR "/hsluv/snapshot-rev4.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << file.fileName().toStdString();
    const QJsonObject snapshot = QJsonDocument::fromJson(file.readAll()).object();
    // A failed parse yields an empty object, so a broken or truncated file also stops the test
    // here.
    ASSERT_EQ(snapshot.size(), 4096);

    const double tolerance = 1e-8;
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonArray rgb = entry["rgb"].toArray();
        const QJsonArray hsluv = entry["hsluv"].toArray();
        const std::string hex = it.key().toStdString();

        double h, s, l;
        // The rgb channels are on a 0..1 scale, as the white case below shows with (1, 1, 1).
        rgbToHsluv(rgb[0].toDouble(), rgb[1].toDouble(), rgb[2].toDouble(), h, s, l);
        EXPECT_NEAR(h, hsluv[0].toDouble(), tolerance) << hex;
        EXPECT_NEAR(s, hsluv[1].toDouble(), tolerance) << hex;
        EXPECT_NEAR(l, hsluv[2].toDouble(), tolerance) << hex;

        double r, g, b;
        hsluvToRgb(hsluv[0].toDouble(), hsluv[1].toDouble(), hsluv[2].toDouble(), r, g, b);
        EXPECT_NEAR(r, rgb[0].toDouble(), tolerance) << hex;
        EXPECT_NEAR(g, rgb[1].toDouble(), tolerance) << hex;
        EXPECT_NEAR(b, rgb[2].toDouble(), tolerance) << hex;
        // Stops at the first failing colour so that thousands of entries do not flood the output.
        if (HasFailure())
            return;  // one colour tells enough
    }
}

TEST(Hsluv, EndsAndLimits)
{
    double h, s, l;
    // White must have saturation 0 and lightness 100; its hue is not checked.
    rgbToHsluv(1, 1, 1, h, s, l);
    EXPECT_NEAR(s, 0.0, 1e-6);
    EXPECT_NEAR(l, 100.0, 1e-6);
    // Black must give exactly zero in all three outputs, not merely close to it.
    rgbToHsluv(0, 0, 0, h, s, l);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(l, 0.0);

    // Out-of-gamut requests are clamped, and hues never reach 359.99999.
    for (double hue = 0; hue < 360; hue += 7.5) {
        // Saturation 140 lies beyond 0..100, so the clamping path is exercised as well.
        for (double sat : {0.0, 50.0, 100.0, 140.0}) {
            for (double light : {0.5, 20.0, 55.0, 99.0}) {
                double r, g, b;
                hsluvToRgb(hue, sat, light, r, g, b);
                for (double channel : {r, g, b}) {
                    EXPECT_GE(channel, 0.0);
                    EXPECT_LE(channel, 1.0);
                }
                double backH, backS, backL;
                rgbToHsluv(r, g, b, backH, backS, backL);
                EXPECT_LT(backH, 359.99999);
            }
        }
    }

    // Standard sRGB decoding: 0.5 lies on the power curve, while 0.04 is below the 0.04045
    // threshold and is simply divided by 12.92.
    EXPECT_NEAR(srgbToLinear(0.5), 0.21404114048223255, 1e-12);
    EXPECT_DOUBLE_EQ(srgbToLinear(0.04), 0.04 / 12.92);
    EXPECT_NEAR(linearToSrgb(srgbToLinear(0.73)), 0.73, 1e-12);
}

TEST(ColorSpaces, WorkedValues)
{
    struct Case
    {
        const char* what;
        // Every listed conversion shares this signature, so one loop covers the 0..1, 0..255 and
        // HCY forms.
        void (*convert)(float, float, float, float&, float&, float&);
        Float3 input;
        Float3 expected;
    };
    // The scales differ by function. The HSL and HSV float forms use channels in 0..1, the 255
    // forms use 0..255, and rgbToHcy takes 0..255 and returns hue as a fraction of a turn. Violet
    // as a worked case: V 0.8 gives max 204, S 0.5 gives min 102, and hue 270 sits halfway between
    // blue and magenta, so red is the midpoint 153.
    const Case cases[] = {
        {"rgbToHsl red", rgbToHsl, {1, 0, 0}, {0, 1, 0.5f}},
        {"rgbToHsl green", rgbToHsl, {0, 1, 0}, {120, 1, 0.5f}},
        {"rgbToHsl blue", rgbToHsl, {0, 0, 1}, {240, 1, 0.5f}},
        {"rgbToHsl grey", rgbToHsl, {0.4f, 0.4f, 0.4f}, {0, 0, 0.4f}},
        {"rgbToHsl rose", rgbToHsl, {1, 0, 0.5f}, {330, 1, 0.5f}},
        {"rgbToHsv black", rgbToHsv, {0, 0, 0}, {0, 0, 0}},
        {"rgbToHsv red", rgbToHsv, {1, 0, 0}, {0, 1, 1}},
        {"rgbToHsv dark teal", rgbToHsv, {0, 0.5f, 0.25f}, {150, 1, 0.5f}},
        {"rgb255ToHsv yellow", rgb255ToHsv, {255, 255, 0}, {60, 1, 1}},
        {"rgb255ToHsv cyan", rgb255ToHsv, {0, 255, 255}, {180, 1, 1}},
        {"rgb255ToHsv magenta", rgb255ToHsv, {255, 0, 255}, {300, 1, 1}},
        {"rgb255ToHsv grey", rgb255ToHsv, {51, 51, 51}, {0, 0, 0.2f}},
        {"hsvToRgb255 orange", hsvToRgb255, {30, 1, 1}, {255, 127.5f, 0}},
        {"hsvToRgb255 violet", hsvToRgb255, {270, 0.5f, 0.8f}, {153, 102, 204}},
        {"hsvToRgb green", hsvToRgb, {120, 1, 0.5f}, {0, 0.5f, 0}},
        {"hslToRgb blue", hslToRgb, {240, 1, 0.5f}, {0, 0, 1}},
        {"hslToRgb pale", hslToRgb, {0, 0.5f, 0.75f}, {0.875f, 0.625f, 0.625f}},
        {"rgbToHcy red", rgbToHcy, {255, 0, 0}, {0, 1, 0.298839f}},
        {"rgbToHcy green", rgbToHcy, {0, 255, 0}, {1.0f / 3.0f, 1, 0.586811f}},
        {"rgbToHcy grey", rgbToHcy, {128, 128, 128}, {0, 0, 128 / 255.0f}},
        {"hcyToRgb red", hcyToRgb, {0, 1, 0.298839f}, {1, 0, 0}},
        {"hcyToRgb hue 1 is the luma grey", hcyToRgb, {1, 1, 0.3f}, {0.3f, 0.3f, 0.3f}},
        {"hcyToRgb clamps", hcyToRgb, {0, 1, 0.9f}, {1, 0.601161f, 0.601161f}},
    };
    for (const Case& c : cases) {
        // Outputs start at -7 so that a conversion leaving one unwritten fails the comparison.
        Float3 out{-7, -7, -7};
        c.convert(c.input.a, c.input.b, c.input.c, out.a, out.b, out.c);
        expectNear(out, c.expected, 1e-4f, c.what);
    }
}

TEST(ColorSpaces, EightBitForms)
{
    std::uint8_t r, g, b;
    hslToRgb(0, 1, 0.5f, r, g, b);
    // Compared as int vectors so that a failure prints numbers rather than uint8_t characters.
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 0}));
    hslToRgb(0, 0, 0.5f, r, g, b);
    // Grey at lightness 0.5 is 127.5, which the 8-bit form rounds to 128.
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({128, 128, 128}));
    hsvToRgb(240, 0.5f, 1, r, g, b);
    // V 1 and S 0.5 give max 255 and min 127.5, rounded to 128, for red and green.
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({128, 128, 255}));
    hcyToRgb(0, 1, 0.298839f, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 0}));

    float h, s, v;
    // The explicit uint8_t casts select the 8-bit overloads. Channels 0, 0.2 and 0.4 give s = 1,
    // and the blue-max sector yields hue 240 + 60 × (0 − 0.2) / 0.4 = 210.
    rgbToHsv(std::uint8_t(0), std::uint8_t(51), std::uint8_t(102), h, s, v);
    EXPECT_NEAR(h, 210, 1e-3);
    EXPECT_NEAR(s, 1, 1e-6);
    EXPECT_NEAR(v, 0.4f, 1e-6);
    rgbToHsl(std::uint8_t(255), std::uint8_t(255), std::uint8_t(255), h, s, v);
    EXPECT_EQ(std::vector<float>({h, s, v}), std::vector<float>({0, 0, 1}));
    // Full blue is two thirds of a turn in the HCY hue scale.
    rgbToHcy(std::uint8_t(0), std::uint8_t(0), std::uint8_t(255), h, s, v);
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(v, 0.11435f, 1e-6);
}

// Hues below 0 or of 360 and more are the same directions as their wrapped values; no
// form leaves its outputs unwritten or reads outside its tables.
TEST(ColorSpaces, HuesOutsideOneTurnAreWrapped)
{
    struct Form
    {
        const char* name;
        void (*convert)(float, float, float, float&, float&, float&);
        float tolerance;
    };
    // hsvToRgb255 gets a wider tolerance because its outputs are on the 0..255 scale.
    const Form forms[] = {{"hsvToRgb", hsvToRgb, 1e-4f},
                          {"hsvToRgb255", hsvToRgb255, 1e-2f},
                          {"hslToRgb", hslToRgb, 1e-4f},
                          {"tunedHslToRgb", tunedHslToRgb, 1e-4f}};
    const float hues[] = {-30, -360, 360, 390, 725, -1e6f};
    for (const Form& form : forms) {
        for (float hue : hues) {
            // The double fmod maps any hue into [0, 360): -30 becomes 330 and 725 becomes 5.
            const float wrapped = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
            Float3 out{-7, -7, -7};
            // A fill value different from out's, so two unwritten outputs could not compare equal.
            Float3 expected{-8, -8, -8};
            form.convert(hue, 0.8f, 0.4f, out.a, out.b, out.c);
            form.convert(wrapped, 0.8f, 0.4f, expected.a, expected.b, expected.c);
            expectNear(out, expected, form.tolerance, std::string(form.name) + " hue " + std::to_string(hue));
        }
    }
    std::uint8_t r = 7, g = 7, b = 7;
    // Hue 360 in the 8-bit overload must give the red of hue 0; the prefilled 7s would show an
    // unwritten channel.
    hsvToRgb(360, 1, 1, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 0}));

    // Lightness outside [0, 1] stays inside the tables as well.
    Float3 out;
    tunedHslToRgb(100, 0.5f, 1.5f, out.a, out.b, out.c);
    EXPECT_LE(out.a, 1.0f);
    // Nothing is compared for the negative lightness; the call itself has to complete.
    tunedHslToRgb(100, 0.5f, -0.5f, out.a, out.b, out.c);
}

TEST(TunedHsl, EndsAreBlackAndWhite)
{
    // 359.5 checks a hue just below the wrap point.
    for (float hue : {0.0f, 59.0f, 200.0f, 359.5f}) {
        for (float saturation : {0.0f, 0.4f, 1.0f}) {
            Float3 out;
            tunedHslToRgb(hue, saturation, 0, out.a, out.b, out.c);
            expectNear(out, {0, 0, 0}, 1e-6f, "black");
            tunedHslToRgb(hue, saturation, 1, out.a, out.b, out.c);
            expectNear(out, {1, 1, 1}, 1e-6f, "white");
        }
    }
}

TEST(TunedHsl, CorrectsByTheTables)
{
    // At hue 240 and lightness 0.25 (row 2) the saturation factor is 0.54 and the
    // lightness factor 1.43: saturation 1 gives HSL (240, 0.54, 0.3575).
    Float3 tuned;
    tunedHslToRgb(240, 1, 0.25f, tuned.a, tuned.b, tuned.c);
    Float3 plain;
    hslToRgb(240, 0.54f, 0.3575f, plain.a, plain.b, plain.c);
    expectNear(tuned, plain, 1e-5f, "blue row 2");
    // Pins the table entries the worked case relies on, so a table change shows up here and not
    // only as a colour mismatch.
    EXPECT_DOUBLE_EQ(tunedLightnessFactors[2][4], 1.43);
    EXPECT_DOUBLE_EQ(tunedSaturationFactors[7][0], 1.11);
}

// The search takes a candidate's place in its lightness cell from whole thousandths of its
// lightness; these colours come out otherwise when the fraction is not cut first.
TEST(TunedHsl, BackwardSearchCutsTheLightnessToThousandths)
{
    const struct
    {
        int red, green, blue;
        Float3 expected;
    } cases[] = {
        {0, 0, 70, {240, 1.0f, 0.10f}},
        {0, 0, 240, {240, 1.0f, 0.41f}},
        {0, 5, 235, {238, 1.0f, 0.39f}},
    };
    for (const auto& c : cases) {
        Float3 tuned;
        // Integer channels are moved to the 0..1 scale by dividing by 255.
        rgbToTunedHsl(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, tuned.a, tuned.b, tuned.c);
        expectNear(tuned, c.expected, 1e-6f, std::to_string(c.blue));
    }
}

// The backward direction answers the grid point that the forward direction was given, so
// that converting back and forth keeps the colour.
TEST(TunedHsl, BackwardIsTheInverseOfForward)
{
    int checked = 0;
    int exact = 0;
    // Samples 10 hues, 6 lightness values (10 to 90 in steps of 16) and 5 saturation values, which
    // makes 300 grid points.
    for (int hue = 5; hue < 360; hue += 37) {
        for (int i = 10; i <= 90; i += 16) {
            for (int j = 10; j <= 90; j += 20) {
                const float saturation = 0.01f * j;
                const float lightness = 0.01f * i;
                Float3 rgb;
                tunedHslToRgb(float(hue), saturation, lightness, rgb.a, rgb.b, rgb.c);
                Float3 back;
                rgbToTunedHsl(rgb.a, rgb.b, rgb.c, back.a, back.b, back.c);
                const std::string what = std::to_string(hue) + "/" + std::to_string(j) + "/" + std::to_string(i);
                // Grid values: whole degrees, hundredths.
                EXPECT_EQ(back.a, std::floor(back.a)) << what;
                EXPECT_NEAR(back.b * 100, std::round(back.b * 100), 1e-3) << what;
                EXPECT_NEAR(back.c * 100, std::round(back.c * 100), 1e-3) << what;
                // Counts grid points recovered within half a hundredth; the test requires more
                // than three quarters, that is more than 225 of 300.
                if (std::abs(back.b - saturation) < 0.005f && std::abs(back.c - lightness) < 0.005f)
                    ++exact;
                Float3 again;
                tunedHslToRgb(back.a, back.b, back.c, again.a, again.b, again.c);
                // Even when another grid point comes back, its colour must lie within 0.02 of the
                // original on each channel.
                expectNear(again, rgb, 0.02f, what);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(exact, checked * 3 / 4);

    Float3 hsl;
    rgbToTunedHsl(1, 1, 1, hsl.a, hsl.b, hsl.c);
    // White and black come back with hue 0 and saturation 0.
    expectNear(hsl, {0, 0, 1}, 1e-6f, "white");
    rgbToTunedHsl(0, 0, 0, hsl.a, hsl.b, hsl.c);
    expectNear(hsl, {0, 0, 0}, 1e-6f, "black");
}

TEST(ChannelLifts, ThirdComponentAtTheEndsChangesNothing)
{
    // A third component of 0 or 255 must leave all three channels as they were given.
    for (float third : {0.0f, 255.0f}) {
        for (float first : {0.0f, 30.0f, 128.0f, 255.0f}) {
            Float3 out;
            liftFirstChannel(first, 90, third, out.a, out.b, out.c);
            expectNear(out, {first, 90, third}, 1e-3f, "lift");
            dropFirstChannel(first, 90, third, out.a, out.b, out.c);
            expectNear(out, {first, 90, third}, 1e-3f, "drop");
        }
    }
    // Grey 64 with the third component in the middle: w = 0.25 * 2.25 * 0.25 = 0.140625
    // (all three equal), so the first becomes 255 * (0.859375 * 0.25 + 0.140625 * 0.5).
    Float3 out;
    liftFirstChannel(63.75f, 63.75f, 127.5f, out.a, out.b, out.c);
    const float w = (0.75f * (0.25f + 0.25f) + 0.25f) * 2.25f * 0.5f * 0.5f;
    EXPECT_NEAR(out.a, 255.0f * ((1 - w) * 0.25f + w * 0.5f), 1e-3f);
    dropFirstChannel(63.75f, 63.75f, 127.5f, out.a, out.b, out.c);
    // The same weight mixes toward 0.5 for lift and toward 0.0625 for drop: 0.5 is the square root
    // of the 0.25 input and 0.0625 is its square.
    EXPECT_NEAR(out.a, 255.0f * ((1 - w) * 0.25f + w * 0.0625f), 1e-3f);
}

TEST(ColorBuilders, PackedAndFloatPixels)
{
    QColor color;
    // The top byte 0x12 is not used: the colour takes 0x34, 0x56, 0x78 with alpha 255. The builder
    // writes into its argument and also returns it, as the next comparison uses color.
    EXPECT_EQ(colorFromRgbInt(color, 0x12345678u), QColor(0x34, 0x56, 0x78, 255));
    QColor opaque;
    EXPECT_EQ(colorFromOpaqueRgbInt(opaque, 0x12345678u), color);
    QColor fromFloats;
    // BGR order: the first float, 1.0, becomes blue 255 and the third, 0.0, becomes red 0.
    colorFromFloatsBGR(fromFloats, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(fromFloats.blue(), 255);
    EXPECT_EQ(fromFloats.red(), 0);
    EXPECT_EQ(fromFloats.alpha(), 255);
    QColor premultiplied;
    // Must equal the BGR colour built from the same three floats, so it takes them in the same
    // order.
    EXPECT_EQ(colorFromPremultipliedFloats(premultiplied, 1.0f, 0.5f, 0.0f), fromFloats);
}
