#include "appdriver.h"

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

AppDriver::AppDriver(const QStringList& arguments, const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    // The OpenGL driver is unloaded when the window closes, so the leak checker at exit can
    // no longer tell the driver's own allocations from ours. Leaks of our code are checked
    // by the tests that run it in-process.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    mProcess.setProcessEnvironment(environment);
    mProcess.start(MIROVANE_BINARY, arguments);
    mProcess.waitForStarted(10000);
}

AppDriver::~AppDriver()
{
    if (isRunning()) {
        mProcess.kill();
        mProcess.waitForFinished(10000);
    }
}

bool AppDriver::isRunning() const
{
    return mProcess.state() != QProcess::NotRunning;
}

QString AppDriver::waitForWindow(const QString& title, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    const QString pid = QString::number(mProcess.processId());
    while (timer.elapsed() < timeoutMs && isRunning()) {
        QStringList arguments{"search", "--onlyvisible", "--pid", pid};
        if (!title.isEmpty())
            arguments << "--name" << QRegularExpression::escape(title);
        // The search also reports windows without a name yet (a window just made); only
        // a window whose name holds the title counts.
        for (const QString& line : xdotool(arguments).split('\n', Qt::SkipEmptyParts)) {
            const QString window = line.trimmed();
            if (title.isEmpty() || xdotool({"getwindowname", window}).contains(title))
                return window;
        }
        QThread::msleep(200);
    }
    return QString();
}

bool AppDriver::waitForWindowGone(const QString& windowId, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    const QString pid = QString::number(mProcess.processId());
    while (timer.elapsed() < timeoutMs && isRunning()) {
        const QStringList shown = xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts);
        if (!shown.contains(windowId))
            return true;
        QThread::msleep(200);
    }
    return !isRunning();
}

void AppDriver::sendKeys(const QString& windowId, const QStringList& keys)
{
    xdotool({"windowfocus", "--sync", windowId});
    // One call: the keys reach the X server, and so the program, in their order.
    xdotool(QStringList{"key", "--clearmodifiers"} + keys);
}

QRect AppDriver::windowGeometry(const QString& windowId)
{
    const QString text = xdotool({"getwindowgeometry", "--shell", windowId});
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : text.split('\n')) {
        const QStringList pair = line.split('=');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].toInt();
        if (pair[0] == "X") x = value;
        else if (pair[0] == "Y") y = value;
        else if (pair[0] == "WIDTH") width = value;
        else if (pair[0] == "HEIGHT") height = value;
    }
    return QRect(x, y, width, height);
}

QRect AppDriver::waitForGeometry(const QString& windowId, const QRect& expected, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QRect geometry = windowGeometry(windowId);
    while (geometry != expected && timer.elapsed() < timeoutMs && isRunning()) {
        QThread::msleep(50);
        geometry = windowGeometry(windowId);
    }
    return geometry;
}

void AppDriver::click(const QString& windowId, int x, int y)
{
    // Each xdotool call has reached the X server when it returns: the program sees the
    // pointer arrive, then the click. The pointer comes from a pixel beside the point, so
    // that the program is told where it is even when it already stood there. What the click
    // does, the caller waits for.
    xdotool({"mousemove", "--window", windowId, QString::number(x + 1), QString::number(y)});
    xdotool({"mousemove", "--window", windowId, QString::number(x), QString::number(y)});
    xdotool({"click", "1"});
}

void AppDriver::drag(const QString& windowId, const QList<QPoint>& points)
{
    if (points.isEmpty())
        return;
    // The pointer moves at a hand's pace, a step every 40 ms: that is the input being made,
    // not a wait for the program, which paints each step as it comes.
    const auto moveTo = [&](const QPoint& point) {
        xdotool({"mousemove", "--window", windowId, QString::number(point.x()), QString::number(point.y())});
        QThread::msleep(40);
    };
    moveTo(points.first());
    xdotool({"mousedown", "1"});
    for (int i = 1; i < points.size(); ++i) {
        // Ten steps per leg, so the program sees a stream of drag events.
        const QPoint from = points[i - 1];
        const QPoint to = points[i];
        for (int step = 1; step <= 10; ++step)
            moveTo(from + (to - from) * step / 10);
    }
    xdotool({"mouseup", "1"});
}

QString AppDriver::screenshot(const QString& windowId, const QString& stage)
{
    const QString folder = QStringLiteral(MIROVANE_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + "/" + stage + ".png";
    QProcess::execute("import", {"-window", windowId, path});
    std::printf("screenshot: %s\n", qPrintable(path));
    std::fflush(stdout);
    return path;
}

bool AppDriver::waitForGrey(const QString& windowId, const QPoint& point, int grey, int timeoutMs, int tolerance)
{
    return waitForPixel(
        windowId, point,
        [&](const QColor& colour) {
            return std::abs(colour.red() - grey) <= tolerance && std::abs(colour.green() - grey) <= tolerance &&
                   std::abs(colour.blue() - grey) <= tolerance;
        },
        timeoutMs);
}

bool AppDriver::waitForPixel(const QString& windowId, const QPoint& point,
                             const std::function<bool(const QColor&)>& matches, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs && isRunning()) {
        QProcess grab;
        grab.start("import", {"-window", windowId, "-crop",
                              QString("1x1+%1+%2").arg(point.x()).arg(point.y()), "png:-"});
        grab.waitForFinished(10000);
        const QImage image = QImage::fromData(grab.readAllStandardOutput(), "PNG");
        if (!image.isNull() && matches(image.pixelColor(0, 0)))
            return true;
        QThread::msleep(200);
    }
    return false;
}

int AppDriver::waitForExit(int timeoutMs)
{
    if (!mProcess.waitForFinished(timeoutMs) && isRunning())
        return -1;
    mOutput += QString::fromLocal8Bit(mProcess.readAllStandardOutput());
    mError += QString::fromLocal8Bit(mProcess.readAllStandardError());
    if (mProcess.exitStatus() != QProcess::NormalExit)
        return -1;
    return mProcess.exitCode();
}

QString AppDriver::standardOutput()
{
    mOutput += QString::fromLocal8Bit(mProcess.readAllStandardOutput());
    return mOutput;
}

QString AppDriver::standardError()
{
    mError += QString::fromLocal8Bit(mProcess.readAllStandardError());
    return mError;
}
