// The embedded icons and images: every path that the program loads exists in the compiled
// resources and is an image of the kind its user needs (white glyphs on transparency for
// tinting, a colour wheel that agrees with the colour picker's mapping, and so on).

#include <gtest/gtest.h>

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Kind {
    Glyph,            // white glyph on transparency, tinted when drawn
    ButtonBackground, // translucent round backdrop
    Sprite,           // white disc on transparency
    Wheel,            // the colour picker's hue/saturation wheel
    Track,            // the colour picker's brightness track
    Screen,           // opaque full-window screen
    Logo,             // square picture on transparency
};

struct Resource
{
    const char* path;
    Kind kind;
};

const std::vector<Resource>& programResources()
{
    static const std::vector<Resource> resources = {
        {":/icons/arrow-down.png", Kind::Glyph},
        {":/icons/brush-dashed.png", Kind::Glyph},
        {":/icons/brush-dotted.png", Kind::Glyph},
        {":/icons/brush-line-double.png", Kind::Glyph},
        {":/icons/brush-line-wave.png", Kind::Glyph},
        {":/icons/brush-line.png", Kind::Glyph},
        {":/icons/brush-reset-2.png", Kind::Glyph},
        {":/icons/brush-settings.png", Kind::Glyph},
        {":/icons/clear.png", Kind::Glyph},
        {":/icons/color-gradient.png", Kind::Glyph},
        {":/icons/color-solid.png", Kind::Glyph},
        {":/icons/colorpick.png", Kind::Glyph},
        {":/icons/delete-2.png", Kind::Glyph},
        {":/icons/duplicate.png", Kind::Glyph},
        {":/icons/export-image.png", Kind::Glyph},
        {":/icons/gallery-2.png", Kind::Glyph},
        {":/icons/gallery-exit.png", Kind::Glyph},
        {":/icons/gallery-new.png", Kind::Glyph},
        {":/icons/gallery-window.png", Kind::Glyph},
        {":/icons/glow.png", Kind::Glyph},
        {":/icons/help.png", Kind::Glyph},
        {":/icons/info.png", Kind::Glyph},
        {":/icons/mode-circle.png", Kind::Glyph},
        {":/icons/mode-hexa-full.png", Kind::Glyph},
        {":/icons/mode-square-full.png", Kind::Glyph},
        {":/icons/mode-square.png", Kind::Glyph},
        {":/icons/overflow.png", Kind::Glyph},
        {":/icons/pause.png", Kind::Glyph},
        {":/icons/play.png", Kind::Glyph},
        {":/icons/icon-bg-iPad.png", Kind::ButtonBackground},
        {":/images/circle.png", Kind::Sprite},
        {":/images/hsvCircle.png", Kind::Wheel},
        {":/images/valueSlider.png", Kind::Track},
        {":/images/splashScreen_iPhone.png", Kind::Screen},
        {":/images/helpScreen_desktop.png", Kind::Screen},
        {":/images/creditsScreen_desktop.png", Kind::Screen},
        {":/images/mirovane_logo.png", Kind::Logo},
    };
    return resources;
}

QColor pixelAt(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

// The smallest angle between two hues, in degrees.
double hueDistance(double a, double b)
{
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return std::min(d, 360.0 - d);
}

void expectSquareWithAlpha(const QImage& image, int minimumSide)
{
    EXPECT_EQ(image.width(), image.height());
    EXPECT_GE(image.width(), minimumSide);
    EXPECT_TRUE(image.hasAlphaChannel());
}

void expectTransparentCorners(const QImage& image)
{
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(right, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, bottom).alpha(), 0);
    EXPECT_EQ(image.pixelColor(right, bottom).alpha(), 0);
}

void checkGlyph(const QImage& image)
{
    expectSquareWithAlpha(image, 128);
    // Tinting multiplies the icon's colour, so every visible pixel must be white; the glyph
    // covers a real part of the square, not nothing and not all of it.
    int covered = 0;
    int notWhite = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() < 32)
                continue;
            ++covered;
            if (colour.red() < 250 || colour.green() < 250 || colour.blue() < 250)
                ++notWhite;
        }
    }
    const double coverage = double(covered) / (image.width() * image.height());
    EXPECT_EQ(notWhite, 0);
    EXPECT_GT(coverage, 0.02);
    EXPECT_LT(coverage, 0.7);
    expectTransparentCorners(image);
}

void checkButtonBackground(const QImage& image)
{
    expectSquareWithAlpha(image, 128);
    // Dark and see-through in the middle, so white icons stay readable on any background.
    const QColor centre = pixelAt(image, image.width() / 2.0, image.height() / 2.0);
    EXPECT_GT(centre.alpha(), 64);
    EXPECT_LT(centre.alpha(), 255);
    EXPECT_LT(centre.value(), 128);
    expectTransparentCorners(image);
}

void checkSprite(const QImage& image)
{
    expectSquareWithAlpha(image, 128);
    EXPECT_EQ(pixelAt(image, image.width() / 2.0, image.height() / 2.0), QColor(Qt::white));
    // The disc touches the middle of each edge.
    EXPECT_GT(pixelAt(image, image.width() / 2.0, 0).alpha(), 128);
    EXPECT_GT(pixelAt(image, 0, image.height() / 2.0).alpha(), 128);
    expectTransparentCorners(image);
}

void checkWheel(const QImage& image)
{
    expectSquareWithAlpha(image, 460);
    expectTransparentCorners(image);
    // The colour picker puts hue 0 straight above the centre, lets hue grow clockwise, and
    // reaches full saturation at its handle limit, 209/230 of the wheel radius.
    const double radius = image.width() / 2.0;
    const double fullSaturation = radius * 209.0 / 230.0;
    const auto at = [&](double hueDegrees, double distance) {
        const double a = hueDegrees * M_PI / 180.0;
        return pixelAt(image, radius + std::sin(a) * distance, radius - std::cos(a) * distance);
    };
    for (double hue : {0.0, 90.0, 180.0, 270.0, 330.0}) {
        SCOPED_TRACE(hue);
        const QColor rim = at(hue, radius * 0.96);
        EXPECT_EQ(rim.alpha(), 255);
        EXPECT_LT(hueDistance(rim.hsvHueF() * 360.0, hue), 2.0);
        EXPECT_NEAR(rim.hsvSaturationF(), 1.0, 0.01);
        EXPECT_NEAR(rim.valueF(), 1.0, 0.01);
        EXPECT_NEAR(at(hue, fullSaturation / 2).hsvSaturationF(), 0.5, 0.02);
    }
    EXPECT_LT(at(0, 0).hsvSaturationF(), 0.02);
}

void checkTrack(const QImage& image)
{
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_GT(image.width(), 4 * image.height());
    // Black at the knob's left stop, white at its right stop (half a height from each end),
    // growing steadily in between.
    const double y = image.height() / 2.0;
    const double left = image.height() / 2.0;
    const double right = image.width() - image.height() / 2.0;
    EXPECT_LE(pixelAt(image, left, y).value(), 3);
    EXPECT_GE(pixelAt(image, right - 1, y).value(), 252);
    EXPECT_NEAR(pixelAt(image, (left + right) / 2, y).value(), 128, 3);
    int previous = -1;
    for (double x = left; x < right; x += 10) {
        const QColor colour = pixelAt(image, x, y);
        EXPECT_EQ(colour.alpha(), 255);
        EXPECT_GE(colour.value(), previous);
        previous = colour.value();
    }
    expectTransparentCorners(image);
}

void checkScreen(const QImage& image)
{
    EXPECT_GE(image.width(), 1280);
    EXPECT_GT(image.width(), image.height());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255);
    // Something is drawn on the backdrop.
    const QRgb backdrop = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            drawn += image.pixel(x, y) != backdrop;
    EXPECT_GT(drawn, image.width() * image.height() / 16 / 100);
}

void checkLogo(const QImage& image)
{
    expectSquareWithAlpha(image, 256);
    EXPECT_GT(pixelAt(image, image.width() / 2.0, image.height() / 2.0).alpha(), 200);
    expectTransparentCorners(image);
}

void checkImage(Kind kind, const QImage& image)
{
    switch (kind) {
    case Kind::Glyph: return checkGlyph(image);
    case Kind::ButtonBackground: return checkButtonBackground(image);
    case Kind::Sprite: return checkSprite(image);
    case Kind::Wheel: return checkWheel(image);
    case Kind::Track: return checkTrack(image);
    case Kind::Screen: return checkScreen(image);
    case Kind::Logo: return checkLogo(image);
    }
}

} // namespace

TEST(EmbeddedResources, EveryImageOfTheProgramLoadsAsItsKind)
{
    QSet<QString> expected;
    for (const Resource& resource : programResources()) {
        SCOPED_TRACE(resource.path);
        expected.insert(resource.path);
        const QImage image(resource.path);
        ASSERT_FALSE(image.isNull()) << "missing or unreadable";
        checkImage(resource.kind, image);
    }

    // Nothing else is embedded under the program's folders: a misspelt or forgotten file
    // shows up here.
    QSet<QString> embedded;
    for (const QString& folder : {QString(":/icons"), QString(":/images")}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            embedded.insert(it.next());
    }
    EXPECT_EQ(embedded, expected);
}
