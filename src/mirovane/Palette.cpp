/*
 * Builds the looping stroke gradient from the five palette colours, makes random palettes of
 * neighbouring hues, and looks up a stroke colour by position. buildGradient writes the
 * wrap-around entry into the caller's palette before interpolating, so the last 50 steps run from
 * colour 4 back to colour 0 and the table loops.
 */
#include "Palette.h"

#include "DrawingHelpers.h"

void buildGradient(PaletteChannels& palette, GradientChannels& gradient)
{
    for (auto& channel : palette)
        channel[kPaletteColors] = channel[0];
    for (int c = 0; c < kPaletteColors; ++c) {
        for (int k = 0; k < kGradientStepsPerColor; ++k) {
            // For example, from 100 to 200 at k = 25, t is 0.5 and the entry is 150; int()
            // truncates toward zero.
            const double t = double(k) / kGradientStepsPerColor;
            for (int ch = 0; ch < 3; ++ch) {
                const int from = palette[ch][c];
                const int to = palette[ch][c + 1];
                gradient[ch][kGradientStepsPerColor * c + k] = int(from + (to - from) * t);
            }
        }
    }
}

std::vector<ofColor> randomPaletteColors()
{
    std::vector<ofColor> colors;
    const double firstHue = randomUpTo(1.0);
    for (int i = 0; i < kPaletteColors; ++i) {
        const double hue = firstHue + 0.12 * i;
        const double saturation = (0.7 + randomUpTo(0.3)) * 255.0;
        // The hue advances 0.12 per colour and wraps through % 255: firstHue 0.9 for the third
        // colour gives int(290.7) = 290 → 35.
        const int hueByte = int(255.0 * hue) % 255;
        colors.push_back(ofColor::fromHsb(float(hueByte), float(saturation), 204.0f, 255.0f));
    }
    return colors;
}

ofColor colorAtPosition(double colorPosition, double gradientOffset, const GradientChannels& gradient,
                        int gradientLength)
{
    if (colorPosition == kWhiteColorPosition)
        return ofColor(255, 255, 255);
    if (colorPosition < 0)
        return ofColor(0, 0, 0);
    // For example, offset 240 plus position 20 gives index 260 % 250 = 10.
    const int index = int(gradientOffset + colorPosition) % gradientLength;
    return ofColor(float(gradient[0][index]), float(gradient[1][index]), float(gradient[2][index]));
}
