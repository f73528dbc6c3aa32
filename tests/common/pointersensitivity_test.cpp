/*
 * Tests the drag helper that turns pointer movement into steps: a dead zone around the start that
 * scales with the DPI, a direction fixed by the movement that leaves it, movement along that axis
 * summed from an anchor point, and pixels per step derived from the stored mouse or tablet
 * sensitivity. A drag runs Begin, then Move calls, then End; Reset stops the active drag but keeps
 * the tablet flag. Cases that change the process-wide DPI restore it through DpiGuard, and the
 * sensitivity cases clear the settings before each run.
 */
#include "dpimanager.h"
#include "pointersensitivity.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

void storeSensitivity(const char* key, const QVariant& value)
{
    // Keys go inside the general group, where these tests expect PointerSensitivity to read them.
    Settings settings;
    settings.beginGroup("general");
    settings.setValue(key, value);
}

// A drag begun at (100, 100) and moved through the offsets from there.
std::unique_ptr<PointerSensitivity> dragThrough(const std::vector<QPoint>& offsets)
{
    auto sensitivity = std::make_unique<PointerSensitivity>();
    sensitivity->Begin(100, 100);
    for (const QPoint& offset : offsets)
        sensitivity->Move(100 + offset.x(), 100 + offset.y());
    return sensitivity;
}

// An active drag in the direction, then one movement of (dx, dy) from the anchor.
void activateAndMove(PointerSensitivity& sensitivity, QPoint activation, int dx, int dy)
{
    sensitivity.Begin(0, 0);
    sensitivity.Move(activation.x(), activation.y());
    // The anchor is where the drag became active, so dx and dy are measured from there rather than
    // from the start.
    const QPoint anchor = sensitivity.AnchorPoint();
    sensitivity.Move(anchor.x() + dx, anchor.y() + dy);
}

// The DPI is one value for the whole process: a case that changes it puts it back when it
// ends, so later cases of the same program start on the screen's own.
class DpiGuard
{
public:
    ~DpiGuard() { DpiManager::Instance().SetDpi(mDpi); }

private:
    // Captured when the guard is made, before the case changes the DPI.
    float mDpi = DpiManager::Instance().Dpi();
};

} // namespace

TEST(PointerSensitivity, DeadZoneScalesWithTheDpi)
{
    const DpiGuard restoreDpi;
    // At the screen's own DPI a distance of 5 stays inside the dead zone and 6 leaves it.
    EXPECT_FALSE(dragThrough({{3, 4}})->IsActive());  // distance 5
    EXPECT_TRUE(dragThrough({{0, 6}})->IsActive());

    DpiManager::Instance().SetDpi(192);
    // At 192 DPI the zone grows: 10 stays inside and 11 leaves it.
    EXPECT_FALSE(dragThrough({{6, 8}})->IsActive());  // distance 10
    EXPECT_TRUE(dragThrough({{11, 0}})->IsActive());
}

TEST(PointerSensitivity, FirstMovementBeyondTheDeadZoneFixesTheDirection)
{
    struct Case
    {
        std::vector<QPoint> offsets;
        int direction;
    };
    // In the fifth case the moves to (4, 0) and back to (2, 0) stay inside the zone, and the move
    // to (2, 6) leaves it going down, so earlier sideways motion does not set the direction.
    const Case cases[] = {
        {{{1, 0}, {2, 0}, {7, 1}}, PointerSensitivity::RIGHT},
        {{{0, -1}, {0, -3}, {1, -8}}, PointerSensitivity::UP},
        {{{-1, 0}, {-3, 0}, {-9, 2}}, PointerSensitivity::LEFT},
        {{{0, 2}, {0, 3}, {1, 9}}, PointerSensitivity::DOWN},
        {{{4, 0}, {2, 0}, {2, 6}}, PointerSensitivity::DOWN},
        // The first movement already leaves the dead zone: nothing recorded to compare with.
        {{{10, 0}}, PointerSensitivity::RIGHT},
        {{{-10, 3}}, PointerSensitivity::LEFT},
        {{{2, 10}}, PointerSensitivity::DOWN},
        {{{0, -10}}, PointerSensitivity::UP},
    };
    for (const Case& c : cases) {
        const auto sensitivity = dragThrough(c.offsets);
        EXPECT_TRUE(sensitivity->IsActive());
        EXPECT_EQ(sensitivity->CurrentDirection(), c.direction)
            << c.offsets.back().x() << "," << c.offsets.back().y();
        // The anchor is the point where the drag left the dead zone, with nothing accumulated yet.
        EXPECT_EQ(sensitivity->AnchorPoint(), QPoint(100, 100) + c.offsets.back());
        EXPECT_EQ(sensitivity->Accumulated(), 0);
    }
}

TEST(PointerSensitivity, MovementsAlongTheAxisAccumulateSmoothed)
{
    PointerSensitivity right;
    right.Begin(0, 0);
    right.Move(10, 0);
    const QPoint anchor = right.AnchorPoint();
    // Activation at (10, 0) fixed RIGHT, so only x counts from here on.
    right.Move(anchor.x() + 4, anchor.y());
    EXPECT_EQ(right.Accumulated(), 4);
    right.Move(anchor.x() + 6, anchor.y() + 50);  // across the axis: ignored
    EXPECT_EQ(right.Accumulated(), 9);            // 4 + (4 + 6) / 2
    right.Move(anchor.x(), anchor.y());           // no movement: nothing happens
    EXPECT_EQ(right.Accumulated(), 9);

    PointerSensitivity up;
    // Upward movement also counts positively: 10 pixels up give 10.
    activateAndMove(up, {0, -10}, 0, -10);
    EXPECT_EQ(up.Accumulated(), 10);
}

TEST(PointerSensitivity, PixelsPerStepFromTheStoredSensitivity)
{
    struct Case
    {
        QVariant mouse;  // invalid: not stored
        QVariant tablet;
        int mousePixels;
        int tabletPixels;
    };
    // At the default of 80 a mouse step is 10 pixels and a tablet step 2; 1 gives 50 and 10, 100
    // gives 1 and 1, 50 gives 25 and 5. Zero, negatives, INT_MIN and a non-number all act like 1,
    // and 1000 acts like 100.
    const Case cases[] = {
        {QVariant(), QVariant(), 10, 2},  // 80, the default
        {1, 1, 50, 10},
        {100, 100, 1, 1},
        {0, 0, 50, 10},
        {-20, -20, 50, 10},
        {1000, 1000, 1, 1},
        {INT_MIN, INT_MIN, 50, 10},
        {"fast", "fast", 50, 10},
        {50, 50, 25, 5},
    };
    for (const Case& c : cases) {
        // Cleared each round so a value from the previous case cannot leak in.
        Settings().clear();
        if (c.mouse.isValid())
            storeSensitivity("spinbox_mouse_sensitivity", c.mouse);
        if (c.tablet.isValid())
            storeSensitivity("spinbox_tablet_sensitivity", c.tablet);
        PointerSensitivity sensitivity;
        EXPECT_EQ(sensitivity.PixelsPerStep(), c.mousePixels) << c.mouse.toString().toStdString();
        sensitivity.SetTablet(true);
        EXPECT_EQ(sensitivity.PixelsPerStep(), c.tabletPixels) << c.tablet.toString().toStdString();
    }

    const DpiGuard restoreDpi;
    DpiManager::Instance().SetDpi(192);
    Settings().clear();
    // Twice the DPI doubles the default mouse step from 10 to 20 pixels.
    EXPECT_EQ(PointerSensitivity().PixelsPerStep(), 20);
}

TEST(PointerSensitivity, WholeStepsAndFractions)
{
    struct Case
    {
        int dx;
        std::optional<int> steps;
        int kept;
    };
    // With 10 pixels per step, 25 gives 2 steps and keeps 5, -25 gives -2 and keeps -5, 9 gives no
    // step and keeps 9, and 30 gives 3 and keeps 0.
    const Case cases[] = {{25, 2, 5}, {9, std::nullopt, 9}, {-25, -2, -5}, {30, 3, 0}};
    for (const Case& c : cases) {
        PointerSensitivity sensitivity;  // 10 pixels per step
        activateAndMove(sensitivity, {10, 0}, c.dx, 0);
        // With false the count is only read and stays, as the next line checks; with true the
        // whole steps are then removed.
        EXPECT_EQ(sensitivity.TakeSteps(false), c.steps) << c.dx;
        EXPECT_EQ(sensitivity.Accumulated(), c.dx);
        EXPECT_EQ(sensitivity.TakeSteps(true), c.steps) << c.dx;
        EXPECT_EQ(sensitivity.Accumulated(), c.kept) << c.dx;
    }

    PointerSensitivity sensitivity;
    activateAndMove(sensitivity, {10, 0}, 25, 0);
    // 2.5 is 25 over 10; the call with true leaves nothing accumulated.
    EXPECT_EQ(sensitivity.StepFraction(false), 2.5);
    EXPECT_EQ(sensitivity.StepFraction(true), 0.0);
    EXPECT_EQ(sensitivity.Accumulated(), 0);

    PointerSensitivity idle;
    idle.Begin(0, 0);
    idle.Move(2, 0);
    // Moved 2 pixels, still inside the dead zone: no steps and no fraction.
    EXPECT_EQ(idle.TakeSteps(true), std::nullopt);
    EXPECT_EQ(idle.StepFraction(false), std::nullopt);
}

TEST(PointerSensitivity, TabletFlagLastsUntilTheDragEnds)
{
    PointerSensitivity sensitivity;
    sensitivity.SetTablet(true);
    sensitivity.Begin(0, 0);
    EXPECT_TRUE(sensitivity.IsTablet());
    sensitivity.Move(20, 0);
    // Reset ends the activation but not the tablet flag; only End clears that flag and the
    // direction.
    sensitivity.Reset();
    EXPECT_TRUE(sensitivity.IsTablet());
    EXPECT_FALSE(sensitivity.IsActive());
    sensitivity.End(0, 0);
    EXPECT_FALSE(sensitivity.IsTablet());
    EXPECT_EQ(sensitivity.CurrentDirection(), PointerSensitivity::NONE);
}
