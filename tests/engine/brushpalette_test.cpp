// Brush presets, the palette gradient, the colour choice and the dab arithmetic, without
// a display.

#include "BrushPresets.h"
#include "DrawingHelpers.h"
#include "Palette.h"
#include "StrokeStyle.h"
#include "ofApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The application object's brush and colour state, without a window.
class BrushState : public ofApp
{
public:
    // Read-only views of ofApp's brush rows, colour position and gradient, so the tests can
    // inspect them without opening a window.
    const BrushPreset& preset(int row) const { return mBrushPresets[row]; }
    double colorPosition() const { return mColorPosition; }
    // Sets the indices that selectColorIndex treats as plain white and plain black.
    void setPlainOptions(int white, int black)
    {
        mWhiteOption = white;
        mBlackOption = black;
    }
    const GradientChannels& gradient() const { return mGradient; }
};

// Reads one gradient entry from the three channel arrays, taken as red, green and blue in that
// order.
ofColor gradientEntry(const GradientChannels& gradient, int index)
{
    return ofColor(float(gradient[0][index]), float(gradient[1][index]), float(gradient[2][index]));
}

// Five palette colours that the gradient test expects to find every fifty entries.
const std::vector<ofColor> kDefaultPalette = {{5, 0, 204}, {153, 0, 204}, {204, 0, 115}, {204, 54, 7}, {201, 204, 0}};

} // namespace

// The six default rows, and each of the eleven values landing in its own field.
TEST(BrushPresets, DefaultTableAndNames)
{
    // Each row lists the eleven values in BrushPreset field order: lines, steps, reach, size,
    // pulseDepth, pulseRate, aspect, noDabs, span, opacity, maxOpacity.
    const std::vector<std::vector<float>> expected = {
        {10, 50, 1, 1.5f, 0.6f, 0.15f, 1, 0, 3, 20, 20},   // Normal
        {5, 150, 5, 1.2f, 0.8f, 0.25f, 1, 0, 3, 20, 20},   // Hairy
        {5, 20, 0.4f, 1.2f, 1.0f, 0.2f, 1, 0, 4, 50, 50},  // Dashed
        {5, 1, 0, 1.8f, 0.8f, 0.2f, 1, 0, 4, 255, 255},    // Dotted
        {2, 50, 1, 1.0f, 0.6f, 0.15f, 2, 0, 10, 40, 40},   // Calligraphic
        {1, 10, 1, 40, 0.5f, 0.1f, 1, 0, 6, 255, 255},     // the spare row
    };
    const auto table = buildBrushPresets();
    EXPECT_EQ(table, expected);
    for (const auto& row : table)
        EXPECT_TRUE(isUsableBrushPreset(row));

    // Giving each value its 1-based position shows that fromValues fills the fields in that order.
    const BrushPreset preset = BrushPreset::fromValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const float fields[] = {preset.lines,  preset.steps, preset.reach, preset.size,    preset.pulseDepth,
                            preset.pulseRate, preset.aspect, preset.noDabs, preset.span, preset.opacity,
                            preset.maxOpacity};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(fields[i], float(i + 1)) << "field " << i;
    // Fields left unset, such as noDabs, must default to 0 for this preset to equal the
    // Calligraphic row.
    BrushPreset calligraphic;
    calligraphic.lines = 2;
    calligraphic.steps = 50;
    calligraphic.reach = 1;
    calligraphic.size = 1.0f;
    calligraphic.pulseDepth = 0.6f;
    calligraphic.pulseRate = 0.15f;
    calligraphic.aspect = 2;
    calligraphic.span = 10;
    calligraphic.opacity = 40;
    calligraphic.maxOpacity = 40;
    EXPECT_EQ(calligraphic.toValues(), expected[BRUSH_CALLIGRAPHIC]);
    // A row of the wrong length yields all-zero fields rather than a partial fill.
    EXPECT_EQ(BrushPreset::fromValues({1, 2, 3}).toValues(), std::vector<float>(11, 0.0f));

    EXPECT_EQ(brushTypeName(BRUSH_NORMAL), "Normal Brush");
    EXPECT_EQ(brushTypeName(BRUSH_HAIRY), "Hairy Brush");
    EXPECT_EQ(brushTypeName(BRUSH_DASHED), "Dashed Brush");
    EXPECT_EQ(brushTypeName(BRUSH_DOTTED), "Dotted Brush");
    EXPECT_EQ(brushTypeName(BRUSH_CALLIGRAPHIC), "Calligraphic Brush");
    // Any index outside the five named types, including the spare row 5, has an empty name.
    EXPECT_EQ(brushTypeName(5), "");
    EXPECT_EQ(brushTypeName(-1), "");
}

// Rows from the state file that would divide by zero, run past the stroke history, stall
// the frame or overflow a whole-number conversion are refused.
TEST(BrushPresets, RowsThatCannotBeDrawnWithAreRefused)
{
    const std::vector<float> normal = buildBrushPresets()[BRUSH_NORMAL];
    // Copies the Normal row with one value swapped, so each case tests a single field.
    const auto with = [&](int index, float value) {
        std::vector<float> row = normal;
        row[std::size_t(index)] = value;
        return row;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Refused rows: lines below 1 (0.9 included), above 100, huge or NaN; steps huge or negative;
    // aspect 0; a negative span; opacities or noDabs out of range; an infinite size; a NaN reach;
    // and any row not exactly eleven long.
    const std::vector<float> refused[] = {
        with(0, 0), with(0, 0.9f), with(0, -3), with(0, 101), with(0, 1e9f), with(0, nan),
        with(1, 1e9f), with(1, -1),
        with(6, 0),
        with(8, -0.5f),
        with(9, 1e30f), with(10, -inf), with(7, 1e20f),
        with(3, inf), with(2, nan),
        std::vector<float>(normal.begin(), normal.end() - 1),
        {},
    };
    for (const auto& row : refused)
        EXPECT_FALSE(isUsableBrushPreset(row)) << ::testing::PrintToString(row);
    // The accepted edges are lines from 1 up to 100.5, zero steps, a negative aspect and a zero
    // span.
    for (const auto& row : {with(0, 1), with(0, 100), with(0, 100.5f), with(1, 0), with(6, -2), with(8, 0)})
        EXPECT_TRUE(isUsableBrushPreset(row)) << ::testing::PrintToString(row);
}

TEST(BrushPresets, LoadingKeepsTheRowsItRefuses)
{
    BrushState app;
    // Loading replaces each usable row and keeps the current row wherever the stored one is
    // refused, so the default table is loaded first as the baseline.
    app.loadBrushPresets(buildBrushPresets());
    auto stored = buildBrushPresets();
    stored[BRUSH_NORMAL][3] = 7.5f;      // a usable change
    stored[BRUSH_HAIRY][0] = 500;        // more lines than the history holds
    stored[BRUSH_DASHED][6] = 0;         // dab width size / 0
    app.loadBrushPresets(stored);
    EXPECT_EQ(app.preset(BRUSH_NORMAL).size, 7.5f);
    EXPECT_EQ(app.preset(BRUSH_HAIRY).toValues(), buildBrushPresets()[BRUSH_HAIRY]);
    EXPECT_EQ(app.preset(BRUSH_DASHED).toValues(), buildBrushPresets()[BRUSH_DASHED]);

    // Resetting overwrites the row at the given index. The call with index 6, past the six rows,
    // only checks that it is tolerated.
    app.resetBrushPreset(buildBrushPresets()[BRUSH_NORMAL], BRUSH_NORMAL);
    EXPECT_EQ(app.preset(BRUSH_NORMAL).size, 1.5f);
    app.resetBrushPreset(buildBrushPresets()[BRUSH_NORMAL], 6);  // no such row: nothing
}

TEST(Palette, GradientLoopsThroughThePaletteColours)
{
    BrushState app;
    // The gradient runs 50 entries from each palette colour to the next and wraps from the last
    // colour back to the first, giving 250 entries.
    app.setPalette(kDefaultPalette, false);
    const GradientChannels& gradient = app.gradient();
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(gradientEntry(gradient, 50 * c), kDefaultPalette[std::size_t(c)]) << c;
    // One step before colour 0 again: (201, 204, 0) + 49/50 of the way to (5, 0, 204).
    EXPECT_EQ(gradientEntry(gradient, 249), ofColor(8, 4, 199));
    // Entry 25 is halfway from (5, 0, 204) to (153, 0, 204), so red is 5 + 0.5 x 148 = 79. Entry
    // 249 has red 201 - 0.98 x 196 = 8.92, stored as 8, so channel values are truncated.
    EXPECT_EQ(gradientEntry(gradient, 25), ofColor(79, 0, 204));
    EXPECT_EQ(app.paletteColors(), kDefaultPalette);

    // Equal neighbours give a constant stretch.
    std::vector<ofColor> flat = kDefaultPalette;
    // Entries 50 to 99 lie between colours 1 and 2.
    flat[2] = flat[1];
    app.setPalette(flat, false);
    for (int k = 50; k < 100; ++k)
        EXPECT_EQ(gradientEntry(app.gradient(), k), flat[1]) << k;
}

TEST(Palette, HsbPaletteAndRandomPalette)
{
    BrushState app;
    // Hue, saturation and brightness use a 0-255 scale. Zero saturation gives grey at the
    // brightness value, and zero brightness gives black whatever the hue.
    app.setPaletteFromHsb({{0, 255, 255}, {85, 255, 255}, {170, 255, 255}, {0, 0, 128}, {0, 0, 0}}, false);
    const std::vector<ofColor> colors = app.paletteColors();
    EXPECT_EQ(colors[0], ofColor(255, 0, 0));
    EXPECT_EQ(colors[3], ofColor(128, 128, 128));
    EXPECT_EQ(colors[4], ofColor(0, 0, 0));

    for (int run = 0; run < 20; ++run) {
        // Every random palette must hold five opaque colours with brightness 204 and saturation of
        // at least 0.7 of full, allowing one unit for rounding.
        const std::vector<ofColor> random = randomPaletteColors();
        ASSERT_EQ(random.size(), 5u);
        for (const ofColor& color : random) {
            EXPECT_EQ(int(color.getBrightness()), 204);
            EXPECT_GE(color.getSaturation(), 0.7f * 255 - 1);
            EXPECT_EQ(color.a, 255);
        }
    }
}

TEST(Palette, ColourPositionOfTheChosenOption)
{
    BrushState app;
    app.setPlainOptions(5, 6);
    // Palette index i gives position i x 50 (4 gives 200), the white option gives -1 and the black
    // option gives -2.
    const std::pair<int, double> cases[] = {{0, 0}, {2, 100}, {4, 200}, {5, -1}, {6, -2}};
    for (const auto& [index, position] : cases) {
        app.selectColorIndex(index);
        EXPECT_EQ(app.colorPosition(), position) << index;
    }
    // Black is tested first.
    app.setPlainOptions(3, 3);
    // When one index is both the white and the black option, the result is -2.
    app.selectColorIndex(3);
    EXPECT_EQ(app.colorPosition(), -2);
}

TEST(Palette, ColourOfAStrokeLine)
{
    // Only the red channel is filled, with i mod 256, so a colour's red value shows which entry
    // was read.
    GradientChannels gradient = {};
    for (int i = 0; i < kGradientEntries; ++i)
        gradient[0][i] = i % 256;
    // Position -1 is white and -2 is black; any other negative position, such as -7, is also
    // black.
    EXPECT_EQ(colorAtPosition(-1, 37, gradient, 250), ofColor(255, 255, 255));
    EXPECT_EQ(colorAtPosition(-2, 37, gradient, 250), ofColor(0, 0, 0));
    // For a non-negative position the second argument is added and the sum wraps by the entry
    // count, so 100 + 240 = 340 reads entry 90.
    EXPECT_EQ(colorAtPosition(-7, 37, gradient, 250), ofColor(0, 0, 0));
    // Gradient mode, line 3 of 10 (step 0.5 x 25), phase 2.5, colour 2: 37.5 + 2.5 + 200 + 100.
    EXPECT_EQ(colorAtPosition(100, 3 * 12.5 + 2.5 + 200, gradient, 250).r, (340 % 250));
    // Solid mode: just the colour's own entry.
    EXPECT_EQ(colorAtPosition(150, 0, gradient, 250).r, 150);
}

TEST(StrokeStyle, HeadsCrossFadeWithPointerSpeed)
{
    struct Case
    {
        double speed;
        bool slow;
        int slowAlpha;
        bool fast;
        int fastAlpha;
    };
    // Opacity 20, threshold 12: the slow head alone up to 12, both between 12 and 24,
    // the fast head alone from 24.
    const Case cases[] = {
        {0, true, 20, false, 0},   {12, true, 20, false, 0}, {15, true, 15, true, 5},
        {18, true, 10, true, 10},  {23.9, true, 0, true, 19}, {24, false, 0, true, 20},
        {100, false, 0, true, 20},
    };
    for (const Case& c : cases) {
        // Between the threshold and twice the threshold the alphas move linearly. At speed 15, (15
        // - 12) / 12 = 0.25 of 20 gives fast 5 and slow 15. At 23.9, 19.8 truncates to 19 and 0.2
        // to 0.
        const HeadAlphas alphas = headAlphasForSpeed(20, c.speed, 12);
        EXPECT_EQ(alphas.drawSlowHead, c.slow) << c.speed;
        EXPECT_EQ(alphas.slowHeadAlpha, c.slowAlpha) << c.speed;
        EXPECT_EQ(alphas.drawFastHead, c.fast) << c.speed;
        EXPECT_EQ(alphas.fastHeadAlpha, c.fastAlpha) << c.speed;
    }
}

TEST(StrokeStyle, DabSizePulsesAndQuarterTurns)
{
    // The Dashed brush (depth 1, rate 0.2) shrinks to nothing every 2 pi / 0.2 frames.
    EXPECT_NEAR(pulsedDabSize(1.2, 1.0, 0.2, 0, 1, 1), 0.0, 1e-12);
    EXPECT_NEAR(pulsedDabSize(1.2, 1.0, 0.2, 31, 1, 1), 0.0, 0.01);
    EXPECT_NEAR(pulsedDabSize(1.2, 1.0, 0.2, 16, 1, 1), 1.2 * 2 * 1.1, 0.01);
    // Larger on a larger interface scale and a smaller display scale; never negative.
    EXPECT_NEAR(pulsedDabSize(40, 0.5, 0.1, 0, 1.5, 0.5), 40 * 0.5 * 1.1 * 3, 1e-9);
    // A depth above 1 at the low point gives exactly 0, not a negative size.
    EXPECT_EQ(pulsedDabSize(1, 1.5, 0, 0, 1, 1), 0.0);

    // copies[0] and copies[1] are the two quarter turns about the area's centre and copies[2] is
    // the half turn. (10, 20) lies 40 left of and 30 above the centre (50, 50), so the half turn
    // puts it at (90, 80).
    const auto copies = quarterTurnCopies(ofVec2f(10, 20), 100, 100);
    EXPECT_EQ(copies[0], ofVec2f(80, 10));
    EXPECT_EQ(copies[1], ofVec2f(20, 90));
    EXPECT_EQ(copies[2], ofVec2f(90, 80));
}

TEST(DrawingHelpers, Arithmetic)
{
    // lerp gives 2 + 0.25 x (6 - 2) = 3. randomUpTo is only checked to stay within 0 to 10,
    // inclusive, over 200 draws.
    EXPECT_DOUBLE_EQ(lerp(2, 6, 0.25), 3);
    EXPECT_DOUBLE_EQ(distance(0, 0, 3, 4), 5);
    EXPECT_NEAR(radToDeg(3.14159265358979), 180, 1e-9);
    EXPECT_NEAR(degToRad(90), 1.5707963267948966, 1e-12);
    for (int i = 0; i < 200; ++i) {
        const double r = randomUpTo(10);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 10);
    }
}
