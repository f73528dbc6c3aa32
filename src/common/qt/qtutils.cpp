/*
 * Free helpers for Qt widgets, colours, geometry and images that keep no state of their own, apart
 * from the button-icon pair. That pair reads the current theme from GUIThemesManager and records
 * on the button which theme its icon looks were made for. The image helpers share two private
 * converters: one brings an image to 32 bits per pixel, the other brings a mask to one byte per
 * pixel, so that the per-pixel loops can read whole scan lines. generateIconLooks builds on
 * fadeToGray and invertedPixmap, and updateGeneratedButtonIcon builds on generateIconLooks.
 */
#include "qtutils.h"

#include "guithemesmanager.h"
#include "spinbox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

// Widgets --------------------------------------------------------------------------------

void setSliderRange(QAbstractSlider* slider, int minimum, int maximum, int value)
{
    // Minimum and maximum come first because QAbstractSlider clamps a value to its current range,
    // so setting the value first could cut it to the old bounds.
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    slider->setValue(value);
}

namespace {

// Called by setSpinboxRange while the box's signals are already blocked.
void setDoubleSpinboxRange(DoubleSpinbox* box, float minimum, float maximum, float value, float step)
{
    box->setRange(minimum, maximum);
    // A step of 0 or less names no number of decimals; the box then keeps its own.
    const bool usableStep = step > 0.0f && std::isfinite(step);
    if (usableStep)
        box->setDecimals(int(std::ceil(std::log10(1.0f / step))));  // 0.01: 2
    // The arrow step ignores `step`: a range of 0 to 200 gives steps of 2.
    box->setSingleStep(std::abs(maximum - minimum) / 100.0f);
    // Rounds to the nearest multiple of step: with step 0.5, value 3.3 gives 3.3 / 0.5 = 6.6,
    // rounded to 7, so 3.5.
    const float snapped = usableStep ? step * std::round(value / step) : value;
    // With step 0.5, a box showing 3.4 keeps it when the snapped value is 3.5, because the two lie
    // less than a step apart.
    if (!usableStep || std::abs(double(snapped) - box->value()) >= step)
        box->setValue(snapped);
}

} // namespace

void setSpinboxRange(QObject* box, float minimum, float maximum, float value, float step)
{
    // The block covers the whole call, so range and value changes reach no listeners, and it is
    // lifted when the blocker goes out of scope.
    const QSignalBlocker blocker(box);
    // qobject_cast decides the branch; any other type matches neither cast.
    if (auto* spinbox = qobject_cast<Spinbox*>(box)) {
        // int() truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
        spinbox->setRange(int(minimum), int(maximum));
        if (int(value) != spinbox->value())
            spinbox->setValue(int(value));
    } else if (auto* doubleSpinbox = qobject_cast<DoubleSpinbox*>(box)) {
        setDoubleSpinboxRange(doubleSpinbox, minimum, maximum, value, step);
    }
}

void stretchTableColumn(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    // Starts from the width inside the frame and subtracts every other section: 500 with other
    // columns of 100 and 150 leaves 250.
    int width = view->contentsRect().width();
    for (int section = 0; section < header->count(); ++section) {
        if (section != column)
            width -= header->sectionSize(section);
    }
    // A visible 15-pixel scroll bar then brings 250 down to 235.
    if (view->verticalScrollBar()->isVisible())
        width -= view->verticalScrollBar()->width();
    header->resizeSection(column, width);
}

void hideLayoutWidgets(QLayout* layout)
{
    // Items without a widget, such as spacers and nested layouts, give null from widget() and are
    // skipped, so widgets inside a nested layout stay visible.
    for (int i = layout->count() - 1; i >= 0; --i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            widget->hide();
    }
}

void stripPrefixSuffix(const QString& prefix, const QString& suffix, QString& text, int* cursor)
{
    if (!prefix.isEmpty() && text.startsWith(prefix)) {
        // Removing the prefix shifts the rest of the text left by its length, so the cursor moves
        // back by the same amount.
        if (cursor)
            *cursor -= prefix.size();
        text.remove(0, prefix.size());
        // Looked for in what follows the prefix, so that the two never share characters.
        if (!suffix.isEmpty() && text.endsWith(suffix))
            text.chop(suffix.size());
    } else if (!suffix.isEmpty() && text.endsWith(suffix)) {
        text.chop(suffix.size());
    }
    // The cursor then moves back by the total count of whitespace characters trimmed from both
    // ends.
    const int untrimmedSize = text.size();
    text = text.trimmed();
    if (cursor)
        *cursor -= untrimmedSize - text.size();
}

// Colours --------------------------------------------------------------------------------

QColor colorFromArgb(uint argb)
{
    return QColor(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb));
}

QColor colorFromPremultipliedArgb(uint argb)
{
    const int alpha = qAlpha(argb);
    // Undoes the premultiplication by multiplying each colour byte by 255 / alpha: alpha 128 gives
    // a scale of about 1.99, so red 64 becomes 127. Alpha 0 gives scale 0, which makes every
    // channel 0 instead of dividing by zero.
    const double scale = alpha == 0 ? 0.0 : 255.0 / alpha;
    QColor color;
    color.setRgb(int(qRed(argb) * scale), int(qGreen(argb) * scale), int(qBlue(argb) * scale), alpha);
    return color;
}

QColor colorFromBgraF(float blue, float green, float red, float alpha)
{
    QColor color;
    color.setRedF(red);
    color.setGreenF(green);
    color.setBlueF(blue);
    color.setAlphaF(alpha);
    return color;
}

QColor colorFromPremultipliedBgraF(float blue, float green, float red, float alpha)
{
    // The same undoing on 0..1 channels: blue 0.25 at alpha 0.5 becomes 0.5, and alpha 0 gives
    // transparent black.
    const float scale = alpha == 0.0f ? 0.0f : 1.0f / alpha;
    return colorFromBgraF(blue * scale, green * scale, red * scale, alpha);
}

QColor colorFromGray(uint value)
{
    // Only the low byte counts: 0x1234 gives grey 0x34.
    const int gray = int(value & 0xff);
    return QColor(gray, gray, gray, 255);
}

std::array<float, 4> colorToBgraF(const QColor& color)
{
    return {float(color.blueF()), float(color.greenF()), float(color.redF()), float(color.alphaF())};
}

std::array<std::uint8_t, 4> colorToBgra8(const QColor& color)
{
    // QColor's 8-bit accessors give 0 to 255, so the casts to uint8_t keep the values.
    return {std::uint8_t(color.blue()), std::uint8_t(color.green()), std::uint8_t(color.red()),
            std::uint8_t(color.alpha())};
}

bool colorsEqual(const QColor& a, const QColor& b)
{
    // An HSL colour compared with an RGB one is compared on hue, saturation and lightness, with
    // the RGB colour converted by QColor.
    if (a.spec() == QColor::Hsl || b.spec() == QColor::Hsl)
        return a.hslHue() == b.hslHue() && a.hslSaturation() == b.hslSaturation()
               && a.lightness() == b.lightness();
    if (a.spec() == QColor::Hsv || b.spec() == QColor::Hsv)
        return a.hsvHue() == b.hsvHue() && a.hsvSaturation() == b.hsvSaturation() && a.value() == b.value();
    // No branch looks at alpha, so colours differing only in opacity compare equal.
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

bool colorsEqualF(const QColor& a, const QColor& b)
{
    if (a.spec() == QColor::Hsl || b.spec() == QColor::Hsl)
        return a.hslHueF() == b.hslHueF() && a.hslSaturationF() == b.hslSaturationF()
               && a.lightnessF() == b.lightnessF();
    if (a.spec() == QColor::Hsv || b.spec() == QColor::Hsv)
        return a.hsvHueF() == b.hsvHueF() && a.hsvSaturationF() == b.hsvSaturationF()
               && a.valueF() == b.valueF();
    return a.redF() == b.redF() && a.greenF() == b.greenF() && a.blueF() == b.blueF();
}

QColor screenColorAt(const QPoint& point)
{
    // A point outside every screen gives a null screen and so an invalid colour.
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        return QColor();
    // Window 0 is the whole desktop, so the point is taken in desktop coordinates.
    const QImage pixel = screen->grabWindow(0, point.x(), point.y(), 1, 1).toImage();
    // A failed grab yields a null image, which is also reported as an invalid colour.
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

// Pairs, points and rectangles -----------------------------------------------------------

std::pair<float, float> floatPair(double a, double b) { return {float(a), float(b)}; }
std::pair<int, int> intPair(int a, int b) { return {a, b}; }
std::pair<double, double> doublePair(float a, float b) { return {double(a), double(b)}; }

QPointF clampPointF(QPointF point, const QRect& rect)
{
    // QRect::right() is left + width - 1, the last pixel column, so with rect (0, 0, 10, 10), x =
    // 9.5 becomes 9 and x = -1 becomes 0.
    if (point.x() < rect.left())
        point.setX(rect.left());
    else if (point.x() >= rect.right())
        point.setX(rect.right());
    if (point.y() < rect.top())
        point.setY(rect.top());
    else if (point.y() >= rect.bottom())
        point.setY(rect.bottom());
    return point;
}

QPoint clampPoint(QPoint point, const QRect& rect)
{
    // The same clamp on integers: with rect (0, 0, 10, 10), x = 12 gives min(12, 9) = 9.
    point.setX(point.x() < rect.left() ? rect.left() : std::min(point.x(), rect.right()));
    point.setY(point.y() < rect.top() ? rect.top() : std::min(point.y(), rect.bottom()));
    return point;
}

QRect rectFromCorners(int left, int top, int right, int bottom)
{
    // QRect corners are inclusive, so (0, 0, 9, 9) gives 10 by 10 and equal corners still give 1
    // by 1.
    if (right < left || bottom < top)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRectF rectFFromCorners(float left, float top, float right, float bottom)
{
    // Here width is right - left, so (0, 0, 9, 9) gives 9 by 9, and equal corners give an empty
    // rectangle.
    if (left > right || top > bottom)
        return QRectF(0, 0, 0, 0);
    return QRectF(left, top, right - left, bottom - top);
}

QRect rectFromCornersRaw(int left, int top, int right, int bottom)
{
    // Reversed corners pass straight through: left 5 and right 2 give a width of -2.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

FloatRect floatRectFromGeometry(double x, double y, double width, double height)
{
    // Fills FloatRect with x, y, x + width and y + height in that order, each narrowed to float.
    return FloatRect{float(x), float(y), float(x + width), float(y + height)};
}

QRect enclosingRect(double x, double y, double width, double height)
{
    // Floors the start and ceils the end, then uses them as inclusive corners: x 0.5 with width 2
    // gives left 0 and right ceil(2.5) = 3, a width of 4.
    return QRect(QPoint(int(std::floor(x)), int(std::floor(y))),
                 QPoint(int(std::ceil(x + width)), int(std::ceil(y + height))));
}

QRect enclosedRect(double x, double y, double width, double height)
{
    // Rounds the other way: x 0.5 with width 2 gives left 1 and right floor(2.5) = 2, a width of 2
    // since the corners are inclusive.
    return QRect(QPoint(int(std::ceil(x)), int(std::ceil(y))),
                 QPoint(int(std::floor(x + width)), int(std::floor(y + height))));
}

// Pixmaps and images ---------------------------------------------------------------------

QPixmap questionIconPixmap(QWidget* widget)
{
    // Without a widget the application style is asked, and the null widget is passed on to it.
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    const QIcon icon = style->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, widget);
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(QSize(size, size), QIcon::Normal, QIcon::Off);
}

QPixmap textPixmap(int width, int height, int flags, const QString& text, const QColor& color)
{
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels, so it is cleared before the text is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, width, height), flags, text);
    return pixmap;
}

void loadImageInto(QImage& image, const QString& path, bool autoTransform)
{
    QImageReader reader(path);
    reader.setAutoTransform(autoTransform);
    reader.setDecideFormatFromContent(true);
    // QImageReader reports size and format from the file header before decoding, so an image that
    // already matches keeps its buffer and read() decodes into it.
    if (image.size() != reader.size() || image.format() != reader.imageFormat()) {
        // An unrecognised or unreadable file reports Format_Invalid and is rejected before any
        // allocation.
        if (reader.imageFormat() == QImage::Format_Invalid)
            throw std::runtime_error(QCoreApplication::translate("QObject", "Invalid image").toStdString());
        image = QImage(reader.size(), reader.imageFormat());
        // A null QImage right after construction means its buffer could not be allocated.
        if (image.isNull())
            throw std::bad_alloc();
    }
    if (!reader.read(&image)) {
        // The message gives the absolute path and the reader's own error text.
        const QString message = QCoreApplication::translate("QObject", "Unable to load the image '%1'.\n\nError: %2")
                                    .arg(QFileInfo(path).absoluteFilePath(), reader.errorString());
        throw std::runtime_error(message.toStdString());
    }
}

namespace {

// The image in a 32-bit format, converted only when it has another depth.
QImage as32Bit(const QImage& image)
{
    return image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// A mask with one byte per pixel; a mask of another depth gives its alpha channel.
QImage as8BitMask(const QImage& mask)
{
    return mask.depth() == 8 ? mask : mask.convertToFormat(QImage::Format_Alpha8);
}

} // namespace

bool fadeToGray(const QImage& sourceImage, QImage& target, float factor, bool lighten)
{
    if (sourceImage.isNull())
        return false;
    // Each line is then read as QRgb values.
    const QImage source = as32Bit(sourceImage);
    // A target that is reused keeps its format; a failed allocation of a new one returns false.
    if (target.size() != source.size() || target.depth() != 32) {
        target = QImage(source.size(), QImage::Format_ARGB32);
        if (target.isNull())
            return false;
    }
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Plain mean of the channels: (200, 100, 0) gives 100.
            const int gray = (qRed(in[x]) + qGreen(in[x]) + qBlue(in[x])) / 3;
            // With lighten, grey 100 at factor 0.5 becomes 100 + 155 * 0.5 = 177 and then 88 on
            // the next line. Without lighten it becomes 100 * 0.5 = 50 and then 25, so factor
            // applies twice in both cases.
            const int toned = lighten ? int(gray + (255 - gray) * (1.0f - factor)) : int(gray * factor);
            const int value = int(toned * factor);
            // Alpha is scaled once: 255 at factor 0.5 becomes 127.
            out[x] = qRgba(value, value, value, int(qAlpha(in[x]) * factor));
        }
    }
    return true;
}

void applyAlphaMask(const QImage& maskIn, QImage& target, bool useColor, const QColor& color)
{
    // Each mask line is then read as one alpha byte per pixel.
    const QImage mask = as8BitMask(maskIn);
    if (target.isNull() || target.format() != QImage::Format_ARGB32 || target.size() != mask.size()) {
        target = QImage(mask.size(), QImage::Format_ARGB32);
        if (target.isNull())
            return;
        // A freshly made QImage holds undefined pixels, so its colour has to come from `color`.
        useColor = true;
    }
    // rgb() is opaque, but its alpha is replaced per pixel from the mask.
    const QRgb fill = color.rgb();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* alpha = mask.constScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // With useColor false, the target keeps its red, green and blue, and only alpha
            // changes.
            const QRgb base = useColor ? fill : out[x];
            out[x] = qRgba(qRed(base), qGreen(base), qBlue(base), alpha[x]);
        }
    }
}

bool alphaOrGrayMask(const QImage& sourceImage, QImage& mask, bool fromGray)
{
    if (sourceImage.isNull())
        return false;
    // An Alpha8 source is taken as it is, whatever fromGray says.
    if (sourceImage.format() == QImage::Format_Alpha8) {
        mask = sourceImage;
        return true;
    }
    const QImage source = sourceImage.convertToFormat(QImage::Format_ARGB32);
    // Without alpha to speak of, the grey levels make the mask.
    if (!fromGray)
        fromGray = hasUniformAlpha(source, nullptr, 0, 0, 0);
    // A failed allocation returns false and leaves the mask null.
    mask = QImage(source.size(), QImage::Format_Alpha8);
    if (mask.isNull())
        return false;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = mask.scanLine(y);
        // Grey mode gives the channel mean, so (30, 60, 90) gives 60; otherwise alpha is inverted,
        // so 200 gives 55.
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(fromGray ? (qRed(in[x]) + qGreen(in[x]) + qBlue(in[x])) / 3 : 255 - qAlpha(in[x]));
    }
    return true;
}

bool hasUniformAlpha(const QImage& imageIn, const QImage* maskIn, int maskX, int maskY, int threshold)
{
    // A null image has no pixels that could differ.
    if (imageIn.isNull())
        return true;
    const QImage image = as32Bit(imageIn);
    QImage mask;
    if (maskIn)
        mask = as8BitMask(*maskIn);
    const QRect maskArea = mask.rect();

    // The first considered pixel sets the reference alpha, and the first one that differs ends the
    // scan.
    bool first = true;
    int alpha = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (maskIn) {
                // Pixels beside the mask are not considered.
                const QPoint at(maskX + x, maskY + y);
                // With offset (10, 10), image pixel (2, 3) reads mask byte (12, 13); at threshold
                // 0 any nonzero byte counts.
                if (!maskArea.contains(at) || mask.constScanLine(at.y())[at.x()] <= threshold)
                    continue;
            }
            if (first) {
                alpha = qAlpha(line[x]);
                first = false;
            } else if (qAlpha(line[x]) != alpha) {
                return false;
            }
        }
    }
    // True also when no pixel was considered, for instance when the shifted mask misses the image
    // or is at or below threshold everywhere.
    return true;
}

void invertBytes(QImage& image)
{
    // Images of fewer than 8 bits per pixel have fewer bytes than pixels in a line.
    const int count = std::min(image.width(), int(image.bytesPerLine()));
    // A 1-bit image 100 pixels wide has lines padded to 32 bits, so 16 bytes, and those 16 are
    // inverted.
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        // Each byte is flipped bit by bit, so 0x0f becomes 0xf0.
        for (int x = 0; x < count; ++x)
            line[x] = uchar(~line[x]);
    }
}

namespace {

QPixmap invertedPixmap(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage();
    // InvertRgb leaves alpha alone, so transparent parts stay transparent.
    image.invertPixels(QImage::InvertRgb);
    return QPixmap::fromImage(image);
}

// Adds faded grey copies of the two pixmaps for the mode.
void addFadedLook(QIcon& icon, const QPixmap& on, const QPixmap& off, QIcon::Mode mode, float factor,
                  bool lighten)
{
    QImage fadedOn;
    QImage fadedOff;
    // Each state is faded on its own; a null pixmap makes fadeToGray return false, and that state
    // then gets no pixmap in this mode.
    if (fadeToGray(on.toImage(), fadedOn, factor, lighten))
        icon.addPixmap(QPixmap::fromImage(fadedOn), mode, QIcon::On);
    if (fadeToGray(off.toImage(), fadedOff, factor, lighten))
        icon.addPixmap(QPixmap::fromImage(fadedOff), mode, QIcon::Off);
}

} // namespace

bool generateIconLooks(QIcon& icon, bool disabledLook, bool selectedLook, bool invert)
{
    if (icon.isNull())
        return false;
    // Only normal, off sizes are consulted to pick the size for every look.
    QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return false;
    // Areas are compared in 64 bits so that large sizes cannot overflow int; std::sort is not
    // stable, so either of two sizes of equal area may end up last.
    std::sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
        return qint64(a.width()) * a.height() < qint64(b.width()) * b.height();
    });
    const QSize size = sizes.last();
    QPixmap on = icon.pixmap(size, QIcon::Normal, QIcon::On);
    QPixmap off = icon.pixmap(size, QIcon::Normal, QIcon::Off);
    if (invert) {
        on = invertedPixmap(on);
        off = invertedPixmap(off);
    }
    // The pixmaps, inverted or not, are added for Normal and Active in both states.
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Active, QIcon::On);
    icon.addPixmap(off, QIcon::Active, QIcon::Off);
    // Disabled looks fade by 0.75 and selected ones by 0.5; with invert the grey is also pulled
    // toward white.
    if (disabledLook)
        addFadedLook(icon, on, off, QIcon::Disabled, 0.75f, invert);
    if (selectedLook)
        addFadedLook(icon, on, off, QIcon::Selected, 0.5f, invert);
    return true;
}

bool updateGeneratedButtonIcon(QAbstractButton* button, bool themeCheck)
{
    // The theme is read once and used both for the comparison and for the record written on the
    // button.
    const int theme = GUIThemesManager::Instance().GetTheme();
    const QVariant generatedFor = button->property("gui_theme");
    // With theme 0 recorded and 1 current, themeCheck stays set; with 1 recorded it is cleared;
    // with no record, the caller's flag stands.
    if (themeCheck && generatedFor.isValid())
        themeCheck = generatedFor.toInt() != theme;
    // A generated icon with no theme change is left alone, but the current theme is still
    // recorded.
    if (button->property("icon_generated").toBool() && !themeCheck) {
        button->setProperty("gui_theme", theme);
        return false;
    }
    // A changed theme inverts the looks generated for the other one.
    QIcon icon = button->icon();
    // The looks are built on a copy, so a failure leaves the button's icon and properties as they
    // were.
    if (!generateIconLooks(icon, true, true, themeCheck))
        return false;
    button->setIcon(icon);
    // These two properties let the next call skip regeneration until the theme changes.
    button->setProperty("icon_generated", true);
    button->setProperty("gui_theme", theme);
    return true;
}
