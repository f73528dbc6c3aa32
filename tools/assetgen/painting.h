#pragma once

// Small drawing helpers shared by the asset generator's icons, sprites and screens.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace assetgen {

// Fill colour of the program's full-window screens (splash and credits backdrop); the
// screens use it as their own background so that the letterbox around them is seamless.
inline const QColor kScreenBackground(30, 30, 30);

// An image whose pixels are all transparent, ready for a QPainter.
QImage transparentImage(int width, int height);

// An opaque image filled with one colour.
QImage filledImage(int width, int height, const QColor& colour);

// A painter with anti-aliasing for shapes, text and scaled images.
void enableSmoothDrawing(QPainter& painter);

// Writes the image as PNG (straight, not premultiplied, alpha). Returns false and prints the
// reason when the file cannot be written.
bool savePng(const QImage& image, const QString& path);

// Registers the interface font file with Qt; every font below then uses it. Returns false
// when the file cannot be loaded.
bool loadInterfaceFont(const QString& fontFile);

// The interface font at a size in pixels.
QFont interfaceFont(int pixelSize);

// Draws text with the interface font, word-wrapped within the width, its top-left corner at
// (x, y). Returns the height that the text took.
qreal drawWrappedText(QPainter& painter, const QString& text, qreal x, qreal y, qreal width,
                      int pixelSize, const QColor& colour, int flags = Qt::AlignLeft);

// Draws one line of text centred horizontally on centreX, its top at y. Returns its height.
qreal drawCentredLine(QPainter& painter, const QString& text, qreal centreX, qreal y,
                      int pixelSize, const QColor& colour);

// Draws a white icon tinted with a colour, scaled into the square (x, y, size, size).
void drawTintedIcon(QPainter& painter, const QImage& icon, const QRectF& square,
                    const QColor& tint);

} // namespace assetgen
