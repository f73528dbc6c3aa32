// The real program on the test's X server, driven with real key presses.

#include "appdriver.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kDialogTitle = "Mirovane Projects Path";
// The default window: its size, centred on the 1920 x 1080 screen.
const QRect kDefaultWindow(310, 90, 1300, 900);

QString dataFolder()
{
    return testenv::homePath() + "/.local/share/Tallowgate/Mirovane";
}

QString settingsPath()
{
    return dataFolder() + "/Data/settings.xml";
}

void writeSettings(const QByteArray& content)
{
    ASSERT_TRUE(testenv::writeFile(settingsPath(), content));
}

// Waits for the main window and quits with 'q'; returns the exit code.
int quitWithQ(AppDriver& app)
{
    const QString window = app.waitForWindow();
    if (window.isEmpty())
        return -2;
    app.sendKeys(window, {"q"});
    return app.waitForExit();
}

// The OpenGL alert shows; closing it ends the program with code 1.
void closeTheAlertAndExpectCodeOne(AppDriver& app)
{
    const QString alert = app.waitForWindow("alert");
    ASSERT_FALSE(alert.isEmpty()) << app.standardError().toStdString();
    app.sendKeys(alert, {"Return"});
    EXPECT_EQ(app.waitForExit(), 1);
}

} // namespace

TEST(StartupEndToEnd, FirstStartAsksForTheFolderAndKeepsItWithTheWindowGeometry)
{
    AppDriver app;
    const QString dialog = app.waitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.isEmpty()) << app.standardError().toStdString();
    app.sendKeys(dialog, {"ctrl+a", "BackSpace"});
    xdotool({"type", "--window", dialog, testenv::homePath() + "/Art"});
    app.sendKeys(dialog, {"Return"});
    ASSERT_TRUE(app.waitForWindowGone(dialog));

    const QString window = app.waitForWindow("");
    ASSERT_FALSE(window.isEmpty());
    // 1300 x 900 centred on the 1920 x 1080 screen.
    EXPECT_EQ(app.waitForGeometry(window, kDefaultWindow), kDefaultWindow);
    app.sendKeys(window, {"q"});
    ASSERT_EQ(app.waitForExit(), 0) << app.standardError().toStdString();

    EXPECT_TRUE(app.standardOutput().contains("ofSetDataPathRoot():"));
    for (const char* folder : {"/Art", "/Art/Gallery", "/Art/Pictures"})
        EXPECT_TRUE(QDir(testenv::homePath() + folder).exists()) << folder;
    EXPECT_FALSE(QDir(testenv::homePath() + "/Art/Videos").exists());
    EXPECT_EQ(testenv::readFile(settingsPath()),
              "<gallery_path>" + (testenv::homePath() + "/Art").toUtf8() + "</gallery_path>\n"
              "<window>\n"
              "    <windowMode>0</windowMode>\n"
              "    <width>1300</width>\n"
              "    <height>900</height>\n"
              "    <x>310</x>\n"
              "    <y>90</y>\n"
              "</window>\n");
}

TEST(StartupEndToEnd, StoredSettingsPlaceTheWindowWithoutAskingAgain)
{
    writeSettings("<gallery_path>" + (testenv::homePath() + "/Stored").toUtf8() + "</gallery_path>\n"
                  "<window><width>640</width><height>480</height><x>100</x><y>70</y></window>\n");
    AppDriver app;
    const QString window = app.waitForWindow();
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(app.waitForGeometry(window, QRect(100, 70, 640, 480)), QRect(100, 70, 640, 480));
    EXPECT_TRUE(xdotool({"search", "--name", kDialogTitle}).isEmpty());
    app.sendKeys(window, {"Escape"});
    EXPECT_EQ(app.waitForExit(), 0);
    EXPECT_TRUE(QDir(testenv::homePath() + "/Stored/Gallery").exists());
}

TEST(StartupEndToEnd, PositionWithoutYAndDamagedFileUseDefaults)
{
    writeSettings("<gallery_path>" + (testenv::homePath() + "/P").toUtf8() + "</gallery_path>\n"
                  "<window><x>40</x></window><damage");
    AppDriver app;
    const QString window = app.waitForWindow();
    ASSERT_FALSE(window.isEmpty());
    // The size takes its default; x survives and y is 0.
    EXPECT_EQ(app.waitForGeometry(window, QRect(40, 0, 1300, 900)), QRect(40, 0, 1300, 900));
    app.sendKeys(window, {"q"});
    EXPECT_EQ(app.waitForExit(), 0);
}

TEST(StartupEndToEnd, ResetPathInAnyCaseShowsTheDialogAndCancelKeepsTheFolder)
{
    const QByteArray stored = "<gallery_path>" + (testenv::homePath() + "/Kept").toUtf8() + "</gallery_path>\n";
    writeSettings(stored);
    AppDriver app({"--RESET-Path"});
    const QString dialog = app.waitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.isEmpty());
    app.sendKeys(dialog, {"Escape"});
    ASSERT_TRUE(app.waitForWindowGone(dialog));
    EXPECT_EQ(quitWithQ(app), 0);
    EXPECT_TRUE(QDir(testenv::homePath() + "/Kept/Gallery").exists());
    EXPECT_TRUE(testenv::readFile(settingsPath()).startsWith(stored));
}

TEST(StartupEndToEnd, FullScreenExitKeepsTheLastWindowGeometry)
{
    writeSettings("<gallery_path>" + (testenv::homePath() + "/F").toUtf8() + "</gallery_path>\n"
                  "<window>\n    <windowMode>0</windowMode>\n    <width>700</width>\n"
                  "    <height>500</height>\n    <x>10</x>\n    <y>20</y>\n</window>\n");
    AppDriver app;
    const QString window = app.waitForWindow();
    ASSERT_FALSE(window.isEmpty());
    app.sendKeys(window, {"f"});
    app.sendKeys(window, {"q"});
    ASSERT_EQ(app.waitForExit(), 0);
    EXPECT_EQ(testenv::readFile(settingsPath()),
              "<gallery_path>" + (testenv::homePath() + "/F").toUtf8() + "</gallery_path>\n"
              "<window>\n    <windowMode>1</windowMode>\n    <width>700</width>\n"
              "    <height>500</height>\n    <x>10</x>\n    <y>20</y>\n</window>\n");
}

TEST(StartupEndToEnd, OpenGLFailureShowsTheAlertAndEndsWithCodeOne)
{
    writeSettings("<gallery_path>" + (testenv::homePath() + "/G").toUtf8() + "</gallery_path>\n");
    QProcessEnvironment noOpenGL3;
    // The driver then offers no OpenGL 3.0 context.
    noOpenGL3.insert("MESA_GL_VERSION_OVERRIDE", "2.1");
    AppDriver app({}, noOpenGL3);
    closeTheAlertAndExpectCodeOne(app);
}

TEST(StartupEndToEnd, AnOpenGLErrorLeftByWindowCreationShowsTheAlert)
{
    // Window creation succeeds but leaves an OpenGL error behind: the check right after it
    // must see the error.
    writeSettings("<gallery_path>" + (testenv::homePath() + "/G").toUtf8() + "</gallery_path>\n");
    QProcessEnvironment glError;
    glError.insert("LD_PRELOAD", GL_ERROR_PRELOAD);
    // The sanitizer runtime is not the first library then, which is fine here; leaks are
    // not looked for, as in every run of the real program.
    glError.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
    AppDriver app({}, glError);
    closeTheAlertAndExpectCodeOne(app);
}

namespace {

// Starts the program on the settings file as it is and quits it; returns the exit code.
// With askedForFolder, the projects-folder dialog must come first, and is cancelled.
// With geometry, the window's place is read once it has become the default window's
// (or when the time for that is up).
int startAndQuit(bool askedForFolder, QRect* geometry = nullptr)
{
    AppDriver app;
    if (askedForFolder) {
        const QString dialog = app.waitForWindow(kDialogTitle);
        if (dialog.isEmpty())
            return -3;
        app.sendKeys(dialog, {"Escape"});
        if (!app.waitForWindowGone(dialog))
            return -4;
    }
    const QString window = app.waitForWindow();
    if (window.isEmpty())
        return -2;
    if (geometry)
        *geometry = app.waitForGeometry(window, kDefaultWindow);
    app.sendKeys(window, {"q"});
    return app.waitForExit();
}

void startWithWindowValues(const std::vector<QByteArray>& windows)
{
    for (const QByteArray& values : windows) {
        writeSettings("<gallery_path>" + (testenv::homePath() + "/W").toUtf8() + "</gallery_path>\n<window>" +
                      values + "</window>\n");
        QRect geometry;
        EXPECT_EQ(startAndQuit(false, &geometry), 0) << values.toStdString();
        EXPECT_EQ(geometry, kDefaultWindow) << values.toStdString();
    }
}

void startWithDamagedSettings(const std::vector<std::pair<const char*, std::function<void()>>>& damages)
{
    for (const auto& [what, damage] : damages) {
        QDir(dataFolder() + "/Data").removeRecursively();
        QDir().mkpath(dataFolder() + "/Data");
        damage();
        EXPECT_EQ(startAndQuit(true), 0) << what;
        EXPECT_TRUE(QFileInfo(settingsPath() + ".damaged").isSymLink() ||
                    QFileInfo::exists(settingsPath() + ".damaged"))
            << what;
    }
}

} // namespace

TEST(StartupEndToEnd, StoredSizesTheWindowSystemCannotTakeOpenTheDefaultWindow)
{
    // A stored place goes with the stored size: without a usable size the window is centred.
    startWithWindowValues({"<width>0</width><height>700</height><x>40</x><y>30</y>", "<width>-1</width>",
                           "<width>abc</width>", "<width>2147483647</width><x>40</x>"});
}

TEST(StartupEndToEnd, HugeSizesAndUnknownWindowModesOpenTheDefaultWindow)
{
    startWithWindowValues({"<height>99999999999</height><x>40</x><y>30</y>", "<windowMode>7</windowMode>"});
}

TEST(StartupEndToEnd, AFolderOrAnEndlessDeviceInPlaceOfTheSettingsAskForTheFolderAgain)
{
    startWithDamagedSettings({
        {"a folder", [] { QDir().mkpath(settingsPath()); }},
        {"a link to an endless device",
         [] { ASSERT_TRUE(QFile::link("/dev/zero", settingsPath())); }},
    });
}

TEST(StartupEndToEnd, AnEmptyNoisyOrCutSettingsFileAsksForTheFolderAgainAndIsKept)
{
    const QByteArray cut = "<window><width>640</width></window>\n<gallery_path>/x";
    startWithDamagedSettings({
        {"empty", [] { writeSettings(""); }},
        {"noise", [] { writeSettings(QByteArray("\x89\x01\xfe noise", 9)); }},
        {"cut", [cut] { writeSettings(cut); }},
    });
    EXPECT_EQ(testenv::readFile(settingsPath() + ".damaged"), cut);
}
