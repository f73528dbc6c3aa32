#pragma once

// Interface scaling for Qt widgets: the screen's DPI times a user multiplier gives one
// whole number, the effective DPI, by which pixel sizes designed for a reference DPI
// (96 unless the caller names another) are scaled.
//
//     const int margin = DpiManager::Instance().Scale(8);
//     DpiManager::Instance().AddCallback(widget, [widget](int oldDpi, int newDpi) { ... }, true);
//
// The multiplier is the preference "dpi_multiplier" of the group "general". Values that
// are not numbers, infinite or beyond the int range never reach an int conversion:
// they are limited to the int range first (NaN counts as 0).

#include "callbacks.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QSizeF>

#include <atomic>
#include <functional>
#include <memory>

class DpiManager : public QObject
{
    Q_OBJECT
public:
    static DpiManager& Instance();

    // A manager at 96 DPI with the stored multiplier; tests may build their own.
    DpiManager();

    static int DefaultDpi() { return 96; }

    // dpi * multiplier, truncated toward zero.
    int EffectiveDpi() const;
    float Dpi() const { return dpi.load(); }
    float Multiplier() const { return multiplier.load(); }

    // The value scaled from the reference DPI (below 1: 96) to the effective DPI and
    // rounded half away from zero; a value other than 0 keeps its sign and is at least
    // 1 away from 0.
    int Scale(int value, int referenceDpi = 0) const;
    // Sides above 0 scaled as by Scale; other sides unchanged.
    QSize ScaleSize(QSize size, int referenceDpi = 0) const;
    // Sides above 0 scaled without rounding; other sides unchanged.
    QSizeF ScaleSizeF(QSizeF size, int referenceDpi = 0) const;
    double ScaleF(double value, int referenceDpi = 0) const;
    float ScaleF(float value, int referenceDpi = 0) const;

    void SetDpi(float dpi);
    // Stores the multiplier in the settings file too.
    void SetMultiplier(float multiplier);
    // Takes the DPI of the screen under the desktop point; a point off the desktop
    // changes nothing.
    void UpdateFromScreenAt(QPoint desktopPoint);

    // The listener gets (old, new effective DPI); with callNow it is called at once with
    // (96, current effective DPI). The receiver form ends when the receiver is destroyed.
    std::shared_ptr<CallbackConnectionInterface> AddCallback(QObject* receiver,
                                                             std::function<void(int, int)> function,
                                                             bool callNow);
    void AddCallback(QThread* thread, std::function<void(int, int)> function, bool callNow);
    void NotifyChanged(int oldEffectiveDpi);

private:
    static double ReferenceDpi(int referenceDpi);

    // Atomic, so that other threads may scale while the application's thread changes them.
    std::atomic<float> dpi{96.0f};
    std::atomic<float> multiplier{1.0f};
    Callbacks<int, int> notifier;
};

// The value limited to the int range and truncated toward zero; NaN gives 0.
int saturatingInt(double value);
