/*
 * Tests the free helpers from qtutils.h with Google Test: prefix and suffix trimming, colour
 * building and comparison, point and rectangle geometry, image fading, masking, inversion and
 * loading, generated pixmaps and icon looks, and widget setup helpers. Each TEST builds its own Qt
 * objects, calls one helper or a small family of them, and checks exact results, often by looping
 * over a table of cases. Qt requires an existing QApplication for the widgets, pixmaps and style
 * calls made here. testenv supplies a home folder that must be writable, since the loading test
 * asserts that its saves succeed. Tests that change the GUI theme hold a ThemeGuard for their
 * whole body.
 */
#include "guithemesmanager.h"
#include "qtutils.h"
#include "spinbox.h"
#include "testenv.h"
#include "themeguard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

// stripPrefixSuffix removes the prefix first and then matches the suffix only in what remains,
// moving the cursor left by each character removed before it. Trace of "$12 px" with cursor 4:
// dropping "$" gives cursor 3, dropping " px" leaves "12". Surrounding spaces are trimmed too: " 7
// px" with cursor 2 ends as "7" with cursor 1. A cursor that sat before the prefix becomes -1 and
// is not clamped.
TEST(StripPrefixSuffix, KeepsTextAndCursorTogether)
{
    // One input text and cursor, with the text and cursor expected after stripping.
    struct Case
    {
        QString prefix;
        QString suffix;
        QString text;
        int cursor;
        QString expectedText;
        int expectedCursor;
    };
    const Case cases[] = {
        {"$", " px", "$12 px", 4, "12", 3},
        {"", " px", " 7 px", 2, "7", 1},
        {"$", "", "12", 2, "12", 2},
        {"$", " px", "$ 5", 3, "5", 1},
        {"$", "", "$5", 0, "5", -1},
        {"ab", "ba", "aba", 3, "a", 1},  // prefix and suffix would share the "b"
        {"ba", "ab", "bab", 3, "b", 1},
        {"$", "$", "$", 1, "", 0},  // the prefix alone
        {"Size: ", " px", "Size: 12 px", 11, "12", 5},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        int cursor = c.cursor;
        stripPrefixSuffix(c.prefix, c.suffix, text, &cursor);
        EXPECT_EQ(text, c.expectedText) << c.text.toStdString();
        EXPECT_EQ(cursor, c.expectedCursor) << c.text.toStdString();
    }
    // A null cursor pointer is accepted, and then only the text changes.
    QString text = "$3";
    stripPrefixSuffix("$", "", text, nullptr);
    EXPECT_EQ(text, "3");
}

TEST(ColorHelpers, BuildersAndGetters)
{
    // The 32-bit value is read from the high byte down as alpha, red, green, blue.
    EXPECT_EQ(colorFromArgb(0x80102030u), QColor(0x10, 0x20, 0x30, 0x80));
    // Each colour byte is divided by alpha and rounded down: 0x40 (64) × 255 / 128 gives 127, 0x20
    // gives 63 and 0x10 gives 31.
    EXPECT_EQ(colorFromPremultipliedArgb(0x80402010u), QColor(127, 63, 31, 128));
    // Zero alpha yields transparent black, so no division by zero takes place.
    EXPECT_EQ(colorFromPremultipliedArgb(0x00402010u), QColor(0, 0, 0, 0));
    // Red 0xff exceeds alpha 0x10, which no premultiplied value can hold, so the result is an
    // invalid QColor.
    EXPECT_FALSE(colorFromPremultipliedArgb(0x10ff0000u).isValid());  // colour above alpha
    // The float arguments come in the order blue, green, red, alpha, so the first 1.0 lands in
    // blue.
    EXPECT_EQ(colorFromBgraF(1.0f, 0.0f, 0.0f, 0.5f).blue(), 255);
    // With alpha 0.5 each channel is divided by 0.5: blue 0.25 becomes 0.5 and red 0.5 becomes
    // 1.0.
    EXPECT_EQ(colorFromPremultipliedBgraF(0.25f, 0.0f, 0.5f, 0.5f), colorFromBgraF(0.5f, 0.0f, 1.0f, 0.5f));
    // Only the low byte of the grey value is used (0x34 of 0x1234), and the result is opaque.
    EXPECT_EQ(colorFromGray(0x1234u), QColor(0x34, 0x34, 0x34, 255));
    EXPECT_EQ(colorToBgra8(QColor(1, 2, 3, 4)), (std::array<std::uint8_t, 4>{3, 2, 1, 4}));
    // The float array keeps the same blue-first order, with blue 255 becoming 1.
    EXPECT_EQ(colorToBgraF(QColor(0, 0, 255, 0)), (std::array<float, 4>{1, 0, 0, 0}));
}

// Alpha is left out of the comparison in every case below, while hue counts even for greys.
TEST(ColorHelpers, EqualityUsesTheModelOfEitherColour)
{
    // The same red as HSV and as RGB, one transparent: equal.
    EXPECT_TRUE(colorsEqual(QColor::fromHsv(0, 255, 255), QColor(255, 0, 0, 0)));
    // A grey given in HSV keeps its hue, so it differs from the same grey in RGB.
    EXPECT_FALSE(colorsEqual(QColor::fromHsv(120, 0, 128), QColor(128, 128, 128)));
    EXPECT_TRUE(colorsEqual(QColor::fromHsl(200, 100, 50), QColor::fromHsl(200, 100, 50, 3)));
    EXPECT_FALSE(colorsEqual(QColor(1, 2, 3), QColor(1, 2, 4)));
    EXPECT_TRUE(colorsEqualF(QColor::fromRgbF(0.5, 0.25, 0.125, 0.1), QColor::fromRgbF(0.5, 0.25, 0.125)));
    EXPECT_FALSE(colorsEqualF(QColor::fromHsvF(0.5, 0.5, 0.5), QColor::fromHsvF(0.5, 0.5, 0.51)));
}

// Points are clamped to the rectangle's inclusive edges, so 500 becomes 99, the right() of a
// 100-wide square. Fractional points inside (98.5) are kept, and 100.5 drops to 99, not 100.
TEST(Geometry, PointsAndRectangles)
{
    const QRect square(QPoint(0, 0), QPoint(99, 99));
    EXPECT_EQ(clampPoint(QPoint(-5, 500), square), QPoint(0, 99));
    EXPECT_EQ(clampPoint(QPoint(50, 60), square), QPoint(50, 60));
    EXPECT_EQ(clampPointF(QPointF(100.5, -1), square), QPointF(99, 0));
    EXPECT_EQ(clampPointF(QPointF(98.5, 99), square), QPointF(98.5, 99));

    // A right edge left of the left edge gives a null rectangle, while rectFromCornersRaw keeps
    // the inverted corners as given.
    EXPECT_TRUE(rectFromCorners(10, 10, 5, 20).isNull());
    // Corners are inclusive: 10..20 spans 11 pixels and 10..30 spans 21.
    EXPECT_EQ(rectFromCorners(10, 10, 20, 30), QRect(10, 10, 11, 21));
    EXPECT_EQ(rectFromCornersRaw(10, 10, 5, 20), QRect(QPoint(10, 10), QPoint(5, 20)));
    // Float corners are exclusive, so 1..4 is 3 wide; inverted float corners give an empty
    // rectangle at the origin.
    EXPECT_EQ(rectFFromCorners(1, 2, 4, 8), QRectF(1, 2, 3, 6));
    EXPECT_EQ(rectFFromCorners(4, 2, 1, 8), QRectF(0, 0, 0, 0));
    // The arguments are x, y, width, height: right is 1 + 3 = 4 and bottom is 2 + 4 = 6.
    const FloatRect floatRect = floatRectFromGeometry(1, 2, 3, 4);
    EXPECT_EQ(std::vector<float>({floatRect.left, floatRect.top, floatRect.right, floatRect.bottom}),
              std::vector<float>({1, 2, 4, 6}));
    // The area spans 0.5..2.5. The enclosing rectangle floors the start to 0 and ceils the end to
    // 3, and the enclosed one ceils the start to 1 and floors the end to 2; both use these as
    // inclusive corners.
    EXPECT_EQ(enclosingRect(0.5, 0.5, 2, 2), QRect(QPoint(0, 0), QPoint(3, 3)));
    EXPECT_EQ(enclosedRect(0.5, 0.5, 2, 2), QRect(QPoint(1, 1), QPoint(2, 2)));
    EXPECT_EQ(floatPair(0.5, 2), std::make_pair(0.5f, 2.0f));
    EXPECT_EQ(intPair(3, 4), std::make_pair(3, 4));
    EXPECT_EQ(doublePair(0.5f, 2), std::make_pair(0.5, 2.0));
}

// The source alpha 200 is scaled by the 0.5 factor to 100 in the output.
TEST(ImageHelpers, FadeToGrayWorksOnAnyTarget)
{
    QImage source(3, 2, QImage::Format_ARGB32);
    source.fill(qRgba(30, 60, 90, 200));

    // A target too small for the source, and of 8 bits, is replaced.
    QImage target(1, 1, QImage::Format_Grayscale8);
    // The target is reallocated at the 3 × 2 source size instead of being written past its one
    // pixel.
    ASSERT_TRUE(fadeToGray(source, target, 0.5f, false));
    ASSERT_EQ(target.size(), source.size());
    EXPECT_EQ(target.pixel(2, 1), qRgba(15, 15, 15, 100));

    // The last flag changes the grey level produced (15 against 78) but not the scaled alpha.
    ASSERT_TRUE(fadeToGray(source, target, 0.5f, true));
    EXPECT_EQ(target.pixel(0, 0), qRgba(78, 78, 78, 100));

    // A source of another depth is read as 32-bit colour.
    QImage gray(2, 2, QImage::Format_Grayscale8);
    gray.fill(100);
    QImage out;
    ASSERT_TRUE(fadeToGray(gray, out, 1.0f, false));
    EXPECT_EQ(out.pixel(1, 1), qRgba(100, 100, 100, 255));
    // A null source makes the call return false.
    EXPECT_FALSE(fadeToGray(QImage(), out, 1.0f, false));
}

// A mask pixel (mx, my) lines up with image pixel (mx − dx, my − dy), and only mask pixels above
// the threshold take part. Only pixel (3, 0) of the image is transparent, so a check fails exactly
// when it covers that pixel together with an opaque one.
TEST(ImageHelpers, UniformAlphaLooksOnlyInsideTheMask)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    image.setPixel(3, 0, qRgba(0, 0, 0, 0));
    EXPECT_FALSE(hasUniformAlpha(image, nullptr, 0, 0, 0));

    QImage mask(2, 2, QImage::Format_Alpha8);
    mask.fill(255);
    EXPECT_TRUE(hasUniformAlpha(image, &mask, 0, 0, 0));    // only x, y < 2
    EXPECT_FALSE(hasUniformAlpha(image, &mask, -2, 0, 0));  // x 2 and 3 of rows 0 and 1
    EXPECT_TRUE(hasUniformAlpha(image, &mask, -2, 0, 255)); // nothing above the threshold
    EXPECT_TRUE(hasUniformAlpha(image, &mask, 50, 50, 0));  // the mask lies beside the image
    EXPECT_TRUE(hasUniformAlpha(QImage(), &mask, 0, 0, 0));

    // An ARGB32 mask is accepted as well as Alpha8; at offset −3 the 8-wide mask reaches only
    // image column 3.
    QImage wideMask(8, 1, QImage::Format_ARGB32);
    wideMask.fill(qRgba(0, 0, 0, 255));
    EXPECT_FALSE(hasUniformAlpha(image, &wideMask, -2, 0, 0));  // (2, 0) and (3, 0)
    EXPECT_TRUE(hasUniformAlpha(image, &wideMask, -3, 0, 0));   // (3, 0) alone
}

TEST(ImageHelpers, MasksAndInversion)
{
    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.setPixel(0, 0, qRgb(30, 60, 90));
    opaque.setPixel(1, 0, qRgb(255, 255, 255));
    QImage mask;
    // With every pixel opaque the mask is built from the grey levels, and white gives 255.
    ASSERT_TRUE(alphaOrGrayMask(opaque, mask, false));  // uniform alpha: grey levels
    EXPECT_EQ(mask.format(), QImage::Format_Alpha8);
    EXPECT_EQ(mask.constScanLine(0)[0], 60);
    EXPECT_EQ(mask.constScanLine(0)[1], 255);

    QImage translucent(1, 2, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(0, 0, 0, 55));
    translucent.setPixel(0, 1, qRgba(0, 0, 0, 255));
    // Once alpha varies the mask holds 255 minus alpha: alpha 55 gives 200 and alpha 255 gives 0.
    ASSERT_TRUE(alphaOrGrayMask(translucent, mask, false));
    EXPECT_EQ(mask.constScanLine(0)[0], 200);
    EXPECT_EQ(mask.constScanLine(1)[0], 0);
    EXPECT_FALSE(alphaOrGrayMask(QImage(), mask, false));

    QImage target;
    // An empty target is created as ARGB32 filled with the colour and takes the mask as its alpha.
    applyAlphaMask(mask, target, false, QColor(10, 20, 30));
    ASSERT_EQ(target.format(), QImage::Format_ARGB32);
    EXPECT_EQ(target.pixel(0, 0), qRgba(10, 20, 30, 200));
    target.setPixel(0, 1, qRgba(1, 2, 3, 4));
    // An existing target keeps each pixel's colour and gets only its alpha replaced: (1, 2, 3)
    // stays, and alpha becomes the mask's 0.
    applyAlphaMask(mask, target, false, QColor(10, 20, 30));
    EXPECT_EQ(target.pixel(0, 1), qRgba(1, 2, 3, 0));

    QImage gray(3, 1, QImage::Format_Grayscale8);
    gray.fill(10);
    // Every byte becomes 255 minus itself: 10 becomes 245.
    invertBytes(gray);
    EXPECT_EQ(gray.constScanLine(0)[2], 245);
    // One bit per pixel: far fewer bytes than pixels in a line.
    QImage mono(40, 2, QImage::Format_Mono);
    mono.fill(0);
    invertBytes(mono);
    EXPECT_EQ(mono.constScanLine(1)[0], 0xff);
}

TEST(ImageHelpers, LoadImageIntoThrowsReadableErrors)
{
    const QString folder = testenv::homePath();
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/good.png"));
    QImage loaded;
    loadImageInto(loaded, folder + "/good.png", false);
    EXPECT_EQ(loaded.size(), QSize(5, 4));
    EXPECT_EQ(loaded.pixelColor(4, 3), QColor(Qt::red));

    ASSERT_TRUE(testenv::writeFile(folder + "/text.png", "no image here"));
    try {
        // A file that is not an image throws std::runtime_error with the short text "Invalid
        // image".
        loadImageInto(loaded, folder + "/text.png", false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid image");
    }

    // A picture of noise, cut in the middle of its pixel data.
    QImage noise(64, 64, QImage::Format_RGB32);
    // The varied pattern keeps the PNG from compressing to a few bytes, so that halving the file
    // cuts into the pixel data.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y * 13) % 256, (x + y * 7) % 256));
    }
    ASSERT_TRUE(noise.save(folder + "/noise.png"));
    const QByteArray png = testenv::readFile(folder + "/noise.png");
    ASSERT_TRUE(testenv::writeFile(folder + "/cut.png", png.left(png.size() / 2)));
    // The target already holds a 64 × 64 image, so the throw has to happen even when there is
    // something to overwrite.
    QImage other(64, 64, QImage::Format_RGB32);
    try {
        loadImageInto(other, folder + "/cut.png", false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // A truncated file gives a longer message naming the path, followed by the reader's own
        // error text.
        EXPECT_TRUE(QString(e.what()).startsWith("Unable to load the image '" + folder + "/cut.png'.\n\nError: "))
            << e.what();
    }
}

TEST(Pixmaps, TextAndQuestionIcon)
{
    // The 40 × 20 pixmap has a transparent background, and the glyph drawn in the given colour
    // supplies at least one opaque red pixel.
    const QPixmap text = textPixmap(40, 20, Qt::AlignCenter, "M", QColor(255, 0, 0));
    const QImage image = text.toImage();
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    bool red = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red = red || (qAlpha(image.pixel(x, y)) == 255 && qRed(image.pixel(x, y)) == 255);
    }
    EXPECT_TRUE(red);

    // The style may supply no question icon, so the checks run only when a pixmap comes back.
    const QPixmap question = questionIconPixmap(nullptr);
    if (!question.isNull()) {
        const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        EXPECT_LE(question.width(), size);  // never scaled up
        EXPECT_GT(question.width(), 0);
    }
}

TEST(IconLooks, GeneratesDisabledAndSelectedLooks)
{
    QIcon none;
    // An empty icon makes the call return false, and the icon stays null.
    EXPECT_FALSE(generateIconLooks(none, true, true, false));
    EXPECT_TRUE(none.isNull());

    QPixmap small(16, 16);
    small.fill(QColor(200, 0, 0));
    QPixmap large(32, 32);
    large.fill(QColor(0, 0, 200));
    QIcon icon;
    icon.addPixmap(small);
    icon.addPixmap(large);
    ASSERT_TRUE(generateIconLooks(icon, true, true, true));

    // From the largest pixmap, inverted: blue 200 becomes (255, 255, 55).
    EXPECT_EQ(icon.pixmap(QSize(32, 32), QIcon::Normal).toImage().pixelColor(5, 5), QColor(255, 255, 55));
    // Disabled: grey (255 + 255 + 55) / 3 = 188, lightened by a quarter of the way to
    // white (204), then times 0.75 twice for colour and once for alpha.
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    const QRgb pixel = disabled.pixel(5, 5);
    // The disabled alpha is 255 × 0.75 = 191; unpremultiplying removes one factor of 0.75, so the
    // grey reads 204 × 0.75 = 153, within 1.
    EXPECT_EQ(qAlpha(pixel), 191);
    EXPECT_NEAR(qGray(qUnpremultiply(pixel)), 153, 1);
}

// updateGeneratedButtonIcon records on the button whether an icon was generated and for which
// theme, and returns true only when it builds a new icon. With the theme check off it just notes
// the current theme; with it on it rebuilds when the recorded theme differs. Under the classic
// theme black stays black, and under the light one it is inverted to white.
TEST(IconLooks, ButtonIconsFollowTheTheme)
{
    const ThemeGuard restoreTheme;
    QPushButton button;
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0, 0, 0));
    button.setIcon(QIcon(pixmap));

    EXPECT_TRUE(updateGeneratedButtonIcon(&button, false));
    EXPECT_TRUE(button.property("icon_generated").toBool());
    EXPECT_EQ(button.property("gui_theme").toInt(), GUIThemesManager::CLASSIC);
    EXPECT_FALSE(updateGeneratedButtonIcon(&button, false));  // already generated
    EXPECT_FALSE(updateGeneratedButtonIcon(&button, true));   // and for this theme
    EXPECT_EQ(button.icon().pixmap(16).toImage().pixelColor(2, 2), QColor(0, 0, 0));

    GUIThemesManager::Instance().SetTheme(GUIThemesManager::LIGHT, false);
    EXPECT_FALSE(updateGeneratedButtonIcon(&button, false));  // no theme check: only noted
    EXPECT_EQ(button.property("gui_theme").toInt(), GUIThemesManager::LIGHT);
    // Writing back CLASSIC makes the record disagree with the LIGHT theme now in force, which is
    // what forces the regeneration.
    button.setProperty("gui_theme", GUIThemesManager::CLASSIC);
    EXPECT_TRUE(updateGeneratedButtonIcon(&button, true));  // regenerated, inverted
    EXPECT_EQ(button.icon().pixmap(16).toImage().pixelColor(2, 2), QColor(255, 255, 255));
}

TEST(WidgetHelpers, RangeSetters)
{
    QSlider slider;
    // The value 25 is clamped to the new maximum of 20.
    setSliderRange(&slider, 10, 20, 25);
    EXPECT_EQ(slider.minimum(), 10);
    EXPECT_EQ(slider.maximum(), 20);
    EXPECT_EQ(slider.value(), 20);

    Spinbox spinbox(nullptr, SpinboxDragMode::STEPS);
    QSignalSpy spinboxChanges(&spinbox, SIGNAL(valueChanged(int)));
    // On an integer box the float limits and value are truncated: 0.9 becomes 0, 50.7 becomes 50
    // and 12.9 becomes 12.
    setSpinboxRange(&spinbox, 0.9f, 50.7f, 12.9f, 1);
    EXPECT_EQ(spinbox.minimum(), 0);
    EXPECT_EQ(spinbox.maximum(), 50);
    EXPECT_EQ(spinbox.value(), 12);
    EXPECT_EQ(spinboxChanges.count(), 0);  // signals blocked

    DoubleSpinbox box(nullptr, SpinboxDragMode::STEPS);
    // A step of 0.01 sets two decimals and a single step of 0.02, and the value 1.234 is shown as
    // 1.23.
    setSpinboxRange(&box, 0, 2, 1.234f, 0.01f);
    EXPECT_EQ(box.decimals(), 2);
    EXPECT_NEAR(box.singleStep(), 0.02, 1e-7);
    EXPECT_NEAR(box.value(), 1.23, 1e-6);
    setSpinboxRange(&box, 0, 2, 1.26f, 0.05f);  // snaps to 1.25, within a step of 1.23
    EXPECT_NEAR(box.value(), 1.23, 1e-6);
    // 1.41 snaps to 1.40, which is more than a step away from 1.23, so the new value is taken.
    setSpinboxRange(&box, 0, 2, 1.41f, 0.05f);
    EXPECT_NEAR(box.value(), 1.4, 1e-6);
    setSpinboxRange(&box, 0, 2, 0.5f, 0.0f);  // a step of 0 sets the value as it is
    EXPECT_NEAR(box.value(), 0.5, 1e-6);
    EXPECT_EQ(box.decimals(), 2);

    QLabel other;
    // Any widget other than the spin box types passes through without effect.
    setSpinboxRange(&other, 0, 1, 1, 1);  // anything else is left alone
}

TEST(WidgetHelpers, TableColumnsAndLayouts)
{
    QStandardItemModel model(2, 3);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.horizontalHeader()->resizeSection(0, 50);
    view.horizontalHeader()->resizeSection(2, 70);
    // Column 1 takes whatever width the other sections leave: the contents width minus 50 and 70.
    stretchTableColumn(&view, 1);
    EXPECT_EQ(view.horizontalHeader()->sectionSize(1), view.contentsRect().width() - 120);

    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* first = new QLabel("a");
    auto* second = new QLabel("b");
    layout->addWidget(first);
    layout->addStretch();
    layout->addWidget(second);
    parent.show();
    // The widgets are hidden, and the stretch item between them is skipped.
    hideLayoutWidgets(layout);
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
}

TEST(ScreenColor, OffTheDesktopIsInvalid)
{
    EXPECT_FALSE(screenColorAt(QPoint(-100000, -100000)).isValid());
    // This assumes a primary screen exists; the call only has to return without failing.
    const QPoint inside = QGuiApplication::primaryScreen()->geometry().center();
    screenColorAt(inside);  // whatever the platform shows there
}
