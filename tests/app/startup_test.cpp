#include "startup.h"

#include <gtest/gtest.h>

TEST(StartupDecisions, ResetPathOption)
{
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
    const Case cases[] = {
        {1920, 1080, 1300, 900, {310, 90}},
        {1366, 768, 1301, 901, {32, -66}},
        {800, 600, 1300, 900, {-250, -150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredWindowPosition(c.screenW, c.screenH, c.windowW, c.windowH), c.expected)
            << c.screenW << "x" << c.screenH;
}
