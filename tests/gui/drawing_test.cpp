// Drawing in a real OpenGL context (a hidden window on the test's X server): each test
// draws widgets into a frame buffer cleared to black, reads it back and checks colours
// where each widget should and should not draw.

#include "CursorStrokeVisualizer.h"
#include "DrawingHelpers.h"
#include "ImageButton.h"
#include "MultipleColorPicker.h"
#include "RadioImageDropdown.h"
#include "RelativeSlider.h"
#include "SliderBar.h"
#include "TextWidget.h"
#include "guitest.h"
#include "imageloading.h"

#include "ofAppGLFWWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofTrueTypeFont.h"
#include "gltest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace guitest;

namespace {

const ofColor kBlack(0, 0, 0);
const ofColor kRed(255, 0, 0);
const ofColor kGreen(0, 255, 0);
const ofColor kWhite(255, 255, 255);

// The circle sprite and the shared quad, as the application's set-up prepares them.
void prepareDrawingHelpers()
{
    loadImageWithResources(":/images/circle.png", circleSprite());
    buildUnitQuad(sharedUnitPlane());
}

// The widgets are laid out on a 400 x 400 area.
template <class Draw>
ofPixels render(Draw draw, int width = 400, int height = 400)
{
    return gltest::render(draw, width, height);
}

::testing::AssertionResult colorIs(const ofPixels& pixels, float x, float y, const ofColor& expected, int tolerance = 8)
{
    const ofColor actual = pixels.getColor(std::size_t(x), std::size_t(y));
    const int channels[3][2] = {{actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}};
    for (const auto& channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): (" << int(actual.r) << ", "
                                                 << int(actual.g) << ", " << int(actual.b) << ") instead of ("
                                                 << int(expected.r) << ", " << int(expected.g) << ", "
                                                 << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

int brightPixelsIn(const ofPixels& pixels, const ofRectangle& area)
{
    int count = 0;
    for (int y = int(area.getTop()); y < int(area.getBottom()); ++y)
        for (int x = int(area.getLeft()); x < int(area.getRight()); ++x)
            if (pixels.getColor(std::size_t(x), std::size_t(y)).getBrightness() > 128)
                ++count;
    return count;
}

class WidgetDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = std::make_unique<ofAppGLFWWindow>();
        mWindow->setup(gltest::hiddenWindowSettings());
        prepareDrawingHelpers();
    }
    void TearDown() override { mWindow.reset(); }

    GUIManager mManager;
    std::shared_ptr<WidgetLayer> mLayer = mManager.createLayer();
    std::unique_ptr<ofAppGLFWWindow> mWindow;
};

} // namespace

TEST_F(WidgetDrawing, FillBorderAndShapeThroughTheLayer)
{
    const auto plain = std::make_shared<Widget>();
    plain->setRect(ofRectangle(10, 10, 40, 20));
    plain->setBackgroundColor(kRed);
    const auto bordered = std::make_shared<Widget>();
    bordered->setRect(ofRectangle(60, 10, 40, 20));
    bordered->setBorderWidth(4);
    bordered->setBorderColor(kWhite);
    bordered->setBackgroundColor(kRed);
    const auto round = std::make_shared<Widget>();
    round->setRect(ofRectangle(110, 10, 40, 40));
    round->setCornerRadius(40);  // as wide as the widget: a circle
    round->setBackgroundColor(kGreen);
    for (const auto& widget : {plain, bordered, round})
        mLayer->addWidget(widget);

    ofPixels pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 30, 20, kRed));
    EXPECT_TRUE(colorIs(pixels, 5, 5, kBlack));
    EXPECT_TRUE(colorIs(pixels, 55, 20, kBlack));
    EXPECT_TRUE(colorIs(pixels, 61, 20, kWhite));
    EXPECT_TRUE(colorIs(pixels, 80, 20, kRed));
    EXPECT_TRUE(colorIs(pixels, 130, 30, kGreen));
    EXPECT_TRUE(colorIs(pixels, 112, 12, kBlack));  // the circle leaves the corners

    // A layer at half alpha halves its widgets' colours; an alpha of 1 out of 255 then
    // rounds down to nothing.
    mLayer->setAlpha(0.5);
    bordered->setBackgroundColor(ofColor(255, 0, 0, 1));
    bordered->setBorderWidth(0);
    pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 30, 20, ofColor(127, 0, 0), 3));
    EXPECT_TRUE(colorIs(pixels, 80, 20, kBlack, 0));

    mLayer->setVisible(false);
    pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 30, 20, kBlack, 0));
}

TEST_F(WidgetDrawing, ImageButtonDrawsItsImageCentred)
{
    const auto icon = std::make_shared<ImageButton>();
    icon->setImagePath(writeImage("wide.png", 100, 50));
    icon->setImageColor(kRed);
    icon->setRect(ofRectangle(100, 100, 60, 60));  // drawn 60 x 30 about (130, 130)
    mLayer->addWidget(icon);

    // A thumbnail given before the tile has a size, as the gallery does.
    ofImage thumbnail;
    thumbnail.allocate(64, 32, OF_IMAGE_COLOR);
    for (std::size_t y = 0; y < 32; ++y)
        for (std::size_t x = 0; x < 64; ++x)
            thumbnail.getPixels().setColor(x, y, kGreen);
    thumbnail.update();
    const auto tile = std::make_shared<ImageButton>();
    tile->setImage(thumbnail);
    tile->setRect(ofRectangle(200, 20, 100, 100));  // drawn 100 x 50 about (250, 70)
    mLayer->addWidget(tile);

    ofPixels pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 130, 130, kRed));
    EXPECT_TRUE(colorIs(pixels, 102, 118, kRed));
    EXPECT_TRUE(colorIs(pixels, 130, 112, kBlack));
    EXPECT_TRUE(colorIs(pixels, 250, 70, kGreen));
    EXPECT_TRUE(colorIs(pixels, 202, 50, kGreen));
    EXPECT_TRUE(colorIs(pixels, 250, 40, kBlack));

    // Turned a quarter, the image stands upright about the same centre.
    icon->setRotation(90);
    tile->clearImage();
    pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 130, 105, kRed));
    EXPECT_TRUE(colorIs(pixels, 105, 130, kBlack));
    EXPECT_TRUE(colorIs(pixels, 250, 70, kBlack));
}

TEST_F(WidgetDrawing, TextWidgetDrawsInsideItsRectangle)
{
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(std::string(MIROVANE_SOURCE_DIR) + "/data/fonts/Questrial-Regular.ttf", 20));
    const auto label = std::make_shared<TextWidget>();
    label->setFont(&font);
    label->setText("HHHH");
    label->setRect(ofRectangle(200, 200, 10, 10));
    label->fitToText();
    mLayer->addWidget(label);

    const ofRectangle rect = label->getRect();
    ofPixels pixels = render([&] { mManager.draw(); });
    EXPECT_GT(brightPixelsIn(pixels, rect), 50);
    EXPECT_EQ(brightPixelsIn(pixels, ofRectangle(0, 0, 400, rect.getTop() - 1)), 0);
    EXPECT_EQ(brightPixelsIn(pixels, ofRectangle(0, rect.getBottom() + 1, 400, 400 - rect.getBottom() - 1)), 0);

    // The text follows the widget's own alpha, not the layer's.
    mLayer->setAlpha(0.01);
    pixels = render([&] { mManager.draw(); });
    EXPECT_GT(brightPixelsIn(pixels, rect), 50);
    label->setAlpha(0.0);
    mLayer->setAlpha(1.0);
    pixels = render([&] { mManager.draw(); });
    EXPECT_EQ(brightPixelsIn(pixels, rect), 0);
}

TEST_F(WidgetDrawing, DropdownShowsItsOptionsBelowWhenOpen)
{
    const auto dropdown = std::make_shared<RadioImageDropdown>();
    dropdown->setRect(ofRectangle(200, 100, 40, 40));
    dropdown->setBackgroundColor(ofColor(0, 0, 255));
    for (int i = 0; i < 2; ++i) {
        const auto option = std::make_shared<ImageButton>();
        option->setBackgroundColor(kRed);
        dropdown->addOption(option);
    }
    dropdown->setSpacing(6);
    mLayer->addWidget(dropdown);

    ofPixels pixels = render([&] { mManager.draw(); });  // closed
    EXPECT_TRUE(colorIs(pixels, 220, 120, ofColor(0, 0, 255)));
    EXPECT_TRUE(colorIs(pixels, 220, 166, kBlack));

    // Without a running loop frames take no time: an instant animation opens at once.
    dropdown->setAnimationDuration(0.0);
    dropdown->open();
    mManager.updateAnimations();
    pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 220, 166, kRed));
    EXPECT_TRUE(colorIs(pixels, 220, 212, kRed));
    EXPECT_TRUE(colorIs(pixels, 220, 143, kBlack));  // the gap
}

TEST_F(WidgetDrawing, SliderKnobStandsAtItsValue)
{
    const auto slider = std::make_shared<SliderBar>();
    slider->setRect(ofRectangle(10, 200, 200, 20));
    slider->setBackgroundColor(ofColor(100));
    slider->setMargin(10);
    slider->setKnobSize(16);
    slider->setValue(100);
    mLayer->addWidget(slider);

    ofPixels pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 200, 210, kWhite));
    EXPECT_TRUE(colorIs(pixels, 20, 210, ofColor(100)));

    slider->setValue(0);
    mLayer->setAlpha(0.5);  // the track fades, the knob keeps its colour
    pixels = render([&] { mManager.draw(); });
    EXPECT_TRUE(colorIs(pixels, 20, 210, kWhite));
    EXPECT_TRUE(colorIs(pixels, 200, 210, ofColor(50), 3));
}

TEST_F(WidgetDrawing, StrokeCursorShowsWhileAFreePressIsHeld)
{
    CursorStrokeVisualizer cursor;
    cursor.setRect(ofRectangle(0, 0, 400, 400));
    for (float x : {60.0f, 80.0f, 100.0f})
        offer(cursor, move(x, 250));
    EXPECT_FALSE(offer(cursor, press(100.7f, 250.2f)).consumed);
    EXPECT_EQ(cursor.getTrailX()[0], 100);
    EXPECT_EQ(cursor.getTrailY()[0], 250);

    ofPixels pixels = render([&] { cursor.draw(); });
    EXPECT_TRUE(colorIs(pixels, 100, 250, kWhite));
    EXPECT_TRUE(colorIs(pixels, 300, 100, kBlack));

    offer(cursor, release(100, 250));
    pixels = render([&] { cursor.draw(); });
    EXPECT_TRUE(colorIs(pixels, 100, 250, kBlack));

    // A press that a widget above took shows nothing.
    PointerEvent taken = press(100, 250);
    taken.consumed = true;
    cursor.onPointerEvent(taken);
    pixels = render([&] { cursor.draw(); });
    EXPECT_TRUE(colorIs(pixels, 100, 250, kBlack));
}

TEST_F(WidgetDrawing, ColourPickerDrawsWheelHandlesAndSwatches)
{
    const auto picker = std::make_shared<MultipleColorPicker>(5);
    picker->setBackgroundColor(ofColor(50));
    picker->setScale(0.5f);
    picker->setColorsHsb({{0, 255, 255}, {30, 200, 255}, {85, 255, 255}, {120, 200, 255}, {170, 255, 255}});
    int reports = 0;
    picker->setOnColorsChanged([&](std::vector<ofColor>) { ++reports; });
    mLayer->addWidget(picker);
    picker->setRect(ofRectangle(200, 200, 0, 0));

    ofPixels pixels = render([&] { mManager.draw(); });
    EXPECT_GE(reports, 1);  // the slider's report each frame

    const ofVec2f centre = picker->getWheelCentre();
    // Handle 2 (green, drawn on top) at its position, ringed in dark grey.
    const ofVec2f green = centre + picker->getHandlePosition(2);
    EXPECT_TRUE(colorIs(pixels, green.x, green.y, kGreen, 12));
    EXPECT_TRUE(colorIs(pixels, green.x + 9.0f, green.y, ofColor(30), 12));
    // Swatch 0 shows handle 0's colour (red).
    const ofVec2f swatch = picker->getSwatchCentres()[0];
    EXPECT_TRUE(colorIs(pixels, swatch.x, swatch.y, kRed, 12));
    // The rim around the wheel in the picker's background colour.
    const float rim = picker->getWheelRadius() + picker->getWheelRim() / 2;
    EXPECT_TRUE(colorIs(pixels, centre.x + rim, centre.y, ofColor(50), 3));
    // The brightness slider's knob at the first handle's brightness (the right end).
    const ofRectangle track = picker->getBrightnessSlider()->getRect();
    EXPECT_TRUE(colorIs(pixels, track.getRight() - track.height / 2, track.y + track.height / 2, kWhite, 12));
    EXPECT_TRUE(colorIs(pixels, 5, 5, kBlack, 0));
}

namespace {

// Runs the main loop: presses the jog strip, lets its dots fade in through the manager's
// animations for half a second, then reads one frame back.
class JogStripApp : public ofBaseApp
{
public:
    void setup() override
    {
        prepareDrawingHelpers();
        mSlider->setRect(ofRectangle(0, 0, 1200, 80));
        mSlider->setDotRadius(10);
        mManager.createLayer()->addWidget(mSlider);
        PointerEvent event = press(600, 40);
        mManager.onPointerEvent(event);
    }
    void update() override
    {
        mManager.update();
        mManager.updateAnimations();
    }
    void draw() override
    {
        if (ofGetElapsedTimef() - mStart < 0.6f) {
            mManager.draw();  // hands the fade to the manager
            return;
        }
        pixels = render([&] { mManager.draw(); }, 1200, 80);
        ofExit();
    }

    ofPixels pixels;

private:
    GUIManager mManager;
    std::shared_ptr<RelativeSlider> mSlider = std::make_shared<RelativeSlider>();
    float mStart = ofGetElapsedTimef();
};

} // namespace

TEST(RelativeSliderDrawing, DotsFollowThePointerAndFadeTowardsTheEnds)
{
    ofCreateWindow(gltest::hiddenWindowSettings());
    const auto app = std::make_shared<JogStripApp>();
    ofRunApp(app);

    const ofPixels& pixels = app->pixels;
    ASSERT_TRUE(pixels.isAllocated());
    // A dot every 42 pixels from the pointer at x 600, none in between.
    for (int i : {0, 1, 5, -5}) {
        SCOPED_TRACE(i);
        EXPECT_GT(pixels.getColor(std::size_t(600 + 42 * i), 40).getBrightness(), 100);
    }
    EXPECT_LT(pixels.getColor(621, 40).getBrightness(), 10);
    // Smaller and fainter towards the ends.
    EXPECT_GT(pixels.getColor(600, 40).getBrightness(), pixels.getColor(600 + 42 * 10, 40).getBrightness());
    EXPECT_LT(pixels.getColor(20, 40).getBrightness(), 10);
}
