/*
 * Start-up decisions kept apart from any window: each function turns command-line arguments, sizes
 * or settings values into a plain result. The stored window's values are bounded before use, so a
 * damaged settings file falls back to the defaults instead of producing an unusable window.
 */
#include "startup.h"

#include "ofxXmlSettings.h"

#include <algorithm>

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

bool argumentsAskForResetPath(const QStringList& arguments)
{
    bool askForPath = false;
    for (const QString& argument : arguments) {
        // Only ASCII letters count without regard to case: Unicode's case folding would
        // also take "--reſet-path" (long s) for the option.
        if (isAscii(argument) && argument.compare(QLatin1String("--reset-path"), Qt::CaseInsensitive) == 0)
            askForPath = true;
    }
    return askForPath;
}

QPoint centredWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    // Example: a 1920 screen and a 1301 window give 960 - 650.5 = 309.5, which truncates to 309. A
    // window wider than the screen, 1301 on 800, gives -250.5 and so -250.
    const float x = float(0.5 * screenWidth - 0.5 * windowWidth);
    const float y = float(0.5 * screenHeight - 0.5 * windowHeight);
    return QPoint(int(x), int(y));
}

QString openGLFailureText()
{
    return QStringLiteral(
        "Mirovane wasn't able to initialize OpenGL. Please, try to update your graphics card "
        "driver. Minimum required OpenGL version is 3.0.\n\n"
        "For more info, please contact us at support@tallowgate.org");
}

StoredWindow storedWindow(const ofxXmlSettings& settings)
{
    StoredWindow window;
    const int width = settings.getValue("window:width", StoredWindow::kDefaultWidth);
    const int height = settings.getValue("window:height", StoredWindow::kDefaultHeight);
    const auto isSide = [](int side) { return side >= 1 && side <= StoredWindow::kMaxSide; };
    // One bad side discards both sides. Width 0 with height 700 leaves the default 1300 by 900.
    const bool sizeIsSound = isSide(width) && isSide(height);
    if (sizeIsSound) {
        window.width = width;
        window.height = height;
    }
    const int mode = settings.getValue("window:windowMode", 0);
    // Any other stored number, such as 2 or -1, is treated as a window.
    window.windowMode = mode == 1 ? 1 : 0;

    // Without a sound size the stored corner is ignored, so the default-size window is centred
    // rather than placed at the old corner.
    window.hasPosition = sizeIsSound && settings.tagExists("window:x");
    if (window.hasPosition) {
        // Far beyond any screen a float no longer converts back into an int.
        const auto coordinate = [](int value) {
            // Every int up to 2^24 in magnitude survives the float round trip unchanged, so
            // ordinary positions keep their exact value. 20000000 becomes 16777216.
            return int(float(std::clamp(value, -(1 << 24), 1 << 24)));
        };
        window.position = QPoint(coordinate(settings.getValue("window:x", 0)),
                                 coordinate(settings.getValue("window:y", 0)));
    }
    return window;
}
