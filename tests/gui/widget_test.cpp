// The widget base: pointer rules, hit rectangles, alpha through parents and dimming.

#include "GUIStyle.h"
#include "gui.h"
#include "guitest.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <sstream>

using namespace guitest;

namespace {

const ofRectangle kRect(10, 10, 100, 50);  // inside: 10 < x < 110, 10 < y < 60

// Counts how many times each pointer callback fires.
struct Fired
{
    int click = 0, tap = 0, pressOutside = 0, releaseOutside = 0;
};

// The lambdas keep a reference to fired, so fired must outlive any event sent to the widget.
void countCallbacks(Widget& widget, Fired& fired)
{
    widget.setOnClick([&] { ++fired.click; });
    widget.setOnTap([&] { ++fired.tap; });
    widget.setOnPressOutside([&] { ++fired.pressOutside; });
    widget.setOnReleaseOutside([&] { ++fired.releaseOutside; });
}

// One row of the rule table: the widget's state, an optional earlier press, the event with its
// incoming consumed flag, and the expected callbacks, return value and pressed state.
struct RuleCase
{
    const char* name;
    PointerEvent event;
    bool consumedBefore;
    bool enabled;
    bool blocksInput;
    const PointerEvent* pressBefore;  // a press the widget saw first (its callbacks are not counted)
    // expected
    Fired fired;
    bool consumed;
    bool pressedAfter;
};

const PointerEvent kPressInside = press(50, 30);
const PointerEvent kPressOutside = press(200, 200);

} // namespace

// Rows worth tracing: x 10 lies on the edge and counts as outside because kRect's inside test is
// strict. isPressed becomes true after any press, even one outside, consumed or disabled; any
// release clears it, and a move leaves it as it was. A tap requires the release to be less than 4
// px from a press that landed inside.
TEST(WidgetPointerRules, TableOfPressAndReleaseCases)
{
    const RuleCase cases[] = {
        {"press inside clicks and consumes", press(50, 30), false, true, true, nullptr, {1, 0, 0, 0}, true, true},
        {"press on the edge is outside", press(10, 30), false, true, true, nullptr, {0, 0, 1, 0}, false, true},
        {"non-blocking press clicks, leaves it free", press(50, 30), false, true, false, nullptr, {1, 0, 0, 0}, false, true},
        {"press under a consuming widget is only recorded", press(50, 30), true, true, true, nullptr, {}, true, true},
        {"press inside a disabled widget does nothing", press(50, 30), false, false, true, nullptr, {}, false, true},
        {"press outside fires even consumed and disabled", press(200, 200), true, false, true, nullptr, {0, 0, 1, 0}, true, true},
        {"release 3.9 px from the press taps", release(53.9f, 30), false, true, true, &kPressInside, {0, 1, 0, 0}, true, false},
        {"release 4 px away does not tap but consumes", release(54, 30), false, true, true, &kPressInside, {}, true, false},
        {"release after a press outside ends no tap", release(50, 30), false, true, true, &kPressOutside, {}, true, false},
        {"release inside without a press does not tap", release(50, 30), false, true, true, nullptr, {}, true, false},
        {"release inside consumed above does not tap", release(50, 30), true, true, true, &kPressInside, {}, true, false},
        {"release inside a disabled widget does nothing", release(50, 30), false, false, true, &kPressInside, {}, false, false},
        {"release outside a disabled widget still fires", release(200, 200), false, false, true, &kPressInside, {0, 0, 0, 1}, false, false},
        {"a move fires nothing", move(50, 30), false, true, true, &kPressInside, {}, false, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Widget widget;
        widget.setRect(kRect);
        widget.setEnabled(c.enabled);
        widget.setBlocksInput(c.blocksInput);
        Fired fired;
        if (c.pressBefore) {
            // A copy is made because onPointerEvent takes the event by non-const reference and may
            // set its consumed flag.
            PointerEvent earlier = *c.pressBefore;
            widget.onPointerEvent(earlier);
        }
        // The callbacks are attached only after the earlier press, so that press's callbacks are
        // not counted.
        countCallbacks(widget, fired);

        PointerEvent event = c.event;
        // Setting the flag here stands for a widget above that has already taken the event.
        event.consumed = c.consumedBefore;
        EXPECT_EQ(widget.onPointerEvent(event), c.consumed);
        EXPECT_EQ(event.consumed, c.consumed);
        EXPECT_EQ(fired.click, c.fired.click);
        EXPECT_EQ(fired.tap, c.fired.tap);
        EXPECT_EQ(fired.pressOutside, c.fired.pressOutside);
        EXPECT_EQ(fired.releaseOutside, c.fired.releaseOutside);
        EXPECT_EQ(widget.isPressed(), c.pressedAfter);
        // Whether the pointer is inside follows the event's position alone, whatever the enabled,
        // consumed or blocking state.
        EXPECT_EQ(widget.isPointerInside(), kRect.inside(c.event.x, c.event.y));
    }
}

TEST(WidgetPointerRules, CallbackRunsBeforeTheEventIsConsumed)
{
    Widget widget;
    widget.setRect(kRect);
    bool consumedSeenByCallback = true;
    PointerEvent event = press(50, 30);
    // The lambda reads the event's flag at the moment the click callback runs.
    widget.setOnClick([&] { consumedSeenByCallback = event.consumed; });
    widget.onPointerEvent(event);
    EXPECT_FALSE(consumedSeenByCallback);
    EXPECT_TRUE(event.consumed);
}

TEST(WidgetHitRect, GrowsAboutTheCentreAndCanBeFixed)
{
    Widget widget;
    widget.setHitScale(1.5f, 1.5f);
    widget.setRect(ofRectangle(100, 100, 40, 20));
    // A 40x20 rectangle at (100, 100), scaled 1.5, becomes 60x30 around the same centre: x 100 -
    // 10 = 90, y 100 - 5 = 95.
    EXPECT_EQ(widget.getHitRect(), ofRectangle(90, 95, 60, 30));

    // With a zero component, the whole call is rejected and both factors keep their earlier
    // values.
    widget.setHitScale(0.0f, 2.0f);  // ignored
    EXPECT_EQ(widget.getHitScale(), ofVec2f(1.5f, 1.5f));

    // Moving only the position keeps the old hit rectangle.
    widget.setX(0);
    EXPECT_EQ(widget.getHitRect(), ofRectangle(90, 95, 60, 30));

    // A fixed hit rectangle sets the hit scale to (-1, -1), and later rectangle changes leave the
    // hit rectangle where it is.
    widget.setHitRect(ofRectangle(0, 0, 5, 5));
    widget.setRect(ofRectangle(300, 300, 10, 10));
    EXPECT_EQ(widget.getRect(), ofRectangle(300, 300, 10, 10));
    EXPECT_EQ(widget.getHitRect(), ofRectangle(0, 0, 5, 5));
    EXPECT_EQ(widget.getHitScale(), ofVec2f(-1.0f, -1.0f));
}

TEST(WidgetHitRect, WidgetBuiltWithARectangleIsHitFromTheStart)
{
    int clicks = 0;
    // The last constructor argument decides whether the press is consumed, as blocksInput does; in
    // both cases the click fires.
    Widget widget(kRect, 0.0, ofColor::black, [&] { ++clicks; }, true);
    EXPECT_EQ(widget.getHitRect(), kRect);
    EXPECT_TRUE(offer(widget, press(50, 30)).consumed);
    EXPECT_EQ(clicks, 1);

    Widget other;
    other.setup(kRect, 0.0, ofColor::black, [&] { ++clicks; }, false);
    EXPECT_FALSE(offer(other, press(50, 30)).consumed);
    EXPECT_EQ(clicks, 2);
}

// Each layer's alpha multiplies into its widgets' effective alpha, and so does the alpha of a
// layer's parent.
TEST(WidgetAlpha, EffectiveAlphaFollowsTheParents)
{
    GUIManager manager;
    const std::shared_ptr<WidgetLayer> outer = manager.createLayer();
    const std::shared_ptr<WidgetLayer> layer = manager.createLayer();
    const auto widget = std::make_shared<Widget>();
    layer->addWidget(widget);
    // createLayer ties the layer to the manager, and addWidget gives the widget pointers to both.
    EXPECT_EQ(widget->getGUIManager(), &manager);
    EXPECT_EQ(widget->getWidgetLayer(), layer.get());

    widget->setAlpha(0.8);
    EXPECT_DOUBLE_EQ(widget->getEffectiveAlpha(), 0.8);
    layer->setAlpha(0.5);
    // 0.8 times the layer's 0.5 gives 0.4; the parent's 0.5 then gives 0.2, while the widget's own
    // alpha stays 0.8.
    EXPECT_DOUBLE_EQ(widget->getEffectiveAlpha(), 0.4);
    layer->setParent(outer.get());
    outer->setAlpha(0.5);
    EXPECT_DOUBLE_EQ(widget->getEffectiveAlpha(), 0.2);
    EXPECT_DOUBLE_EQ(widget->getAlpha(), 0.8);
}

TEST(WidgetAlpha, DimmingTwiceRestoresTheAlphaBeforeTheFirst)
{
    Widget widget;
    widget.setAlpha(0.8);
    // The second dimming must not record the dimmed 0.5 as the alpha to return to.
    widget.setDisabled(true);
    widget.setDisabled(true);
    EXPECT_DOUBLE_EQ(widget.getAlpha(), 0.5);
    EXPECT_FALSE(widget.isEnabled());
    widget.setDisabled(false);
    EXPECT_DOUBLE_EQ(widget.getAlpha(), 0.8);
    EXPECT_TRUE(widget.isEnabled());
}

TEST(WidgetPrint, NameAndRectangle)
{
    Widget widget;
    widget.mName = "button";
    widget.setRect(ofRectangle(1.5f, 2, 30, 40));
    std::ostringstream out;
    widget.print(out);
    // The format is name:<name> rect:<x>,<y>_<w>x<h>; whole numbers print without decimals.
    EXPECT_EQ(out.str(), "name:button rect:1.5,2_30x40");

    const Widget named(kRect, 0.0, ofColor::black, nullptr, true);
    // A widget built with a rectangle and no name gets a name that starts with Widget_0x.
    EXPECT_EQ(named.mName.rfind("Widget_0x", 0), 0u) << named.mName;
}

// The interface sizes at the usual screen densities: whole parts of 50, 6 and 260 times
// DPI / 96, where the DPI is the truncated mean of both axes; the drop-down spacing never
// scales.
TEST(InterfaceStyle, SizesFollowTheScreenDensity)
{
    // The style is a shared single instance, so the scale is saved here and restored at the end,
    // keeping the sizes other tests see unchanged.
    GUIStyle& style = GUIStyle::Instance();
    const float scaleBefore = style.mScale;
    // Worked rows: 96 by 97 averages 96.5, which truncates to 96 and gives 1.0; 120 by 169
    // averages 144.5, which truncates to 144 and gives 1.5. At 1.25, 50 becomes 62.5 and 6 becomes
    // 7.5, both truncated to 62 and 7.
    const struct
    {
        double dpiX, dpiY;
        float scale;
        int button, margin, panel;
    } cases[] = {
        {96, 96, 1.0f, 50, 6, 260},
        {120, 120, 1.25f, 62, 7, 325},
        {144, 144, 1.5f, 75, 9, 390},
        {96, 97, 1.0f, 50, 6, 260},
        {120, 169, 1.5f, 75, 9, 390},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpiX << " x " << c.dpiY);
        // recompute derives every size from mScale, so it must follow each change of the scale.
        style.mScale = GUIStyle::scaleForDpi(c.dpiX, c.dpiY);
        style.recompute();
        EXPECT_EQ(style.mScale, c.scale);
        EXPECT_EQ(style.mButtonSize, c.button);
        EXPECT_EQ(style.mMargin, c.margin);
        EXPECT_EQ(style.mPanelWidth, c.panel);
        EXPECT_EQ(style.mDropdownSpacing, 6);
    }
    style.mScale = scaleBefore;
    style.recompute();
}

// The same sizes from the screen itself: a process started on the X server with a screen
// of 96, 120 or 144 DPI takes its scale from the screen under its window.
TEST(InterfaceStyle, StartUpTakesTheSizesFromTheScreen)
{
    const struct
    {
        const char* dpi;
        // The stream prints a scale of 1.0 as 1, which is why the first row starts with "1".
        const char* sizes;  // scale, button, margin, panel, drop-down spacing
    } cases[] = {
        {"96", "1 50 6 260 6"},
        {"120", "1.25 62 7 325 6"},
        {"144", "1.5 75 9 390 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The X platform plugin is forced so that the probe reads its density from the X server,
        // with QT_FONT_DPI setting the value for each case.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_FONT_DPI", c.dpi);
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // the X libraries keep memory until exit
        probe.setProcessEnvironment(environment);
        // Starts the program named by GUI_STYLE_PROBE, with no arguments.
        probe.start(GUI_STYLE_PROBE, QStringList());
        // Waits at most 30 seconds; if the probe has not finished by then, the test stops.
        ASSERT_TRUE(probe.waitForFinished(30000));
        // On a nonzero exit code, the probe's error output is shown with the failure.
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        // trimmed drops the newline that the probe's std::endl adds.
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toStdString(), c.sizes);
    }
}
