// The application object in a real OpenGL context (a hidden window on the test's X
// server): canvases and their buffers, a stroke replayed through the real pointer
// handlers, the glow and scene passes, the circle mask and the background colour.

#include "engineapp.h"

#include <QDir>

#include <climits>

TEST_F(AppTest, SetUpMakesTheSmallCanvasAndFitsIt)
{
    EXPECT_EQ(mApp->mCanvasW, 100);
    EXPECT_EQ(mApp->mPaintW, 150);
    EXPECT_EQ(mApp->mWindowW, 400);
    EXPECT_EQ(mApp->mCanvasScale, 1.0f);
    EXPECT_EQ(mApp->currentKaleidoModel()->getType(), KALEIDO_HEXAGON);
    EXPECT_TRUE(QDir(testenv::homePath() + "/Art/Gallery").exists());
}

TEST_F(AppTest, CanvasBuffersFollowTheArtworkSize)
{
    ASSERT_TRUE(mApp->createCanvas({1920, 1080}, false));
    EXPECT_EQ(mApp->mPaintW, 1620);
    EXPECT_EQ(mApp->mPaintOffsetX, 150);
    EXPECT_EQ(mApp->mPaintOffsetY, -270);
    EXPECT_FLOAT_EQ(mApp->mPaintRatio, 1.5f);
    EXPECT_NEAR(mApp->mCanvasScale, 400.0 / 1920, 1e-6);
    EXPECT_EQ(mApp->mCanvasFbo.getWidth(), 1620);
    EXPECT_EQ(mApp->mCanvasFbo.getNumSamples(), 4);
    EXPECT_EQ(mApp->mGlowFboY.getHeight(), 1620);
    EXPECT_EQ(mApp->mSceneFbo.getWidth(), 1920);
    EXPECT_EQ(mApp->mSceneFbo.getHeight(), 1080);
    EXPECT_EQ(mApp->mCircleMaskFbo.getHeight(), 1080);
    EXPECT_EQ(mApp->mCanvasPixels->getWidth(), 1620u);
    EXPECT_EQ(mApp->mCanvasPixels->getNumChannels(), 3u);

    ASSERT_TRUE(mApp->createCanvas({1920, 1080}, true));
    EXPECT_EQ(mApp->mPaintW, 1080);
}

// Sizes the buffers cannot have give the 10 x 10 canvas and false, whatever their area.
TEST_F(AppTest, ImpossibleCanvasesFallBackToTheSmallestOne)
{
    const tg::Size sizes[] = {{0, 100}, {-3, 7}, {100000, 100}, {100, 100000}, {INT_MAX, INT_MAX}};
    for (const tg::Size& size : sizes) {
        ASSERT_TRUE(mApp->createCanvas({640, 480}, false));
        EXPECT_FALSE(mApp->createCanvas(size, false)) << size.width << "x" << size.height;
        EXPECT_EQ(mApp->mCanvasW, 10);
        EXPECT_EQ(mApp->mCanvasH, 10);
        EXPECT_EQ(mApp->mPaintW, 15);
        EXPECT_EQ(mApp->mSceneFbo.getWidth(), 10);
        EXPECT_TRUE(mApp->mCanvasFbo.isAllocated());
    }
}

TEST_F(AppTest, WindowPointsMapIntoTheCentredScaledArtwork)
{
    ASSERT_TRUE(mApp->createCanvas({1000, 500}, false));
    EXPECT_FLOAT_EQ(mApp->mCanvasScale, 0.4f);
    const ofVec2f centre = mApp->screenToCanvas(200, 150);
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 250);
    const ofVec2f corner = mApp->screenToCanvas(0, 50);
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
}

// A press, a few frames pressed and a release, through the real handlers: the paint
// lands at the point the symmetry folds the pointer to and at its three quarter turns,
// and the scene shows it under the pointer.
TEST_F(AppTest, StrokeThroughTheHandlersPaintsTheFoldAndItsQuarterTurns)
{
    ASSERT_TRUE(mApp->createCanvas({200, 200}, false));
    mApp->mGlowEnabled = false;
    mApp->selectBrushType(5);  // the spare row: large opaque dabs
    const int windowX = 250, windowY = 120;
    const ofVec2f canvasPoint = mApp->screenToCanvas(windowX, windowY);
    ASSERT_EQ(canvasPoint, ofVec2f(150, 70));

    // Resting on the point first, so that the stroke starts slowly.
    for (int i = 0; i < 80; ++i) {
        movePointer(windowX, windowY, false);
        frame();
    }
    ASSERT_LT(mApp->mPointerSpeed, 1.0f);

    mApp->mousePressed(windowX, windowY, 0);
    EXPECT_TRUE(mApp->mMousePressed);
    for (int i = 0; i < 3; ++i) {
        movePointer(windowX, windowY, true);
        frame();
        EXPECT_FALSE(mApp->mStrokeStarting);
    }
    mApp->mouseReleased(windowX, windowY, 0);
    frame();
    EXPECT_FALSE(mApp->mMousePressed);

    const auto model = mApp->currentKaleidoModel();
    int segment = 0, sign = 0;
    const int tile = model->nearestTile(150, 70, ofMatrix4x4());
    const ofVec2f folded = model->mapToSegment(tile, 0, 0, 1, 150, 70, segment, sign, true) * mApp->mPaintRatio;
    const ofPixels paint = pixelsOf(mApp->mCanvasFbo);
    const ofColor black(0, 0, 0);
    EXPECT_TRUE(paintedNear(paint, folded, black)) << folded.x << ", " << folded.y;
    const float side = float(mApp->mPaintW);
    for (const ofVec2f& turned : {ofVec2f(side - folded.y, folded.x), ofVec2f(folded.y, side - folded.x),
                                   ofVec2f(side - folded.x, side - folded.y)})
        EXPECT_TRUE(paintedNear(paint, turned, black)) << turned.x << ", " << turned.y;
    // Far from all four, the paint buffer is untouched.
    EXPECT_FALSE(paintedNear(paint, ofVec2f(side / 2, side / 2), black, 3));

    const ofPixels scene = pixelsOf(mApp->mSceneFbo);
    EXPECT_TRUE(paintedNear(scene, canvasPoint, black));
}

TEST_F(AppTest, TheSceneSamplesThePaintBufferOrItsGlow)
{
    ASSERT_TRUE(mApp->createCanvas({120, 120}, false));
    mApp->setBackgroundColor(ofColor(40, 0, 0), false, false, false);
    struct Case
    {
        bool enabled;
        float intensity;
        int red;  // the even paint, plus its blur scaled by the square of the intensity
    };
    const Case cases[] = {{true, 1.0f, 80}, {true, 0.5f, 50}, {false, 1.0f, 40}, {true, 0.001f, 40}, {true, 0.0f, 40}};
    for (const Case& c : cases) {
        mApp->mGlowEnabled = c.enabled;
        mApp->mGlowIntensity = c.intensity;
        frame();
        const ofColor centre = pixelsOf(mApp->mSceneFbo).getColor(60, 60);
        EXPECT_TRUE(colourNear(centre, ofColor(float(c.red), 0, 0), 2)) << c.enabled << " " << c.intensity;
    }
}

TEST_F(AppTest, CircleMaskFramesTheCircleScene)
{
    ASSERT_TRUE(mApp->createCanvas({200, 100}, false));
    mApp->mGlowIntensity = 2.0f;
    mApp->setBackgroundColor(ofColor(100, 0, 0), false, false, false);

    // 100 + 100 x 2 x 2, clamped; the disc of radius 0.995 x 50 is clear.
    const ofPixels mask = pixelsOf(mApp->mCircleMaskFbo);
    EXPECT_TRUE(colourNear(mask.getColor(0, 0), ofColor(255, 0, 0, 255), 0));
    EXPECT_TRUE(colourNear(mask.getColor(160, 50), ofColor(255, 0, 0, 255), 0));
    EXPECT_EQ(mask.getColor(100, 50).a, 0);
    EXPECT_EQ(mask.getColor(100, 1).a, 0);
    EXPECT_EQ(mask.getColor(100, 98).a, 0);
    EXPECT_EQ(mask.getColor(151, 50).a, 255);

    mApp->mSymmetryType = CIRCLE;
    mApp->mGlowEnabled = false;
    frame();
    EXPECT_EQ(mApp->mScalee, 1.0);
    const ofPixels scene = pixelsOf(mApp->mSceneFbo);
    EXPECT_TRUE(colourNear(scene.getColor(5, 5), ofColor(255, 0, 0), 0));
    EXPECT_TRUE(colourNear(scene.getColor(100, 50), ofColor(100, 0, 0), 1));
}

// The background picker reports its colour every frame: the same colour again must not
// erase the painting; a new one does.
TEST_F(AppTest, OnlyANewBackgroundColourErasesThePainting)
{
    ASSERT_TRUE(mApp->createCanvas({100, 100}, false));
    const auto paintDot = [&] {
        mApp->mCanvasFbo.begin(true);
        ofSetColor(255, 255, 255);
        ofDrawCircle(40, 40, 6);
        mApp->mCanvasFbo.end();
    };
    const auto dotShows = [&] { return pixelsOf(mApp->mCanvasFbo).getColor(40, 40).g > 200; };
    paintDot();
    ASSERT_TRUE(dotShows());

    mApp->mGlowIntensity = 0.7f;
    mApp->setBackgroundColor(mApp->mBackgroundColor, false, true, true);
    EXPECT_TRUE(dotShows());
    EXPECT_EQ(mApp->mGlowIntensity, 0.7f);

    mApp->setBackgroundColor(ofColor(0, 0, 80), false, true, true);
    EXPECT_FALSE(dotShows());
    EXPECT_EQ(mApp->mGlowIntensity, 0.0f);
    EXPECT_TRUE(colourNear(pixelsOf(mApp->mCanvasFbo).getColor(5, 5), ofColor(0, 0, 80), 0));
    EXPECT_TRUE(colourNear(pixelsOf(mApp->mSceneFbo).getColor(5, 5), ofColor(0, 0, 80), 0));

    mApp->setBackgroundColor(ofColor(0, 0, 0), false, true, true);
    EXPECT_EQ(mApp->mGlowIntensity, 1.0f);
}

TEST_F(AppTest, OneWheelStepPerFrameMovesTheScale)
{
    mApp->mouseScrolled(10, 10, 0, 3);
    mApp->mouseScrolled(10, 10, 0, 6);
    EXPECT_DOUBLE_EQ(mApp->mScaleeVelocity, 1.0);
}

namespace {

// The extent of the lit pixels (any red) along a row or a column of the pixels: the
// distance from the first lit one to the last, plus one; 0 when none is lit.
int litExtent(const ofPixels& pixels, int fixed, bool alongRow)
{
    const int length = int(alongRow ? pixels.getWidth() : pixels.getHeight());
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
        const std::size_t x = std::size_t(alongRow ? i : fixed), y = std::size_t(alongRow ? fixed : i);
        if (pixels.getColor(x, y).r > 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

// A paint buffer with one bright line across it and one down it, on a canvas twice as
// wide as high. The horizontal pass spreads the vertical line sideways and leaves the
// horizontal one sharp; the vertical pass then spreads the horizontal line, with steps
// of one artwork pixel each way: one paint pixel across is half the canvas width, down
// half its height, so the vertical spread is about twice the horizontal one.
TEST_F(AppTest, GlowBlursAcrossInTheFirstPassAndDownInTheSecond)
{
    ASSERT_TRUE(mApp->createCanvas({200, 100}, false));
    ASSERT_EQ(mApp->mPaintW, 150);
    mApp->mGlowIntensity = 1.0f;
    const int lineX = 50, lineY = 100;
    mApp->mCanvasFbo.begin(true);
    ofSetColor(255, 255, 255);
    ofDrawRectangle(lineX, 0, 1, 150);
    ofDrawRectangle(0, lineY, 150, 1);
    mApp->mCanvasFbo.end();
    const ofPixels sharp = pixelsOf(mApp->mCanvasFbo);
    // A row and a column away from the crossing, on either line's pixels.
    const int rowOfVertical = 20, columnOfHorizontal = 120;
    ASSERT_EQ(litExtent(sharp, rowOfVertical, true), 1);
    ASSERT_EQ(litExtent(sharp, columnOfHorizontal, false), 1);

    mApp->drawGlow();
    const ofPixels across = pixelsOf(mApp->mGlowFboX);
    const ofPixels glow = pixelsOf(mApp->mGlowFboY);
    const int spreadX = litExtent(across, rowOfVertical, true);
    EXPECT_GT(spreadX, 3);
    EXPECT_EQ(litExtent(across, columnOfHorizontal, false), 1) << "the first pass blurs down";
    EXPECT_EQ(litExtent(glow, rowOfVertical, true), spreadX) << "the second pass blurs across";
    const int spreadY = litExtent(glow, columnOfHorizontal, false);
    EXPECT_GE(spreadY, spreadX * 3 / 2) << spreadX << " across, " << spreadY << " down";
    EXPECT_LE(spreadY, spreadX * 5 / 2) << spreadX << " across, " << spreadY << " down";
    // The sharp paint is added on top of the blur.
    EXPECT_EQ(glow.getColor(std::size_t(lineX), std::size_t(rowOfVertical)).r, 255);
}

// The controls drawn over the scene contrast with the background: the stroke cursor in
// grey 255 − brightness at alpha 77, the rotation dots and the collapse arrow black over
// a bright background (brightness above 127) and white over a dark one.
TEST_F(AppTest, ControlsOverTheSceneContrastWithTheBackground)
{
    const struct
    {
        ofColor background;
        int cursorGrey;
        bool dark;  // black dots and arrow
    } cases[] = {
        {ofColor(0, 0, 0), 255, false},       {ofColor(255, 255, 255), 0, true},
        {ofColor(127, 0, 0), 128, false},     {ofColor(0, 128, 0), 127, true},
        {ofColor(90, 200, 30), 55, true},     {ofColor(20, 30, 127), 128, false},
    };
    const int under = 100;  // grey under the cursor, so that its alpha shows
    ofFbo target;
    target.allocate(100, 100, GL_RGBA);
    PointerEvent press;
    press.type = PointerEventType::Press;
    press.x = 50;
    press.y = 50;
    press.button = 1;
    mApp->mStrokeCursor->onPointerEvent(press);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.background.r) << ", " << int(c.background.g) << ", "
                                          << int(c.background.b));
        mApp->setBackgroundColor(c.background, false, false, false);
        const ofColor ink = c.dark ? ofColor(0, 0, 0, 255) : ofColor(255, 255, 255, 255);
        EXPECT_EQ(mApp->mRotationSlider->getDotColor(), ink);
        EXPECT_EQ(mApp->mArrowButton->getImageColor(), ink);

        target.begin(true);
        ofClear(under, under, under, 255);
        mApp->mStrokeCursor->draw();
        target.end();
        const double shown = c.cursorGrey * 77 / 255.0 + under * (1 - 77 / 255.0);
        const ofColor centre = pixelsOf(target).getColor(50, 50);
        EXPECT_NEAR(centre.r, shown, 1.0);
        EXPECT_EQ(centre.r, centre.g);
        EXPECT_EQ(centre.r, centre.b);
    }
}
