/*
 * Holds the drawing helpers shared by the generator: image creation in one premultiplied format,
 * painter setup, PNG output, the interface font, text placement and icon tinting.
 * loadInterfaceFont stores the registered family in a file-level variable that interfaceFont and
 * both text helpers read, so it must succeed before any text is drawn.
 */
#include "painting.h"

#include <QFontDatabase>

#include <cstdio>

namespace assetgen {

namespace {

QString gFontFamily;

} // namespace

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A newly constructed QImage has uninitialised pixels, so the fill is needed before anything
    // paints only part of it.
    image.fill(Qt::transparent);
    return image;
}

QImage filledImage(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

void enableSmoothDrawing(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

bool savePng(const QImage& image, const QString& path)
{
    // Straight alpha keeps the colour of faint edge pixels exact when the program tints them.
    const QImage straight = image.convertToFormat(
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!straight.save(path, "PNG", 9)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool loadInterfaceFont(const QString& fontFile)
{
    // A failed load returns id -1, for which Qt reports no families; checking both catches that
    // case and a file that yields no family.
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "assetgen: cannot load the font %s\n", qPrintable(fontFile));
        return false;
    }
    gFontFamily = families.first();
    return true;
}

QFont interfaceFont(int pixelSize)
{
    QFont font(gFontFamily);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal drawWrappedText(QPainter& painter, const QString& text, qreal x, qreal y, qreal width,
                      int pixelSize, const QColor& colour, int flags)
{
    painter.setFont(interfaceFont(pixelSize));
    painter.setPen(colour);
    // The 10000-pixel height only keeps wrapped text from being clipped; the returned height is
    // the bounding box Qt reports for the text it actually drew.
    const QRectF area(x, y, width, 10000);
    QRectF used;
    painter.drawText(area, flags | Qt::TextWordWrap, text, &used);
    return used.height();
}

qreal drawCentredLine(QPainter& painter, const QString& text, qreal centreX, qreal y,
                      int pixelSize, const QColor& colour)
{
    // A 4000-pixel box centred on centreX centres one line without wrapping it; with centreX 960
    // the box runs from -1040 to 2960.
    const qreal wide = 4000;
    return drawWrappedText(painter, text, centreX - wide / 2, y, wide, pixelSize, colour,
                           Qt::AlignHCenter);
}

void drawTintedIcon(QPainter& painter, const QImage& icon, const QRectF& square,
                    const QColor& tint)
{
    // The icons are white on transparency, as the program draws them: multiply by the tint.
    QImage tinted = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tintPainter(&tinted);
    // SourceIn keeps each pixel's coverage but replaces its colour with the tint, which for white
    // pixels equals multiplying by the tint; the tint's own alpha scales the result as well.
    tintPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tintPainter.fillRect(tinted.rect(), tint);
    tintPainter.end();
    painter.drawImage(square, tinted);
}

} // namespace assetgen
