/*
 * Tests DpiManager scaling, where the effective DPI is the DPI times the multiplier. That DPI
 * scales integer and floating values and sizes against a reference DPI. Further tests cover NaN,
 * infinite and huge inputs, reading and storing the multiplier through Settings, change callbacks
 * on the caller's and a worker thread, and taking the DPI from the screen under a point.
 */
#include "dpimanager.h"
#include "settings.h"
#include "testenv.h"
#include "waitfor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Stores raw text, not a number, so that a value that does not parse can be set up.
void storeMultiplierText(const QString& text)
{
    Settings settings;
    settings.beginGroup("general");
    settings.setValue("dpi_multiplier", text);
}

} // namespace

TEST(DpiScaling, ScaleRoundsHalfAwayFromZeroAndKeepsSmallValuesVisible)
{
    struct Case
    {
        float dpi;
        float multiplier;
        int value;
        int referenceDpi;
        int expected;
    };
    // Scale is value × effective / reference, rounded half away from zero, with a reference of 0
    // or -4 acting as 96. At 96 × 1.25 = 120, 5 gives 6.25 → 6, 10 gives 12.5 → 13, and -10 gives
    // -13. At 72, 1 gives 0.75 → 1. With 1.01 the effective DPI is 96, so 7 stays 7.
    const Case cases[] = {
        {96, 1, 5, 0, 5},       {96, 1, 1, 0, 1},        {96, 1, -1, 0, -1},    {96, 1, 0, 0, 0},
        {96, 1.25f, 5, 0, 6},   {96, 1.25f, 10, 0, 13},  {96, 1.25f, -10, 0, -13},
        {96, 1.25f, 10, 120, 10}, {96, 1.25f, 10, -4, 13},
        {144, 1, 1, 0, 2},      {72, 1, 1, 0, 1},        {72, 1, -1, 0, -1},    {72, 1, 2, 0, 2},
        {96, 1.01f, 7, 0, 7},  // effective DPI 96, not 96.96
    };
    for (const Case& c : cases) {
        DpiManager manager;
        manager.SetDpi(c.dpi);
        manager.SetMultiplier(c.multiplier);
        EXPECT_EQ(manager.Scale(c.value, c.referenceDpi), c.expected)
            << c.dpi << " x " << c.multiplier << ": " << c.value << " at " << c.referenceDpi;
    }
}

TEST(DpiScaling, SizesScaleOnlyTheirPositiveSides)
{
    DpiManager manager;
    manager.SetDpi(144);
    EXPECT_EQ(manager.EffectiveDpi(), 144);
    // Only positive sides are scaled: -1 stays -1 and 0 stays 0, while 3 × 1.5 = 4.5 rounds to 5.
    EXPECT_EQ(manager.ScaleSize(QSize(10, -1)), QSize(15, -1));
    EXPECT_EQ(manager.ScaleSize(QSize(0, 3)), QSize(0, 5));
    EXPECT_EQ(manager.ScaleSizeF(QSizeF(10.0, 0.0)), QSizeF(15.0, 0.0));
    // Against reference 288, 144 / 288 halves each side.
    EXPECT_EQ(manager.ScaleSizeF(QSizeF(1.0, 1.0), 288), QSizeF(0.5, 0.5));
    EXPECT_DOUBLE_EQ(manager.ScaleF(0.1), 0.15000000000000002);
    EXPECT_FLOAT_EQ(manager.ScaleF(-2.0f, 72), -4.0f);
}

TEST(DpiScaling, MultiplierIsReadOnceFromTheSettings)
{
    EXPECT_EQ(DpiManager().Multiplier(), 1.0f);  // the table default

    storeMultiplierText("1.250000");
    // 96 × 1.25 = 120.
    EXPECT_EQ(DpiManager().EffectiveDpi(), 120);

    // A stored text that is not a number reads as 0: every size is then one pixel.
    storeMultiplierText("large");
    DpiManager broken;
    EXPECT_EQ(broken.EffectiveDpi(), 0);
    // With effective DPI 0 the product is 0, yet a non-zero value keeps its sign as ±1.
    EXPECT_EQ(broken.Scale(40), 1);
    EXPECT_EQ(broken.Scale(-40), -1);
}

TEST(DpiScaling, UnusableNumbersNeverReachAnUndefinedConversion)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float dpi;
        float multiplier;
        int effective;
        int scaledLargest;  // Scale(INT_MAX)
    };
    // NaN in either factor gives effective 0 and a scaled maximum of 1. Infinite or overflowing
    // products saturate at INT_MAX, and minus infinity gives INT_MIN.
    const Case cases[] = {
        {96, nan, 0, 1},
        {nan, 1, 0, 1},
        {96, infinity, INT_MAX, INT_MAX},
        {96, -infinity, INT_MIN, 1},  // a negative DPI turns signs; a size stays at least 1
        {1e30f, 1, INT_MAX, INT_MAX},
        {96, 3e37f, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        DpiManager manager;
        manager.SetDpi(c.dpi);
        manager.SetMultiplier(c.multiplier);
        EXPECT_EQ(manager.EffectiveDpi(), c.effective) << c.dpi << " x " << c.multiplier;
        EXPECT_EQ(manager.Scale(INT_MAX), c.scaledLargest) << c.dpi << " x " << c.multiplier;
        EXPECT_GE(manager.ScaleSize(QSize(INT_MAX, 1)).width(), 1);
    }
    // saturatingInt clamps at INT_MIN and otherwise truncates toward zero, so -2.9 gives -2.
    EXPECT_EQ(saturatingInt(-1e300), INT_MIN);
    EXPECT_EQ(saturatingInt(-2.9), -2);
}

TEST(DpiScaling, MultiplierChangesAreStoredAndAnnounced)
{
    DpiManager manager;
    std::vector<std::pair<int, int>> announced;
    QObject receiver;
    // The last argument false means the callback is not called on registration, only on changes.
    manager.AddCallback(&receiver, [&](int oldDpi, int newDpi) { announced.emplace_back(oldDpi, newDpi); }, false);

    manager.SetMultiplier(1.0f);  // unchanged: no write, no announcement
    EXPECT_TRUE(announced.empty());
    // An unchanged multiplier must not even create the settings file.
    EXPECT_FALSE(QFile::exists(Settings::FilePath()));

    manager.SetMultiplier(1.5f);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{96, 144}}));
    // The new multiplier is stored as six-decimal text.
    EXPECT_TRUE(testenv::readFile(Settings::FilePath()).contains("[General]\ndpi_multiplier=1.500000\n"));

    manager.SetDpi(64);
    // With multiplier 1.5, DPI 64 gives effective 96, announced as (144, 96); repeating the same
    // DPI announces nothing.
    EXPECT_EQ(announced.back(), std::make_pair(144, 96));
    manager.SetDpi(64);
    EXPECT_EQ(announced.size(), 2u);
}

TEST(DpiScaling, NewListenerWithCallNowGetsTheDefaultAndTheCurrentDpi)
{
    DpiManager manager;
    manager.SetDpi(120);
    QObject receiver;
    std::pair<int, int> received;
    // Passing true calls the listener at once with 96 as the old value and the current 120.
    manager.AddCallback(&receiver, [&](int oldDpi, int newDpi) { received = {oldDpi, newDpi}; }, true);
    EXPECT_EQ(received, std::make_pair(96, 120));

    // A listener for another thread gets the values of the announcement there.
    WorkerThread worker;
    std::atomic<int> newOnWorker{0};
    // The receiver lives on the worker, so the callback runs there. The value is atomic because it
    // is written on that thread and polled here by waitFor.
    manager.AddCallback(worker.get(), [&](int, int newDpi) { newOnWorker = newDpi; }, false);
    manager.SetDpi(192);
    EXPECT_TRUE(waitFor([&] { return newOnWorker == 192; }));
}

TEST(DpiScaling, ScreenDpiFollowsTheDesktopPoint)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    // The expected DPI is the mean of the rounded logical X and Y values.
    const float screenDpi =
        float(qRound(screen->logicalDotsPerInchX()) + qRound(screen->logicalDotsPerInchY())) * 0.5f;

    DpiManager manager;
    manager.SetDpi(50);
    // A point outside every screen leaves the DPI set before.
    manager.UpdateFromScreenAt(QPoint(-100000, -100000));  // off the desktop
    EXPECT_EQ(manager.Dpi(), 50.0f);
    manager.UpdateFromScreenAt(screen->geometry().center());
    EXPECT_EQ(manager.Dpi(), screenDpi);
}
