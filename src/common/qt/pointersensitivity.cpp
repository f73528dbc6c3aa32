/*
 * Begin sets the anchor; Move first waits for the pointer to leave the dead zone and fixes a
 * direction, then adds the smoothed movement along that axis to the accumulated distance.
 * TakeSteps and StepFraction divide it by PixelsPerStep, which reads the settings on every call.
 */
#include "pointersensitivity.h"

#include "dpimanager.h"
#include "settings.h"

#include <cmath>
#include <cstdlib>

namespace {

// The pixels per step at 96 DPI for a sensitivity from 1 (slowest) to 100.
int pixelsAt96Dpi(int sensitivity, int slowest)
{
    // A linear map from sensitivity 1 to slowest pixels down to 1 pixel at 100: with the default
    // 80 and slowest 50, 79/99 * -49 + 50 is about 10.9, truncated to 10.
    const float pixels = float((double(sensitivity) - 1.0) / 99.0 * -(slowest - 1) + slowest);
    if (pixels < 1.0f)
        return 1;
    if (pixels > float(slowest))
        return slowest;
    return int(pixels);
}

} // namespace

void PointerSensitivity::Begin(int x, int y)
{
    active = false;
    direction = NONE;
    accumulated = 0;
    ClearRecord();
    anchor = QPoint(x, y);
}

void PointerSensitivity::End(int, int)
{
    Reset();
    tablet = false;
}

void PointerSensitivity::Reset()
{
    active = false;
    direction = NONE;
    accumulated = 0;
    ClearRecord();
}

void PointerSensitivity::Move(int x, int y)
{
    const int dx = x - anchor.x();
    const int dy = y - anchor.y();
    if (dx == 0 && dy == 0)
        return;

    if (!active) {
        const float distance = std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
        // Inside the dead zone movements are only recorded, so the direction below can compare
        // against their average.
        if (distance <= float(DpiManager::Instance().Scale(5, 0))) {
            Record(dx, dy);
            return;
        }
        active = true;
        if (direction == NONE) {
            const QPoint average = AverageMovement();
            // The larger component picks the axis; the sense compares the offset with the recorded
            // average, so dy 8 against an average of 3 gives DOWN.
            if (std::abs(dy) > std::abs(dx))
                direction = dy >= average.y() ? DOWN : UP;
            else
                direction = dx > average.x() ? RIGHT : LEFT;
        }
        anchor = QPoint(x, y);
        ClearRecord();
        return;
    }

    // The anchor stays fixed from here, so each call adds the average of the last two offsets from
    // it, not the motion since the previous call.
    Record(dx, dy);
    const QPoint average = AverageMovement();
    if (direction == LEFT || direction == RIGHT)
        accumulated += average.x();
    else
        accumulated -= average.y();  // moving up, towards smaller y, counts as positive
}

int PointerSensitivity::PixelsPerStep() const
{
    Settings settings;
    settings.beginGroup("general");
    const int pixels = tablet ? pixelsAt96Dpi(settings.value("spinbox_tablet_sensitivity", 80).toInt(), 10)
                              : pixelsAt96Dpi(settings.value("spinbox_mouse_sensitivity", 80).toInt(), 50);
    settings.endGroup();
    return DpiManager::Instance().Scale(pixels, 0);
}

std::optional<int> PointerSensitivity::TakeSteps(bool consume)
{
    if (!active)
        return std::nullopt;
    const int pixelsPerStep = PixelsPerStep();
    // Division truncates toward zero: -25 with 10 pixels per step gives -2 steps and, when
    // consumed, leaves -5.
    const int steps = accumulated / pixelsPerStep;
    if (steps == 0)
        return std::nullopt;
    if (consume)
        accumulated %= pixelsPerStep;
    return steps;
}

std::optional<double> PointerSensitivity::StepFraction(bool reset)
{
    if (!active)
        return std::nullopt;
    if (reset) {
        accumulated = 0;
        return 0.0;
    }
    return double(accumulated) / PixelsPerStep();
}

void PointerSensitivity::Record(int dx, int dy)
{
    recent[recentNext] = QPoint(dx, dy);
    recentNext = 1 - recentNext;
    if (recentCount < 2)
        ++recentCount;
}

QPoint PointerSensitivity::AverageMovement() const
{
    if (recentCount == 0)
        return QPoint(0, 0);
    int sumX = 0;
    int sumY = 0;
    for (int i = 0; i < recentCount; ++i) {
        sumX += recent[i].x();
        sumY += recent[i].y();
    }
    return QPoint(sumX / recentCount, sumY / recentCount);
}

void PointerSensitivity::ClearRecord()
{
    recentCount = 0;
    recentNext = 0;
}
