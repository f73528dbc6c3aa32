#pragma once

// The full-window screens: splash, help and credits. The program fits each into the window
// keeping its aspect ratio, over a plain backdrop of the screen's own background colour.

#include <QImage>
#include <QString>

#include <map>

namespace assetgen {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

QImage drawSplashScreen(const QImage& logo);

// The help screen shows the real icons of the controls; `icons` is keyed by icon file name.
QImage drawHelpScreen(const QImage& logo, const std::map<QString, QImage>& icons);

QImage drawCreditsScreen(const QImage& logo);

} // namespace assetgen
