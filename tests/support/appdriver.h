#pragma once

// Runs the real program in a child process and drives it with real X input (xdotool).

#include <QColor>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class AppDriver
{
public:
    // Starts the program with the arguments; the environment is this test's own
    // (its temporary HOME included) plus the extra variables.
    explicit AppDriver(const QStringList& arguments = {},
                       const QProcessEnvironment& extra = QProcessEnvironment());
    ~AppDriver();

    bool isRunning() const;
    // The id of the first window of the program whose title contains the text (any
    // window of the program when the text is empty); empty when none shows in time.
    QString waitForWindow(const QString& title = QString(), int timeoutMs = 30000);
    // Waits until the window no longer shows (a dialog closed); false when it still does.
    bool waitForWindowGone(const QString& windowId, int timeoutMs = 30000);
    // Gives the window the keyboard focus and types the keys (xdotool key names).
    void sendKeys(const QString& windowId, const QStringList& keys);
    // The window's place and size on the screen.
    QRect windowGeometry(const QString& windowId);
    // The window shows before the program has placed and sized it, so a test that expects
    // a place waits for it; returns the last geometry read (the expected one, or what the
    // window still has when the time is up).
    QRect waitForGeometry(const QString& windowId, const QRect& expected, int timeoutMs = 10000);
    // A left click at a point of the window.
    void click(const QString& windowId, int x, int y);
    // Presses the left button at the first point, moves through the others and releases
    // at the last, a little at a time, as a hand would.
    void drag(const QString& windowId, const QList<QPoint>& points);
    // Saves a picture of the window as <stage>.png in the screenshot folder and returns
    // its path, so that a failing run can be looked at.
    QString screenshot(const QString& windowId, const QString& stage);
    // Waits until the window's pixel at the point has the grey level (within the
    // tolerance), which is how a test sees one screen give way to the next; false when it
    // does not in time. A tolerance of 0 waits for the end of a fade.
    bool waitForGrey(const QString& windowId, const QPoint& point, int grey, int timeoutMs = 60000,
                     int tolerance = 3);
    // Waits until the window's pixel at the point matches; false when it does not in time.
    bool waitForPixel(const QString& windowId, const QPoint& point, const std::function<bool(const QColor&)>& matches,
                      int timeoutMs = 60000);
    // The exit code, or -1 when the program did not end in time or crashed.
    int waitForExit(int timeoutMs = 30000);

    QString standardOutput();
    QString standardError();

private:
    QProcess mProcess;
    QString mOutput;
    QString mError;
};

// Runs xdotool with the arguments and returns what it printed, trimmed.
QString xdotool(const QStringList& arguments);
