/*
 * Keeps the screen DPI and a user multiplier in atomics, and scales pixel sizes by their truncated
 * product. SetDpi, SetMultiplier and UpdateFromScreenAt each read the old effective DPI, store the
 * new value, and then pass old and new to the Callbacks notifier. The constructor loads the
 * multiplier from the settings and reports 96 as the old value. SetMultiplier also writes the new
 * multiplier back to the settings.
 */
#include "dpimanager.h"

#include "settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const char* const kNotifierName = "DpiManager::notifier";

} // namespace

// The range checks come before the conversion, because converting NaN or an out-of-range double to
// int is undefined; inside the range, -2.7 gives -2.
int saturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

DpiManager& DpiManager::Instance()
{
    static DpiManager instance;
    return instance;
}

DpiManager::DpiManager()
{
    Settings settings;
    settings.beginGroup("general");
    multiplier = settings.value("dpi_multiplier").toFloat();
    NotifyChanged(DefaultDpi());
}

int DpiManager::EffectiveDpi() const
{
    // 96 * 1.25 gives 120, and 144 * 0.9 = 129.6 gives 129.
    return saturatingInt(double(dpi.load() * multiplier.load()));
}

double DpiManager::ReferenceDpi(int referenceDpi)
{
    // A reference of 0 or below means 96.
    return referenceDpi >= 1 ? referenceDpi : DefaultDpi();
}

int DpiManager::Scale(int value, int referenceDpi) const
{
    if (value == 0)
        return 0;
    // Value 8 at effective 120 against reference 96 gives 8 * 120 / 96 = 10. Value 1 at effective
    // 40 gives 0.42, which rounds to 0 and is raised to 1; value -1 is held at -1.
    const float scaled = float(double(EffectiveDpi()) * value / ReferenceDpi(referenceDpi));
    const int rounded = saturatingInt(std::round(double(scaled)));
    return value > 0 ? std::max(rounded, 1) : std::min(rounded, -1);
}

QSize DpiManager::ScaleSize(QSize size, int referenceDpi) const
{
    // Zero and negative sides, such as the -1 of an invalid QSize, pass through unscaled.
    if (size.width() > 0)
        size.setWidth(Scale(size.width(), referenceDpi));
    if (size.height() > 0)
        size.setHeight(Scale(size.height(), referenceDpi));
    return size;
}

QSizeF DpiManager::ScaleSizeF(QSizeF size, int referenceDpi) const
{
    // Unlike ScaleSize, there is no rounding and no minimum of 1.
    const double factor = double(EffectiveDpi()) / ReferenceDpi(referenceDpi);
    if (size.width() > 0)
        size.setWidth(size.width() * factor);
    if (size.height() > 0)
        size.setHeight(size.height() * factor);
    return size;
}

double DpiManager::ScaleF(double value, int referenceDpi) const
{
    return value * EffectiveDpi() / ReferenceDpi(referenceDpi);
}

float DpiManager::ScaleF(float value, int referenceDpi) const
{
    return float(double(value) * EffectiveDpi() / ReferenceDpi(referenceDpi));
}

void DpiManager::SetDpi(float newDpi)
{
    // An equal value returns early, so listeners are not told of a change that did not happen.
    if (newDpi == dpi.load())
        return;
    const int old = EffectiveDpi();
    dpi = newDpi;
    NotifyChanged(old);
}

void DpiManager::SetMultiplier(float newMultiplier)
{
    if (newMultiplier == multiplier.load())
        return;
    const int old = EffectiveDpi();
    multiplier = newMultiplier;
    {
        Settings settings;
        settings.beginGroup("general");
        // Stored as text with six decimals; the constructor reads it back with toFloat.
        settings.setValue("dpi_multiplier", QString::number(double(newMultiplier), 'f', 6));
    }
    NotifyChanged(old);
}

void DpiManager::UpdateFromScreenAt(QPoint desktopPoint)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Passing false to contains counts points on the desktop's edge as inside.
    if (!primary || !primary->virtualGeometry().contains(desktopPoint, false))
        return;
    const QScreen* screen = QGuiApplication::screenAt(desktopPoint);
    if (!screen)
        return;  // in a gap between screens
    const int dpiX = qRound(screen->logicalDotsPerInchX());
    const int dpiY = qRound(screen->logicalDotsPerInchY());
    // The mean of the rounded horizontal and vertical DPI: 96 and 97 give 96.5.
    const float screenDpi = float(dpiX + dpiY) * 0.5f;
    if (screenDpi != dpi.load())
        SetDpi(screenDpi);
}

std::shared_ptr<CallbackConnectionInterface> DpiManager::AddCallback(QObject* receiver,
                                                                     std::function<void(int, int)> function,
                                                                     bool callNow)
{
    return notifier.Connect(receiver, this, std::move(function), callNow, kNotifierName, DefaultDpi(),
                            EffectiveDpi());
}

void DpiManager::AddCallback(QThread* thread, std::function<void(int, int)> function, bool callNow)
{
    notifier.Connect(thread, std::move(function), callNow, kNotifierName, DefaultDpi(), EffectiveDpi());
}

void DpiManager::NotifyChanged(int oldEffectiveDpi)
{
    notifier.Process(kNotifierName, oldEffectiveDpi, EffectiveDpi());
}
