#include "sprites.h"

#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The colour picker's proportions (at any scale): wheel radius 230, handle diameter 42.
// A handle's centre stays within the wheel radius less half a handle; that distance is
// full saturation, so the wheel reaches full saturation there and keeps it to the rim.
constexpr double kPickerWheelRadius = 230.0;
constexpr double kPickerHandleDiameter = 42.0;
constexpr double kFullSaturationFraction =
    (kPickerWheelRadius - kPickerHandleDiameter / 2.0) / kPickerWheelRadius;

// Coverage of a pixel whose centre lies `distance` from the centre of a disc of `radius`:
// a one-pixel linear ramp across the edge gives a smooth, anti-aliased rim.
double discCoverage(double distance, double radius)
{
    return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

} // namespace

QImage drawCircleSprite(int size)
{
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, size, size));
    return image;
}

QImage drawHueSaturationWheel(int size)
{
    // Screen coordinates: x to the right, y down. The picker puts hue 0 straight above the
    // centre and lets hue grow clockwise: a handle of hue angle a (degrees, 0 to 360) sits
    // at (sin a, -cos a) times its distance. So the hue angle of an offset (dx, dy) is
    // atan2(dx, -dy).
    QImage image(size, size, QImage::Format_ARGB32);
    const double radius = size / 2.0;
    const double fullSaturationDistance = radius * kFullSaturationFraction;
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - radius;
            const double dy = y + 0.5 - radius;
            const double distance = std::hypot(dx, dy);
            const double alpha = discCoverage(distance, radius);
            double hueDegrees = qRadiansToDegrees(std::atan2(dx, -dy));
            if (hueDegrees < 0)
                hueDegrees += 360.0;
            const double saturation = std::min(1.0, distance / fullSaturationDistance);
            QColor colour = QColor::fromHsvF(std::fmod(hueDegrees, 360.0) / 360.0, saturation, 1.0);
            colour.setAlphaF(alpha);
            row[x] = colour.rgba();
        }
    }
    return image;
}

QImage drawBrightnessTrack(int width, int height)
{
    // The slider's knob travels between half a track height from either end: brightness 0
    // at the left stop and 255 at the right stop, the round ends in the stops' colours.
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    const qreal knobMargin = height / 2.0;
    QLinearGradient ramp(knobMargin, 0, width - knobMargin, 0);
    ramp.setColorAt(0.0, Qt::black);
    ramp.setColorAt(1.0, Qt::white);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, width, height), height / 2.0, height / 2.0);
    painter.fillPath(capsule, ramp);
    return image;
}

QImage drawLogo(int size)
{
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    painter.translate(size / 2.0, size / 2.0);
    // Overlapping petals add up their light, as the program's glowing strokes do.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setPen(Qt::NoPen);

    const double outer = size * 0.48;

    // A petal points straight up from the centre; `reach` is its length, `bulge` its width.
    const auto petal = [](double reach, double bulge) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.cubicTo(bulge, -reach * 0.35, bulge * 0.9, -reach * 0.8, 0, -reach);
        path.cubicTo(-bulge * 0.9, -reach * 0.8, -bulge, -reach * 0.35, 0, 0);
        return path;
    };

    // Twelve long petals in cool hues, mirrored so that the rosette has six-fold symmetry.
    for (int k = 0; k < 12; ++k) {
        const double hue = (k % 2 == 0) ? 190.0 : 265.0;
        QLinearGradient fade(0, 0, 0, -outer);
        fade.setColorAt(0.0, QColor::fromHsvF(hue / 360.0, 0.75, 1.0, 0.05));
        fade.setColorAt(0.55, QColor::fromHsvF(hue / 360.0, 0.8, 1.0, 0.55));
        fade.setColorAt(1.0, QColor::fromHsvF(hue / 360.0, 0.9, 1.0, 0.0));
        painter.save();
        painter.rotate(k * 30.0);
        painter.setBrush(fade);
        painter.drawPath(petal(outer, outer * 0.3));
        painter.restore();
    }

    // Six shorter warm petals between them.
    for (int k = 0; k < 6; ++k) {
        const double reach = outer * 0.62;
        QLinearGradient fade(0, 0, 0, -reach);
        fade.setColorAt(0.0, QColor(255, 200, 120, 30));
        fade.setColorAt(0.6, QColor(255, 120, 170, 150));
        fade.setColorAt(1.0, QColor(255, 90, 160, 0));
        painter.save();
        painter.rotate(k * 60.0 + 30.0);
        painter.setBrush(fade);
        painter.drawPath(petal(reach, reach * 0.32));
        painter.restore();
    }

    // A glowing core.
    QRadialGradient core(QPointF(0, 0), outer * 0.22);
    core.setColorAt(0.0, QColor(255, 255, 255, 230));
    core.setColorAt(0.5, QColor(255, 240, 220, 120));
    core.setColorAt(1.0, QColor(255, 220, 200, 0));
    painter.setBrush(core);
    painter.drawEllipse(QPointF(0, 0), outer * 0.22, outer * 0.22);
    return image;
}

} // namespace assetgen
