#pragma once

// Helpers for Qt widgets, colours, simple geometry and images: range setters for sliders
// and spin boxes, colour builders from packed or floating-point channels, colour
// equality, rectangle and point helpers, pixmaps from text or a standard icon, image
// masks and fades, the colour of a screen pixel, and the generated disabled and selected
// looks of an icon for the current theme.

#include "textutils.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

class QAbstractButton;
class QAbstractSlider;
class QIcon;
class QLayout;
class QObject;
class QTableView;
class QWidget;

// Widgets --------------------------------------------------------------------------------

// Minimum, maximum, then value, in this order.
void setSliderRange(QAbstractSlider* slider, int minimum, int maximum, int value);

// Sets the range and value of a Spinbox or DoubleSpinbox with its signals blocked; any
// other object is left unchanged. A Spinbox takes the numbers truncated to int. A
// DoubleSpinbox shows as many decimals as `step` needs (0.01: 2), steps by a hundredth of
// the range, and takes the value snapped to multiples of `step` only when that moves it
// by at least `step`.
void setSpinboxRange(QObject* box, float minimum, float maximum, float value, float step);

// Resizes the column to the view's width less the other columns and a visible vertical
// scroll bar.
void stretchTableColumn(QTableView* view, int column);

// Hides the widget of every item of the layout, last item first.
void hideLayoutWidgets(QLayout* layout);

// Removes the prefix and the suffix from the text (letter case counts) and trims it,
// moving the cursor with the text: prefix "$", suffix " px", text "$12 px" with the
// cursor at 4 leave "12" with the cursor at 3. The suffix is looked for after the prefix,
// so that the two never share characters of the text.
void stripPrefixSuffix(const QString& prefix, const QString& suffix, QString& text, int* cursor);

// Colours --------------------------------------------------------------------------------

// 0xAARRGGBB.
QColor colorFromArgb(uint argb);
// 0xAARRGGBB with the colour premultiplied by alpha; colour bytes above alpha give an
// invalid colour.
QColor colorFromPremultipliedArgb(uint argb);
QColor colorFromBgraF(float blue, float green, float red, float alpha);
QColor colorFromPremultipliedBgraF(float blue, float green, float red, float alpha);
// Opaque grey of the value's low byte.
QColor colorFromGray(uint value);
// Blue, green, red, alpha.
std::array<float, 4> colorToBgraF(const QColor& color);
std::array<std::uint8_t, 4> colorToBgra8(const QColor& color);

// Equal colour channels in the model either colour is specified in (HSL, then HSV,
// otherwise RGB); alpha is not compared.
bool colorsEqual(const QColor& a, const QColor& b);
// The same on the floating-point channels, compared exactly.
bool colorsEqualF(const QColor& a, const QColor& b);

// The colour of the screen pixel at the desktop point; invalid when no screen holds it.
QColor screenColorAt(const QPoint& point);

// Pairs, points and rectangles -----------------------------------------------------------

std::pair<float, float> floatPair(double a, double b);
std::pair<int, int> intPair(int a, int b);
std::pair<double, double> doublePair(float a, float b);

// The point moved into the rectangle: x below left becomes left, x at or beyond right
// becomes right; the same for y.
QPointF clampPointF(QPointF point, const QRect& rect);
QPoint clampPoint(QPoint point, const QRect& rect);

// The rectangle with these corners; a null QRect when right < left or bottom < top.
QRect rectFromCorners(int left, int top, int right, int bottom);
// The rectangle with these corners; an all-zero QRectF when left > right or top > bottom.
QRectF rectFFromCorners(float left, float top, float right, float bottom);
// The rectangle with exactly these corners, without any check.
QRect rectFromCornersRaw(int left, int top, int right, int bottom);
FloatRect floatRectFromGeometry(double x, double y, double width, double height);
// The smallest whole-pixel rectangle around the geometry, and the largest inside it.
QRect enclosingRect(double x, double y, double width, double height);
QRect enclosedRect(double x, double y, double width, double height);

// Pixmaps and images ---------------------------------------------------------------------

// The style's question icon at the message-box icon size; empty when the style has none.
QPixmap questionIconPixmap(QWidget* widget);
// A transparent pixmap with the text drawn in the colour, aligned by `flags`.
QPixmap textPixmap(int width, int height, int flags, const QString& text, const QColor& color);

// Reads the image file (format taken from the content) into `image`, reusing its memory
// when size and format already match. Throws std::runtime_error with a translated message
// for a file that is no image or cannot be read, std::bad_alloc when memory runs out.
void loadImageInto(QImage& image, const QString& path, bool autoTransform);

// Writes a grey, faded copy of the source into `target`: grey = (red + green + blue) / 3,
// pulled toward white when `lighten`, then scaled by `factor`, and alpha scaled by
// `factor`. A target of another size or not of 32 bits per pixel is replaced by a new
// ARGB32 image. False for a null source.
bool fadeToGray(const QImage& source, QImage& target, float factor, bool lighten);
// Sets the alpha of each target pixel from the 8-bit mask (a mask of another depth gives
// its alpha channel), and the colour to `color` when `useColor`. A null target, or one of another size or format than ARGB32, is replaced by
// a new ARGB32 image of the mask's size, which takes `color`.
void applyAlphaMask(const QImage& mask, QImage& target, bool useColor, const QColor& color);
// Makes an 8-bit mask of the source: its grey level when `fromGray` or when its alpha is
// uniform, otherwise 255 - alpha. An Alpha8 source is copied. False for a null source.
bool alphaOrGrayMask(const QImage& source, QImage& mask, bool fromGray);
// Whether every considered pixel has the same alpha. With a mask, a pixel (x, y) is
// considered only when the mask byte at (maskX + x, maskY + y) lies inside the mask and
// is above `threshold`. True for a null image.
bool hasUniformAlpha(const QImage& image, const QImage* mask, int maskX, int maskY, int threshold);
// Inverts the first `width` bytes of every scan line (all pixels of an 8-bit image), or
// the whole line when it has fewer bytes.
void invertBytes(QImage& image);

// Adds generated looks to the icon from its largest normal pixmaps: normal and active
// (inverted when `invert`), and faded grey ones for the disabled and selected modes as
// asked. False for a null icon or one without normal pixmaps.
bool generateIconLooks(QIcon& icon, bool disabledLook, bool selectedLook, bool invert);
// Generates the looks of the button's icon once, or again for a changed theme when
// `themeCheck` is set; the button keeps the properties "icon_generated" and "gui_theme".
// True when the looks were generated now.
bool updateGeneratedButtonIcon(QAbstractButton* button, bool themeCheck);
