/*
 * Checks three start-up decisions as plain functions: whether the arguments ask for the projects
 * path to be reset, where a centred window lands, and which size, mode and position storedWindow
 * takes from a settings file loaded with ofxXmlSettings. Each test runs a table of cases and tags
 * every failure with its input.
 */
#include "startup.h"

#include "ofxXmlSettings.h"
#include "testenv.h"

#include <gtest/gtest.h>

TEST(StartupDecisions, ResetPathOption)
{
    // The option matches only as a whole argument, at any position including the first, with ASCII
    // letters in any case; a single dash, a value, a suffix, a leading space or a long s do not
    // match.
    const std::pair<QStringList, bool> cases[] = {
        {{"/usr/bin/mirovane"}, false},
        {{"/usr/bin/mirovane", "--reset-path"}, true},
        {{"/usr/bin/mirovane", "--RESET-Path"}, true},
        {{"/usr/bin/mirovane", "--reset-path", "-style", "x"}, true},
        {{"/usr/bin/mirovane", "other", "--Reset-Path"}, true},
        {{"--reset-path"}, true},
        {{"/usr/bin/mirovane", "-reset-path"}, false},
        {{"/usr/bin/mirovane", "--reset-path=1"}, false},
        {{"/usr/bin/mirovane", "--reset-paths"}, false},
        {{"/usr/bin/mirovane", " --reset-path"}, false},
        // Letters that only Unicode's case folding makes into those of the option.
        {{"/usr/bin/mirovane", QString::fromUtf8("--re\u017Fet-path")}, false},
        {{"/usr/bin/mirovane", QString::fromUtf8("--RE\u017FET-PATH")}, false},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(argumentsAskForResetPath(arguments), expected) << arguments.join(' ').toStdString();
}

TEST(StartupDecisions, CentredWindowTruncatesTowardZero)
{
    struct Case
    {
        int screenW, screenH, windowW, windowH;
        QPoint expected;
    };
    // The expected positions are (screen - window) / 2 in integer division: 768 - 901 = -133 gives
    // -66, not -67, since the quotient truncates toward zero.
    const Case cases[] = {
        {1920, 1080, 1300, 900, {310, 90}},
        {1366, 768, 1301, 901, {32, -66}},
        {800, 600, 1300, 900, {-250, -150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredWindowPosition(c.screenW, c.screenH, c.windowW, c.windowH), c.expected)
            << c.screenW << "x" << c.screenH;
}

TEST(StartupDecisions, StoredWindowValuesTheWindowSystemCannotTakeGiveTheDefaultWindow)
{
    struct Case
    {
        const char* window;
        int width, height, mode;
        bool hasPosition;
        QPoint position;
    };
    // A width or height of 0, negative, non-numeric, above 16384 or beyond an int, or a window
    // mode other than 0 or 1, gives 1300 x 900 in mode 0 with no position even when x and y are
    // stored; a position alone stays, limited to 1 << 24 either way.
    const Case cases[] = {
        {"<width>640</width><height>480</height><x>-20</x><y>7</y>", 640, 480, 0, true, {-20, 7}},
        {"<width>16384</width><height>1</height><windowMode>1</windowMode>", 16384, 1, 1, false, {}},
        {"<width>0</width><height>480</height><x>5</x><y>5</y>", 1300, 900, 0, false, {}},
        {"<width>-1</width>", 1300, 900, 0, false, {}},
        {"<width>abc</width>", 1300, 900, 0, false, {}},
        {"<width>640</width><height>16385</height>", 1300, 900, 0, false, {}},
        {"<width>2147483647</width>", 1300, 900, 0, false, {}},
        {"<width>99999999999</width>", 1300, 900, 0, false, {}},
        {"<windowMode>7</windowMode>", 1300, 900, 0, false, {}},
        {"<windowMode>-1</windowMode>", 1300, 900, 0, false, {}},
        {"<x>2147483647</x><y>-2147483648</y>", 1300, 900, 0, true, {1 << 24, -(1 << 24)}},
    };
    for (const Case& c : cases) {
        const QString path = testenv::homePath() + "/window.xml";
        ASSERT_TRUE(testenv::writeFile(path, QByteArray("<window>") + c.window + "</window>\n"));
        ofxXmlSettings settings;
        settings.load(path.toStdString());
        const StoredWindow window = storedWindow(settings);
        EXPECT_EQ(window.width, c.width) << c.window;
        EXPECT_EQ(window.height, c.height) << c.window;
        EXPECT_EQ(window.windowMode, c.mode) << c.window;
        EXPECT_EQ(window.hasPosition, c.hasPosition) << c.window;
        if (c.hasPosition)
            EXPECT_EQ(window.position, c.position) << c.window;
    }
}
