/*
 * Tests how Spinbox and DoubleSpinbox behave under the pointer, the keyboard, typed text and theme
 * changes. Local helpers show a box in its own active, focused window, and Pointer sends mouse
 * events straight to the box's inner line edit, the same as the window system would, optionally
 * marked as coming from a pen or touch. Drag tests rely on the box putting the system pointer back
 * at its drag anchor after each move, so every Move counts its full step from the anchor. Tests
 * that change the theme hold a ThemeGuard, and TestSpinbox and TestDoubleSpinbox exist only to
 * lift protected conversions into public view.
 */
#include "guithemesmanager.h"
#include "spinbox.h"
#include "themeguard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <random>

namespace {

// The protected conversions, reachable for the tests.
struct TestSpinbox : Spinbox
{
    using Spinbox::Spinbox;
    using Spinbox::validate;
    using Spinbox::valueFromText;
};

// Only valueFromText is lifted, since validate is exercised on the integer box alone.
struct TestDoubleSpinbox : DoubleSpinbox
{
    using DoubleSpinbox::DoubleSpinbox;
    using DoubleSpinbox::valueFromText;
};

// Returns the first QLineEdit child, the field that a QAbstractSpinBox edits through, or null if
// there is none.
QLineEdit* editOf(QAbstractSpinBox* box) { return box->findChild<QLineEdit*>(); }

// Shows the box in its own active window with the keyboard focus.
void showFocused(QAbstractSpinBox* box)
{
    box->show();
    QApplication::setActiveWindow(box);
    box->setFocus(Qt::OtherFocusReason);
    // Lets the activation and focus events be delivered before the test sends any input.
    QApplication::processEvents();
}

// Sets the range and value of a box and shows it with the focus.
template <typename Box, typename Number>
void showWithValue(Box& box, Number minimum, Number maximum, Number value)
{
    // The range is set first, so that a value outside QSpinBox's default range is not clamped
    // before the range widens.
    box.setRange(minimum, maximum);
    box.setValue(value);
    showFocused(&box);
}

// A pointer on a spin box's text field, sending events as the window system would.
class Pointer
{
public:
    // The line edit is looked up once here. The source defaults to a real mouse, and
    // MouseEventSynthesizedBySystem stands for a pen or touch.
    Pointer(QAbstractSpinBox* box, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
        : edit(editOf(box)), source(source)
    {
    }

    // Screen position of a point of the field.
    QPoint At(QPoint local) const { return edit->mapToGlobal(local); }

    // The button state passed is the one after the event: held on press and on moves, released on
    // release.
    void Press(QPoint screen) { Send(QEvent::MouseButtonPress, screen, Qt::LeftButton, Qt::LeftButton); }
    void Move(QPoint screen) { Send(QEvent::MouseMove, screen, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint screen) { Send(QEvent::MouseButtonRelease, screen, Qt::LeftButton, Qt::NoButton); }
    void Click(QPoint screen)
    {
        Press(screen);
        Release(screen);
    }

    // Presses, leaves the dead zone to the right and moves on by `step` pixels from the
    // anchor `moves` times, as the field keeps putting the pointer back at the anchor.
    QPoint DragRight(int step, int moves)
    {
        // The press starts 10 pixels into the field, and the first move goes 6 pixels right to
        // leave the dead zone.
        const QPoint start = At(QPoint(10, 5));
        Press(start);
        const QPoint anchor = start + QPoint(6, 0);
        Move(anchor);
        for (int i = 0; i < moves; ++i)
            Move(anchor + QPoint(step, 0));
        return anchor;
    }

private:
    void Send(QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local = edit->mapFromGlobal(screen);
        QMouseEvent event(type, local, local, screen, button, buttons, Qt::NoModifier, source);
        // sendEvent delivers the event at once, so the box's value can be checked straight after
        // each call.
        QApplication::sendEvent(edit, &event);
    }

    QLineEdit* edit;
    Qt::MouseEventSource source;
};

} // namespace

// The box starts read-only with an arrow cursor. A click turns on editing with an I-beam, selects
// the whole value and emits MousePressed once. A second click turns editing off and drops the
// focus, with the value left as it was.
TEST(SpinboxClicks, ClickEditsAndSecondClickLeaves)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    showWithValue(box, 0, 100, 42);
    QLineEdit* edit = editOf(&box);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);

    Pointer pointer(&box);
    QSignalSpy pressed(&box, SIGNAL(MousePressed()));
    pointer.Click(pointer.At(QPoint(10, 5)));
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(edit->selectedText(), "42");
    EXPECT_EQ(pressed.count(), 1);

    pointer.Click(pointer.At(QPoint(10, 5)));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(box.hasFocus());
    EXPECT_EQ(box.value(), 42);
}

TEST(SpinboxClicks, ReturnAppliesTheTypedTextAndDropsTheFocus)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    showFocused(&box);
    Pointer pointer(&box);
    pointer.Click(pointer.At(QPoint(10, 5)));
    QTest::keyClicks(&box, "73");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event is marked ignored before sending, so isAccepted afterwards proves the box itself
    // accepted Return.
    enter.ignore();
    EXPECT_TRUE(QApplication::sendEvent(&box, &enter));
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(box.value(), 73);
    EXPECT_FALSE(box.hasFocus());
}

TEST(SpinboxClicks, ReadOnlyBoxIgnoresThePointer)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    box.setValue(5);
    box.setReadOnly(true);
    showFocused(&box);
    Pointer pointer(&box);
    // The drag and release on a read-only box leave the value at 5.
    pointer.DragRight(10, 3);
    pointer.Release(pointer.At(QPoint(40, 5)));
    EXPECT_EQ(box.value(), 5);
}

TEST(SpinboxDrag, PlainStepsFollowThePointer)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    showWithValue(box, 0, 100, 50);
    QLineEdit* edit = editOf(&box);
    Pointer pointer(&box);
    QSignalSpy steps(&box, SIGNAL(StepBy(Spinbox*, int)));

    // One step per 10 pixels of travel at 96 DPI with the default sensitivity.
    const QPoint anchor = pointer.DragRight(10, 3);
    // Three moves of 10 pixels from 50 give 53 and one StepBy signal each.
    EXPECT_EQ(box.value(), 53);
    EXPECT_EQ(steps.count(), 3);
    // The pointer is hidden and kept at the anchor; the field stays in drag mode.
    EXPECT_EQ(QCursor::pos(), anchor);
    EXPECT_EQ(edit->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(box.cursor().shape(), Qt::BlankCursor);
    EXPECT_TRUE(edit->isReadOnly());

    // Back: the first move averages with the last one forward.
    for (int i = 0; i < 3; ++i)
        pointer.Move(anchor - QPoint(10, 0));
    // Three moves back give only two steps: the first averages +10 and −10 to no change, then 53 −
    // 2 = 51.
    EXPECT_EQ(box.value(), 51);

    pointer.Release(anchor);
    EXPECT_NE(edit->cursor().shape(), Qt::BlankCursor);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(box.hasFocus());  // a drag ends without editing
}

TEST(SpinboxDrag, MultiplyModeScalesByTheMultiplier)
{
    Spinbox box(nullptr, SpinboxDragMode::MULTIPLY);
    showWithValue(box, 0, 1000, 10);
    Pointer pointer(&box);
    pointer.DragRight(10, 1);
    // One 10-pixel move turns 10 into 11.
    EXPECT_EQ(box.value(), 11);
    // Each drag is released before the next begins, so the second one starts from a fresh press.
    pointer.Release(pointer.At(QPoint(10, 5)));

    box.setValue(0);  // 0 times anything stays 0
    pointer.DragRight(10, 5);
    EXPECT_EQ(box.value(), 0);
    pointer.Release(pointer.At(QPoint(10, 5)));
}

// The change is measured against the step in force, not the step of construction time:
// a box stepping by hundredths still moves.
TEST(SpinboxDrag, MultiplyModeComparesWithTheCurrentStep)
{
    DoubleSpinbox box(nullptr, SpinboxDragMode::MULTIPLY);
    box.setRange(0, 10);
    box.setDecimals(3);
    box.setSingleStep(0.01);
    box.setValue(0.5);
    showFocused(&box);
    Pointer pointer(&box);
    pointer.DragRight(10, 1);
    // 0.5 becomes 0.55, the same tenth more per move as 10 to 11, even though the step is 0.01.
    EXPECT_NEAR(box.value(), 0.55, 1e-9);
    pointer.Release(pointer.At(QPoint(10, 5)));
}

TEST(SpinboxDrag, WrapModeJumpsToTheOtherEnd)
{
    Spinbox box(nullptr, SpinboxDragMode::WRAP);
    showWithValue(box, 0, 10, 9);
    Pointer pointer(&box);
    pointer.DragRight(10, 1);
    // 9 steps up to the maximum 10 and is kept there.
    EXPECT_EQ(box.value(), 10);
    // The anchor is At(10, 5) + 6, which is At(16, 5); moving 10 pixels past it continues the same
    // drag, and stepping above 10 wraps to 0.
    pointer.Move(pointer.At(QPoint(16, 5)) + QPoint(10, 0));
    EXPECT_EQ(box.value(), 0);
    pointer.Release(pointer.At(QPoint(10, 5)));
}

// A pen or touch cannot be put back by the program: its drag never moves or hides the
// system pointer, and mouse events in the middle of it are ignored.
TEST(SpinboxDrag, SynthesizedDragLeavesThePointerAlone)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    showWithValue(box, 0, 100, 50);
    QLineEdit* edit = editOf(&box);
    const QPoint rest(3, 3);
    // The system pointer is parked at a known spot, so any warp by the box would show in
    // QCursor::pos().
    QCursor::setPos(rest);

    Pointer pen(&box, Qt::MouseEventSynthesizedBySystem);
    pen.DragRight(10, 2);
    EXPECT_EQ(QCursor::pos(), rest);
    EXPECT_NE(edit->cursor().shape(), Qt::BlankCursor);
    EXPECT_GT(box.value(), 50);

    const int value = box.value();
    Pointer mouse(&box);
    // A real mouse move of 80 pixels during the pen drag changes neither the value nor the
    // pointer.
    mouse.Move(mouse.At(QPoint(16, 5)) + QPoint(80, 0));
    EXPECT_EQ(box.value(), value);
    EXPECT_EQ(QCursor::pos(), rest);
    pen.Release(pen.At(QPoint(10, 5)));
}

// Stepping past an end wraps by the span maximum − minimum, so both ends count as the same point:
// 359 + 1 in 0..359 gives 1, and 95 + 10 in 0..100 gives 105 − 100 = 5. A step that stays inside,
// such as 19 to 20 in 10..20, is kept. The KeyPressed signal fires once per press and carries the
// key code.
TEST(SpinboxKeys, WrapModeKeysWrapAroundTheRange)
{
    struct Case
    {
        int minimum;
        int maximum;
        int value;
        int key;
        int expected;
    };
    const Case cases[] = {
        {0, 359, 359, Qt::Key_Up, 1},
        {0, 360, 360, Qt::Key_Up, 1},
        {0, 360, 0, Qt::Key_Down, 359},
        {0, 100, 95, Qt::Key_PageUp, 5},
        {0, 100, 5, Qt::Key_PageDown, 95},
        {10, 20, 12, Qt::Key_PageDown, 12},
        {10, 20, 19, Qt::Key_Up, 20},
    };
    for (const Case& c : cases) {
        Spinbox box(nullptr, SpinboxDragMode::WRAP);
        box.setRange(c.minimum, c.maximum);
        box.setValue(c.value);
        QSignalSpy keys(&box, SIGNAL(KeyPressed(int)));
        QTest::keyClick(&box, Qt::Key(c.key));
        EXPECT_EQ(box.value(), c.expected) << c.minimum << ".." << c.maximum << " from " << c.value;
        ASSERT_EQ(keys.count(), 1);
        EXPECT_EQ(keys.at(0).at(0).toInt(), c.key);
    }

    // Other modes step as usual and stop at the ends.
    Spinbox plain(nullptr, SpinboxDragMode::STEPS);
    plain.setRange(0, 100);
    plain.setValue(100);
    QTest::keyClick(&plain, Qt::Key_Up);
    // The plain box stops at its maximum of 100 instead of wrapping.
    EXPECT_EQ(plain.value(), 100);
}

TEST(SpinboxKeys, StepByKeysSwitchesToEditing)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    showFocused(&box);
    QTest::keyClick(&box, Qt::Key_Up);
    // An arrow key both steps from 0 to 1 and switches the field out of read-only mode.
    EXPECT_EQ(box.value(), 1);
    EXPECT_FALSE(editOf(&box)->isReadOnly());
}

// Whatever the range, wrapping lands inside it.
TEST(SpinboxWrap, AlwaysLandsInsideTheRange)
{
    // WrapValue reduces by the span maximum − minimum and maps the maximum itself onto the
    // minimum: 360 becomes 0 in 0..360, and 20 becomes 10 in 10..20. A zero span (5..5) returns
    // the minimum, and the full int range, whose span does not fit in an int, keeps 7 as it is.
    struct Case
    {
        int minimum;
        int maximum;
        int value;
        int expected;
    };
    const Case cases[] = {
        {0, 360, 361, 1}, {0, 360, -1, 359}, {0, 360, 360, 0},  {0, 360, 720, 0},
        {0, 359, 360, 1}, {0, 100, 105, 5},  {10, 20, 25, 15},  {10, 20, -25, 15},
        {10, 20, 20, 10}, {-10, 10, 30, 10}, {5, 5, 99, 5},     {INT_MIN, INT_MAX, 7, 7},
    };
    for (const Case& c : cases) {
        Spinbox box(nullptr, SpinboxDragMode::WRAP);
        box.setRange(c.minimum, c.maximum);
        EXPECT_EQ(box.WrapValue(c.value), c.expected) << c.minimum << ".." << c.maximum << " " << c.value;
    }

    // The fixed seed makes the 2000 random ranges repeatable: low lies within −1000..1000, and
    // high lies up to 2000 above it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-100000, 100000);
    Spinbox box(nullptr, SpinboxDragMode::WRAP);
    DoubleSpinbox doubleBox(nullptr, SpinboxDragMode::WRAP);
    for (int i = 0; i < 2000; ++i) {
        int low = any(random) / 100;
        int high = low + std::abs(any(random)) / 50;
        box.setRange(low, high);
        doubleBox.setRange(low, high);
        const int value = any(random);
        const int wrapped = box.WrapValue(value);
        EXPECT_GE(wrapped, low);
        EXPECT_LE(wrapped, high);
        // The 0.25 offset checks that the double box also lands inside for values that are not
        // whole numbers.
        const double wrappedDouble = doubleBox.WrapValue(value + 0.25);
        EXPECT_GE(wrappedDouble, low);
        EXPECT_LE(wrappedDouble, high);
    }

    doubleBox.setRange(0, 360);
    // 370.5 − 360 gives 10.5, and −0.5 + 360 gives 359.5.
    EXPECT_DOUBLE_EQ(doubleBox.WrapValue(370.5), 10.5);
    EXPECT_DOUBLE_EQ(doubleBox.WrapValue(-0.5), 359.5);
    doubleBox.setRange(10, 20);
    EXPECT_DOUBLE_EQ(doubleBox.WrapValue(25), 15);
}

TEST(SpinboxText, PrefixSuffixAndSeparators)
{
    TestSpinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    box.setPrefix("$");
    box.setSuffix(" px");
    QString text = "$12 px";
    int cursor = 3;
    // Acceptable text is left unchanged, together with its cursor.
    EXPECT_EQ(box.validate(text, cursor), QValidator::Acceptable);
    EXPECT_EQ(text, "$12 px");
    EXPECT_EQ(cursor, 3);
    // The prefix and suffix are stripped before parsing, 500 is clamped to the maximum 100, and
    // text that is not a number gives 0.
    EXPECT_EQ(box.valueFromText("$12 px"), 12);
    EXPECT_EQ(box.valueFromText("$500 px"), 100);
    EXPECT_EQ(box.valueFromText("$abc px"), 0);

    TestSpinbox wrapping(nullptr, SpinboxDragMode::WRAP);
    wrapping.setRange(0, 360);
    // A wrapping box wraps typed values instead of clamping them: 370 in 0..360 gives 10.
    EXPECT_EQ(wrapping.valueFromText("370"), 10);

    TestDoubleSpinbox decimal(nullptr, SpinboxDragMode::STEPS);
    decimal.setRange(0, 1e6);
    decimal.setDecimals(1);
    // Commas as group separators are accepted, and the shown text uses a dot with the box's one
    // decimal.
    EXPECT_DOUBLE_EQ(decimal.valueFromText("12,345.5"), 12345.5);
    decimal.setValue(3.5);
    EXPECT_EQ(decimal.text(), "3.5");
}

TEST(SpinboxValueBar, StyleSheetShowsTheValue)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    box.setValue(25);
    box.SetValueBarVisible(true);
    const QString sheet = box.styleSheet();
    // 25 in 0..100 is the fraction 0.25, and the bar colour changes between 0.249 and 0.251, 0.001
    // either side of it. The same stop pattern appears four times in the sheet.
    EXPECT_EQ(sheet.count("stop: 0 #2b77b0, stop: 0.249 #2b77b0, stop: 0.251 "), 4) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Spinbox { background-color: QLinearGradient(x1:0,y1:0, x2:1,y2:0, stop: 0 "
                               "#2b77b0, stop: 0.249 #2b77b0, stop: 0.251 #252525, stop: 1 #252525); }"));
    EXPECT_TRUE(sheet.contains("Spinbox:disabled {"));
    EXPECT_TRUE(sheet.contains("stop: 0.251 #464646, stop: 1 #464646); }"));

    box.setValue(0);
    // At the ends the stops go past the 0..1 range: −0.001 and 0.001 for the minimum, 0.999 and
    // 1.001 for the maximum.
    EXPECT_EQ(box.styleSheet().count("stop: -0.001 #2b77b0, stop: 0.001 #252525"), 1);
    // The value signal alone refreshes the bar too.
    box.QSpinBox::setValue(100);
    EXPECT_TRUE(box.styleSheet().contains("stop: 0.999 #2b77b0, stop: 1.001 #252525"));

    box.setRange(5, 5);  // an empty range shows an empty bar
    // A zero-width range must not divide into "nan" in the gradient.
    EXPECT_FALSE(box.styleSheet().contains("nan"));
}

TEST(SpinboxValueBar, FollowsTheThemeAndKeepsOtherRules)
{
    const ThemeGuard restoreTheme;
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    box.setRange(0, 100);
    box.setValue(50);
    const QString own = "Spinbox { color: red; }";
    box.setStyleSheet(own);

    box.SetValueBarVisible(true);
    // The box's own rules stay at the start of the sheet, with the bar rules after them.
    EXPECT_TRUE(box.styleSheet().startsWith(own));
    EXPECT_TRUE(box.styleSheet().contains("stop: 0.499 #2b77b0, stop: 0.501 #252525"));

    GUIThemesManager::Instance().SetTheme(GUIThemesManager::LIGHT, false);
    const QString light = box.styleSheet();
    EXPECT_TRUE(light.startsWith(own));
    for (const char* background : {"#dadada", "#cfcfcf", "#c9c9c9", "#b9b9b9"})
        EXPECT_TRUE(light.contains(background)) << background;
    EXPECT_FALSE(light.contains("#252525"));
    // The bar colour keeps its two stops in each of the four rules, while the dark background is
    // replaced by the light theme's colours.
    EXPECT_EQ(light.count("#2b77b0"), 8);

    box.SetValueBarVisible(false);
    // Hiding the bar leaves exactly the box's own sheet, and a later theme change does not bring
    // the bar rules back.
    EXPECT_EQ(box.styleSheet(), own);
    GUIThemesManager::Instance().SetTheme(GUIThemesManager::CLASSIC, false);
    EXPECT_EQ(box.styleSheet(), own);
}

TEST(SpinboxLook, SizePoliciesAndStyleProperties)
{
    Spinbox box(nullptr, SpinboxDragMode::STEPS);
    // The fixed horizontal policy is mirrored in a "horizontalPolicy" property, and
    // SetExpandingSizePolicy changes both, with the vertical policy staying fixed.
    EXPECT_EQ(box.property("horizontalPolicy").toString(), "fixed");
    EXPECT_EQ(box.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(box.contextMenuPolicy(), Qt::PreventContextMenu);
    box.SetExpandingSizePolicy();
    EXPECT_EQ(box.property("horizontalPolicy").toString(), "minimum_expanding");
    EXPECT_EQ(box.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(box.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    box.setSpecialValueText("auto");
    box.setRange(0, 10);
    box.setValue(0);
    // The special text counts as shown only while the value equals the minimum, 0 here.
    EXPECT_TRUE(box.IsSpecialValueShown());
    box.setValue(1);
    EXPECT_FALSE(box.IsSpecialValueShown());

    box.setValue(10);
    box.SetAlwaysStep(true);
    // With SetAlwaysStep the up key is not refused at the maximum, yet the value stays at 10.
    QTest::keyClick(&box, Qt::Key_Up);  // enabled, though the value cannot grow
    EXPECT_EQ(box.value(), 10);

    DoubleSpinbox always(nullptr, SpinboxDragMode::STEPS);
    always.SetAlwaysEditable(true);
    // SetAlwaysEditable turns the field's read-only state off at once, without any click.
    EXPECT_FALSE(editOf(&always)->isReadOnly());
}
