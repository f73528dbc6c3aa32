/*
 * Holds one scale factor and sets the interface sizes from it. When the window moves, it reads the
 * logical DPI of the screen under the window's top-left corner. recompute then rebuilds every size
 * from the new scale.
 */
#include "GUIStyle.h"

#include "ofAppRunner.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPoint>
#include <QWidget>

GUIStyle& GUIStyle::Instance()
{
    static GUIStyle style;
    return style;
}

GUIStyle::GUIStyle()
{
    recompute();
}

void GUIStyle::recompute()
{
    // Scale 1.5 gives 75, 9 and 390; the dropdown spacing is not scaled.
    mButtonSize = int(50 * mScale);
    mMargin = int(6 * mScale);
    mDropdownSpacing = 6;
    mPanelWidth = int(260 * mScale);
}

float GUIStyle::scaleForDpi(double dpiX, double dpiY)
{
    // The mean is truncated before dividing: 144 and 144 give 1.5, while 96 and 97 give 96 and so
    // 1.0.
    const int dpi = int((dpiX + dpiY) * 0.5);
    return dpi / 96.0f;
}

void GUIStyle::updateScaleForScreen()
{
    const QPoint corner(ofGetWindowPositionX(), ofGetWindowPositionY());
    QDesktopWidget* desktop = QApplication::desktop();
    if (!desktop)
        return;
    const int screenNumber = desktop->screenNumber(corner);
    if (!desktop->geometry().contains(corner))
        return;
    const QWidget* screen = desktop->screen(screenNumber);
    if (!screen)
        return;
    mScale = scaleForDpi(screen->logicalDpiX(), screen->logicalDpiY());
    recompute();
}

void GUIStyle::updateIfWindowMoved()
{
    // These start at (0, 0), so the first call updates the scale unless the window sits at (0, 0).
    static float lastX = 0.0f;
    static float lastY = 0.0f;
    const float x = float(ofGetWindowPositionX());
    const float y = float(ofGetWindowPositionY());
    if (x == lastX && y == lastY)
        return;
    lastX = x;
    lastY = y;
    updateScaleForScreen();
}
