// The colour picker: layout, the mapping between colours and handle positions, handle
// drags with linked handles, swatches, the brightness slider, and copies.

#include "MultipleColorPicker.h"
#include "guitest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace guitest;

namespace {

const ofRectangle kCentreAt500(500, 400, 0, 0);

std::vector<ofColor> vividPalette()
{
    return {ofColor(255, 0, 0), ofColor(250, 180, 20), ofColor(30, 200, 90), ofColor(20, 60, 230),
            ofColor(140, 10, 160)};
}

void expectNear(const ofVec2f& actual, const ofVec2f& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(MultipleColorPickerLayout, FiveHandlesWithSwatches)
{
    MultipleColorPicker picker(5);
    picker.setRect(kCentreAt500);
    EXPECT_EQ(picker.getRect(), ofRectangle(500 - 182.5f, 400 - 320, 365, 640));
    EXPECT_EQ(picker.getWheelCentre(), ofVec2f(500, 80 + 20 + 50 + 20 + 230));
    EXPECT_FLOAT_EQ(picker.getHandleLimit(), 230 - 21);

    const std::vector<ofVec2f>& swatches = picker.getSwatchCentres();
    ASSERT_EQ(swatches.size(), 5u);
    EXPECT_EQ(swatches[0], ofVec2f(317.5f + 20 + 25, 80 + 20 + 25));
    EXPECT_FLOAT_EQ(swatches[1].x - swatches[0].x, 50 + 18.75f);

    // The slider at the bottom, with a knob like a handle.
    const std::shared_ptr<SliderBar> slider = picker.getBrightnessSlider();
    EXPECT_EQ(slider->getRect(), ofRectangle(317.5f + 20, 400 + 320 - 20 - 50, 325, 50));
    EXPECT_EQ(slider->getMax(), 255);
    EXPECT_EQ(slider->getInnerRingColor(), ofColor(225));
}

TEST(MultipleColorPickerLayout, SingleHandleWheelStandsAboveItsRectangle)
{
    MultipleColorPicker picker(1);
    picker.setScale(0.5f);
    picker.setRect(kCentreAt500);
    EXPECT_TRUE(picker.getSwatchCentres().empty());
    // Rim 13.5, wheel 230, margin 10, slider 25, padding 10 centred on y 400.
    const float top = 400 - (13.5f + 230 + 10 + 25 + 10) / 2;
    EXPECT_FLOAT_EQ(picker.getWheelCentre().y, top + 13.5f + 115);
    EXPECT_FLOAT_EQ(picker.getRect().y, picker.getWheelCentre().y);
    EXPECT_FLOAT_EQ(picker.getRect().height, 115 + 10 + 25 + 10);
    // The wheel counts as part of the picker.
    EXPECT_TRUE(picker.hitTest(500, picker.getWheelCentre().y - 120));
    EXPECT_FALSE(picker.hitTest(500, picker.getWheelCentre().y - 130));
}

TEST(MultipleColorPickerColours, HueAndSaturationPlaceTheHandle)
{
    MultipleColorPicker picker(1);
    picker.setRect(kCentreAt500);
    const float limit = picker.getHandleLimit();
    picker.setHandleHsb(0, 0, 255, 200);
    expectNear(picker.getHandlePosition(0), ofVec2f(0, -limit));
    EXPECT_EQ(picker.getColorsHsb()[0], (MultipleColorPicker::Hsb{0, 255, 200}));

    // Dragged beyond the wheel, a handle stays on the limit circle.
    picker.setHandlePosition(0, 1000, 0);
    expectNear(picker.getHandlePosition(0), ofVec2f(limit, 0));
}

TEST(MultipleColorPickerColours, ReadingBackDoesNotDrift)
{
    MultipleColorPicker picker(5);
    picker.setRect(kCentreAt500);
    for (int hue = 0; hue < 255; ++hue) {
        for (int saturation : {1, 37, 128, 254, 255}) {
            picker.setHandleHsb(0, hue, saturation, 100);
            const MultipleColorPicker::Hsb read = picker.getColorsHsb()[0];
            ASSERT_EQ(read, (MultipleColorPicker::Hsb{hue, saturation, 100})) << hue << " " << saturation;
        }
    }

    // A palette stored from the picker and given back to it at the next run stays as it
    // is, run after run, also with linked handles.
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "free");
        picker.setHandlesLinked(linked);
        picker.setColors(vividPalette());
        picker.setColors(picker.getColors());  // the first run stores the wheel's colours
        const std::vector<ofColor> first = picker.getColors();
        for (int run = 0; run < 10; ++run)
            picker.setColors(picker.getColors());
        EXPECT_EQ(picker.getColors(), first);
    }
}

TEST(MultipleColorPickerColours, HandlesKeepTheirColoursWhateverTheOrderOfColoursAndScale)
{
    const std::vector<MultipleColorPicker::Hsb> palette = {
        {171, 255, 204}, {201, 128, 204}, {231, 40, 204}, {10, 246, 204}, {43, 9, 204}};
    for (bool coloursFirst : {true, false}) {
        SCOPED_TRACE(coloursFirst ? "colours, then scale" : "scale, then colours");
        MultipleColorPicker picker(5);
        picker.setRect(kCentreAt500);
        if (coloursFirst)
            picker.setColorsHsb(palette);
        picker.setScale(0.72f);
        if (!coloursFirst)
            picker.setColorsHsb(palette);
        picker.setScale(0.72f);  // the layout runs again with the same scale at every resize

        const float limit = picker.getHandleLimit();
        EXPECT_FLOAT_EQ(limit, 0.72f * (230 - 21));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(picker.getHandlePosition(i).length(), palette[std::size_t(i)].saturation * limit / 255, 0.01f);
            EXPECT_EQ(picker.getColorsHsb()[std::size_t(i)], palette[std::size_t(i)]);
        }
    }
}

TEST(MultipleColorPickerColours, UnsupportedHandleCountsAreRefused)
{
    for (int count : {0, 2, 3, 4, 6, -1}) {
        MultipleColorPicker picker(count);
        EXPECT_EQ(picker.getHandleCount(), 1) << count;
        picker.setRect(kCentreAt500);
        picker.setHandlesLinked(true);
        EXPECT_EQ(picker.getColors().size(), 1u);
    }
}

TEST(MultipleColorPickerPointer, SingleHandleJumpsToThePointer)
{
    MultipleColorPicker picker(1);
    picker.setRect(kCentreAt500);
    const ofVec2f centre = picker.getWheelCentre();
    EXPECT_TRUE(offer(picker, press(centre.x + 50, centre.y)).consumed);
    expectNear(picker.getHandlePosition(0), ofVec2f(50, 0));
    EXPECT_TRUE(offer(picker, move(centre.x, centre.y + 60)).consumed);
    expectNear(picker.getHandlePosition(0), ofVec2f(0, 60));
    // The release ends the drag without taking the event.
    EXPECT_FALSE(offer(picker, release(2000, 2000)).consumed);
    offer(picker, move(centre.x + 10, centre.y));
    expectNear(picker.getHandlePosition(0), ofVec2f(0, 60));
}

TEST(MultipleColorPickerPointer, LinkedDragMovesTheFollowers)
{
    MultipleColorPicker picker(5);
    picker.setRect(kCentreAt500);
    // Handles 0, 2 and 4 well apart and well inside the wheel.
    picker.setColorsHsb({{0, 100, 255}, {20, 120, 255}, {40, 150, 255}, {60, 120, 255}, {80, 100, 255}});
    picker.setHandlesLinked(true);
    const ofVec2f centre = picker.getWheelCentre();
    const ofVec2f first = picker.getHandlePosition(0);
    const ofVec2f middle = picker.getHandlePosition(2);
    const ofVec2f last = picker.getHandlePosition(4);

    // Grab handle 4 a little off its centre and turn it a quarter about handle 0.
    const ofVec2f grab = centre + last + ofVec2f(3, 2);
    EXPECT_TRUE(offer(picker, press(grab.x, grab.y)).consumed);
    const ofVec2f newLast = first + (last - first).getRotated(90.0f) * 0.5f;
    const ofVec2f target = centre + newLast + ofVec2f(3, 2);
    EXPECT_TRUE(offer(picker, move(target.x, target.y)).consumed);
    offer(picker, release(target.x, target.y));

    expectNear(picker.getHandlePosition(4), newLast, 0.05f);
    // Handle 2 keeps its place in the triangle: turned and scaled with handle 4.
    const ofVec2f expectedMiddle = first + (middle - first).getRotated(90.0f) * 0.5f;
    expectNear(picker.getHandlePosition(2), expectedMiddle, 0.05f);
    // Handles 1 and 3 sit on the arc at the middles of its two segments.
    expectNear(picker.getHandlePosition(1), picker.curvePoint(0.5f));
    expectNear(picker.getHandlePosition(3), picker.curvePoint(1.5f));
    expectNear(picker.curvePoint(0.0f), first);
    expectNear(picker.curvePoint(1.0f), picker.getHandlePosition(2));
    expectNear(picker.curvePoint(2.0f), picker.getHandlePosition(4));
}

TEST(MultipleColorPickerPointer, SwatchTapReportsColoursAndIndex)
{
    MultipleColorPicker picker(5);
    picker.setRect(kCentreAt500);
    picker.setColors(vividPalette());
    std::vector<ofColor> tappedColours;
    int tappedIndex = -1;
    picker.setOnSwatchTap([&](std::vector<ofColor> colours, int index) {
        tappedColours = std::move(colours);
        tappedIndex = index;
    });
    const ofVec2f swatch = picker.getSwatchCentres()[3];
    EXPECT_TRUE(offer(picker, press(swatch.x + 5, swatch.y - 5)).consumed);
    EXPECT_EQ(tappedIndex, 3);
    EXPECT_EQ(tappedColours, picker.getColors());
}

TEST(MultipleColorPickerSlider, FinishedBrightnessGoesToEveryHandle)
{
    GUIManager manager;
    const std::shared_ptr<WidgetLayer> layer = manager.createLayer();
    std::vector<std::vector<ofColor>> reports;
    std::shared_ptr<MultipleColorPicker> picker;
    {
        // Configured as a local value and copied, as the interface builds it.
        MultipleColorPicker prototype(5);
        prototype.setColors(vividPalette());
        prototype.setHandlesLinked(true);
        prototype.setOnColorsChanged([&](std::vector<ofColor> colours) { reports.push_back(std::move(colours)); });
        picker = std::make_shared<MultipleColorPicker>(prototype);
    }
    layer->addWidget(picker);
    picker->setRect(kCentreAt500);
    const std::shared_ptr<SliderBar> slider = picker->getBrightnessSlider();

    // The slider lies above the picker in the layer and takes the drag first.
    const ofRectangle track = slider->getRect();
    PointerEvent event = press(track.x + track.width / 2, track.y + track.height / 2);
    EXPECT_TRUE(manager.onPointerEvent(event));
    reports.clear();
    event = release(track.x + track.width / 2, track.y + track.height / 2);
    manager.onPointerEvent(event);
    ASSERT_FALSE(reports.empty());
    for (const MultipleColorPicker::Hsb& hsb : picker->getColorsHsb())
        EXPECT_EQ(hsb.brightness, 127);
    EXPECT_EQ(reports.back(), picker->getColors());
}
