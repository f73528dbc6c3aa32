#pragma once

// The decisions of the program's start-up, apart from main() so that they can be tested.

#include <QPoint>
#include <QStringList>

// True when any argument, the program path included, is "--reset-path" in any case.
bool argumentsAskForResetPath(const QStringList& arguments);

// The top-left corner that centres a window of the given size on the screen, each half
// formed in floating point and truncated toward zero.
QPoint centredWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The text of the alert shown when OpenGL cannot be started.
QString openGLFailureText();
