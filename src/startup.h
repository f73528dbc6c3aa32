#pragma once

// The decisions of the program's start-up, apart from main() so that they can be tested.

#include <QPoint>
#include <QStringList>

// True when any argument, the program path included, is "--reset-path" with its ASCII
// letters in any case.
bool argumentsAskForResetPath(const QStringList& arguments);

// The top-left corner that centres a window of the given size on the screen, each half
// formed in floating point and truncated toward zero.
QPoint centredWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The text of the alert shown when OpenGL cannot be started.
QString openGLFailureText();

class ofxXmlSettings;

// The window as the settings file describes it, with the default for what it lacks.
struct StoredWindow
{
    static constexpr int kDefaultWidth = 1300;
    static constexpr int kDefaultHeight = 900;
    // The largest side a stored size may have; beyond it the window system fails.
    static constexpr int kMaxSide = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int windowMode = 0;       // 0 a window, 1 full screen
    bool hasPosition = false; // false: the window is centred
    QPoint position;
};

// Reads "window:width", "window:height", "window:windowMode", "window:x" and "window:y".
// A size with a side outside 1 to StoredWindow::kMaxSide is not the user's: the window
// then takes the default size and is centred. A mode other than 0 or 1 is 0. The place
// is each stored number through a float, truncated toward zero.
StoredWindow storedWindow(const ofxXmlSettings& settings);
