// Sliders: the value slider's mapping and reports, and the jog strip's deltas.

#include "RelativeSlider.h"
#include "SliderBar.h"
#include "guitest.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace guitest;

namespace {

using Report = std::tuple<int, int, bool, bool>;  // value, max, by user, finished

// The slider and its report log; the change callback captures this, so an instance must stay where
// it was built and must not be copied or moved.
struct RecordedSlider
{
    SliderBar slider;
    std::vector<Report> reports;

    RecordedSlider(int max, const ofRectangle& rect, double margin)
    {
        slider.setMax(max);
        slider.setRect(rect);
        slider.setMargin(margin);
        slider.setOnChange([this](int v, int m, bool user, bool finished) { reports.emplace_back(v, m, user, finished); });
    }
};

} // namespace

TEST(SliderBar, DragMapsThePointerToValues)
{
    // The track runs from x 10 to 210, so 200 px span the values 0 to 100.
    RecordedSlider s(100, ofRectangle(0, 0, 220, 20), 10);
    // (110 - 10) / 200 * 100 gives 50.
    EXPECT_TRUE(offer(s.slider, press(110, 10)).consumed);
    EXPECT_TRUE(offer(s.slider, move(500, 300)).consumed);  // followed outside the track
    EXPECT_TRUE(offer(s.slider, move(-50, 10)).consumed);
    // (65 - 10) / 200 * 100 is 27.5, which is stored as 27.
    EXPECT_TRUE(offer(s.slider, move(65, 10)).consumed);
    // The release at x 500 is clamped to 100 and reported twice, first as an ordinary change and
    // then as the finished report.
    const PointerEvent end = offer(s.slider, release(500, 10));
    EXPECT_TRUE(end.consumed);
    EXPECT_FALSE(s.slider.isDragging());
    EXPECT_EQ(s.reports, (std::vector<Report>{{50, 100, true, false},
                                              {100, 100, true, false},
                                              {0, 100, true, false},
                                              {27, 100, true, false},
                                              {100, 100, true, false},
                                              {100, 100, true, true}}));
    EXPECT_EQ(s.slider.getValue(), 100);
    // At 100 the knob sits at the right end of the track, x 210, halfway down the 20 px height.
    EXPECT_EQ(s.slider.getKnobCentre(), ofVec2f(210, 10));
}

TEST(SliderBar, PressesItDoesNotTake)
{
    RecordedSlider s(100, ofRectangle(0, 0, 220, 20), 10);
    // Outside: no drag, and the press stays free (the slider does not block input).
    EXPECT_FALSE(offer(s.slider, press(300, 10)).consumed);
    // Consumed above: no drag either.
    PointerEvent taken = press(110, 10);
    taken.consumed = true;
    s.slider.onPointerEvent(taken);
    EXPECT_FALSE(s.slider.isDragging());
    EXPECT_TRUE(s.reports.empty());
}

TEST(SliderBar, SetValueStoresAndReportsTheLimitedValue)
{
    // Each programmatic value is clamped to 0..max and reported with by-user false and finished
    // true.
    RecordedSlider s(100, ofRectangle(0, 0, 220, 20), 10);
    s.slider.setValue(150);
    s.slider.setValue(-5);
    s.slider.setValue(42);
    EXPECT_EQ(s.reports, (std::vector<Report>{{100, 100, false, true}, {0, 100, false, true}, {42, 100, false, true}}));
    EXPECT_EQ(s.slider.getValue(), 42);
}

TEST(SliderBar, ZeroMaximumOrNoTrackLengthGiveNoDivisionByZero)
{
    // With a maximum of 0, every value clamps to 0 and the knob stays at the left end of the
    // track, (10, 10).
    RecordedSlider empty(0, ofRectangle(0, 0, 220, 20), 10);
    empty.slider.setValue(5);
    EXPECT_EQ(empty.slider.getKnobCentre(), ofVec2f(10, 10));
    offer(empty.slider, press(110, 10));
    EXPECT_EQ(empty.slider.getValue(), 0);

    // A 20 px width minus two 10 px margins leaves a zero-length track; a press there reports 0
    // instead of dividing by that length.
    RecordedSlider narrow(10, ofRectangle(0, 0, 20, 20), 10);
    offer(narrow.slider, press(15, 10));
    EXPECT_EQ(narrow.reports, (std::vector<Report>{{0, 10, true, false}}));
}

TEST(RelativeSlider, ReportsDeltasWhileDragging)
{
    RelativeSlider jog;
    jog.setRect(ofRectangle(0, 800, 1200, 80));
    // 360 units across the 1200 px width: 10 px is 3 units.
    jog.setRange(360);
    std::vector<double> deltas;
    int presses = 0;
    int releases = 0;
    jog.setOnDelta([&](double d) { deltas.push_back(d); });
    jog.setOnPress([&] { ++presses; });
    jog.setOnRelease([&] { ++releases; });

    EXPECT_FALSE(offer(jog, move(600, 840)).consumed);  // not dragging yet
    PointerEvent taken = press(600, 840);
    taken.consumed = true;  // taken above: still starts a drag
    jog.onPointerEvent(taken);
    EXPECT_TRUE(jog.isDragging());
    // +10 px gives +3; the next move, -20 px, gives -6; the change in y is ignored.
    EXPECT_TRUE(offer(jog, move(610, 840)).consumed);
    EXPECT_TRUE(offer(jog, move(590, 100)).consumed);  // the drag goes on outside
    // The release ends the drag and fires the release callback, but the event is left unconsumed.
    EXPECT_FALSE(offer(jog, release(590, 100)).consumed);
    EXPECT_FALSE(jog.isDragging());
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[0], 3.0, 1e-4);
    EXPECT_NEAR(deltas[1], -6.0, 1e-4);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}
