// The painting window's interface in a real OpenGL context (a hidden window on the test's
// X server): the layers, the controls driven by pointer events through the interface
// manager, the layout at a few window sizes, the new-artwork panel and the PNG export.

#include "FullWindowImage.h"
#include "GUIStyle.h"
#include "gltest.h"
#include "ofApp.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <ctime>
#include <functional>

namespace {

class InterfaceApp : public ofApp
{
public:
    using ofApp::mAng2;
    using ofApp::mArrowButton;
    using ofApp::mArrowLayer;
    using ofApp::mBackgroundColor;
    using ofApp::mBackgroundPicker;
    using ofApp::mBackgroundPickerLayer;
    using ofApp::mBrushIcon;
    using ofApp::mBrushLabelLines;
    using ofApp::mBrushLabelOpacity;
    using ofApp::mBrushLabelSize;
    using ofApp::mBrushLabelSpan;
    using ofApp::mBrushLayer;
    using ofApp::mBrushMenu;
    using ofApp::mBrushNameLabel;
    using ofApp::mBrushPanel;
    using ofApp::mBrushPresets;
    using ofApp::mBrushResetButton;
    using ofApp::mBrushSliderLines;
    using ofApp::mBrushSliderOpacity;
    using ofApp::mBrushSliderSize;
    using ofApp::mBrushSliderSpan;
    using ofApp::mBrushType;
    using ofApp::mBrushValueLines;
    using ofApp::mBrushValueOpacity;
    using ofApp::mBrushValueSize;
    using ofApp::mBrushValueSpan;
    using ofApp::mCanvasH;
    using ofApp::mCanvasW;
    using ofApp::mColorIndex;
    using ofApp::mColorMenu;
    using ofApp::mColorModeButton;
    using ofApp::mColorPosition;
    using ofApp::mCreditsBackdrop;
    using ofApp::mCreditsImage;
    using ofApp::mCreditsLayer;
    using ofApp::mExportCountArmed;
    using ofApp::mGallery;
    using ofApp::mGlowButton;
    using ofApp::mGlowIntensity;
    using ofApp::mGlowLabel;
    using ofApp::mGlowLayer;
    using ofApp::mGlowPanel;
    using ofApp::mGlowSlider;
    using ofApp::mGlowValueLabel;
    using ofApp::mGradientMode;
    using ofApp::mGuiScale;
    using ofApp::mGUIManager;
    using ofApp::mHelpImage;
    using ofApp::mHelpLayer;
    using ofApp::mIsPaused;
    using ofApp::mMainLayer;
    using ofApp::mMainMenu;
    using ofApp::mMousePressed;
    using ofApp::mNewArtworkLayer;
    using ofApp::mOverflowMenu;
    using ofApp::mPalettePicker;
    using ofApp::mPalettePickerLayer;
    using ofApp::mPauseButton;
    using ofApp::mPicturesFolder;
    using ofApp::mPreferencesPath;
    using ofApp::loadAppState;
    using ofApp::mRotationLayer;
    using ofApp::mRotationSlider;
    using ofApp::mSaveCounter;
    using ofApp::mScaleeCounter;
    using ofApp::mScaleeTopLine;
    using ofApp::mSplashBackdrop;
    using ofApp::mSplashImage;
    using ofApp::mSplashLayer;
    using ofApp::mStrokeCursor;
    using ofApp::mSymmetryMenu;
    using ofApp::mSymmetryOptionIndex;
    using ofApp::mSymmetryType;
    using ofApp::mToast;
    using ofApp::mToastLayer;
    using ofApp::mWindowH;
    using ofApp::mWindowW;
};

class InterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
        mWindow = ofCreateWindow(gltest::hiddenWindowSettings(1300, 900));
        mApp = std::make_unique<InterfaceApp>();
        mApp->setGalleryPath((testenv::homePath() + "/Art").toStdString());
        mApp->setup();
    }
    void TearDown() override { mApp.reset(); }

    // The painting view with its controls: no gallery, splash or help screen over it.
    void showPaintingView()
    {
        mApp->mGallery->setVisible(false);
        mApp->mSplashLayer->setVisible(false);
        mApp->mHelpLayer->setVisible(false);
    }

    PointerEvent send(int type, float x, float y)
    {
        PointerEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = type == PointerEventType::Move ? 0 : 1;
        mApp->mGUIManager.onPointerEvent(event);
        return event;
    }
    // The pointer moves to the point, presses and releases there.
    void click(float x, float y)
    {
        send(PointerEventType::Move, x, y);
        send(PointerEventType::Press, x, y);
        send(PointerEventType::Release, x, y);
    }
    void click(const Widget& widget) { click(widget.getRect().getCenter().x, widget.getRect().getCenter().y); }

    // Opens the drop-down with a click on its button and chooses an option with another.
    void choose(RadioImageDropdown& menu, int option)
    {
        click(menu);
        ASSERT_TRUE(menu.isOpen());
        menu.updateOpenAnimation(1.0);  // fully open, as the frames of its animation leave it
        click(*menu.getOption(option));
    }

    std::shared_ptr<ofAppGLFWWindow> mWindow;
    std::unique_ptr<InterfaceApp> mApp;
};

// A layer whose widgets the test can read.
struct PanelLayer : WidgetLayer
{
    using WidgetLayer::WidgetLayer;
    using WidgetLayer::mWidgets;
};

bool isFinite(const ofRectangle& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

} // namespace

// At start the splash and the gallery lie over the painting controls and take every
// press; with both gone, a press in the middle of the window reaches free canvas, so no
// panel that starts closed covers it. The controls take presses only where they are.
TEST_F(InterfaceTest, StartingScreensCoverTheControlsAndClosedPanelsLeaveTheCanvasFree)
{
    InterfaceApp& app = *mApp;
    const ofPoint pause = app.mPauseButton->getRect().getCenter();
    const auto pressAt = [&](float x, float y) {
        app.mousePressed(int(x), int(y), 0);
        const bool onCanvas = app.mMousePressed;
        app.mouseReleased(int(x), int(y), 0);
        return onCanvas;
    };
    const int centreX = app.mWindowW / 2, centreY = app.mWindowH / 2;

    ASSERT_TRUE(app.mSplashLayer->isVisible());
    EXPECT_FALSE(pressAt(centreX, centreY));
    app.mSplashLayer->setVisible(false);
    ASSERT_TRUE(app.mGallery->isVisible());
    EXPECT_FALSE(pressAt(centreX, centreY));
    EXPECT_FALSE(pressAt(pause.x, pause.y));
    EXPECT_FALSE(app.mIsPaused) << "the pause button is under the gallery";

    app.mGallery->setVisible(false);
    EXPECT_TRUE(pressAt(centreX, centreY));
    EXPECT_FALSE(pressAt(pause.x, pause.y));
    EXPECT_TRUE(app.mIsPaused);
    EXPECT_EQ(app.mCreditsLayer->getAlpha(), 0.0);
    EXPECT_EQ(app.mHelpLayer->getAlpha(), 0.0);
    EXPECT_EQ(app.mToast->getAlpha(), 0.0);
    // The gallery title is measured in its font and centred in the bar.
    const TextWidget& title = *app.mGallery->getToolbar()->mTitle;
    EXPECT_EQ(title.getText(), "My Gallery");
    EXPECT_GT(title.getRect().width, 2 * title.getPadding());
    EXPECT_NEAR(title.getRect().getCenter().x, app.mWindowW / 2.0f, 1.0f);
    // The stroke cursor is in no layer: it knows no manager.
    EXPECT_EQ(app.mStrokeCursor->getGUIManager(), nullptr);
}

TEST_F(InterfaceTest, ControlsStartInStepWithThePainting)
{
    InterfaceApp& app = *mApp;
    // The symmetry menu shows the symmetry drawn, so that saving it keeps that symmetry.
    ASSERT_EQ(app.mSymmetryType, KALEIDO_HEXAGON);
    EXPECT_EQ(app.mSymmetryMenu->getSelectedIndex(), 1);
    EXPECT_EQ(app.mSymmetryMenu->getImagePath(), ":/icons/mode-hexa-full.png");
    app.createNewArtwork({200, 100});
    EXPECT_EQ(app.mSymmetryOptionIndex.at(app.mSymmetryType), app.mSymmetryMenu->getSelectedIndex());
    // Set-up chose colour 2 in gradient mode: the menu's face is the gradient disc.
    EXPECT_EQ(app.mColorIndex, 2);
    EXPECT_TRUE(app.mGradientMode);
    EXPECT_EQ(app.mColorMenu->getBackgroundColor().a, 0);
    EXPECT_EQ(app.mOverflowMenu->getOptionCount(), 3);
    EXPECT_EQ(app.mColorMenu->getOptionCount(), 8);
    EXPECT_EQ(app.mBrushMenu->getOptionCount(), 6);
    EXPECT_EQ(app.mMainMenu->getOptionCount(), 5);
    EXPECT_EQ(app.mBrushSliderSize->getMax(), 99);
    for (const auto& slider : {app.mBrushSliderLines, app.mBrushSliderSpan, app.mBrushSliderOpacity})
        EXPECT_EQ(slider->getMax(), 9);
    EXPECT_EQ(app.mGlowSlider->getMax(), 10);
    // Value labels are sized for two digits and start empty.
    EXPECT_EQ(app.mGlowValueLabel->getText(), "");
    EXPECT_GT(app.mGlowValueLabel->getRect().width, 0.0f);
    // The palette's colours are on the colour menu's first five options.
    EXPECT_EQ(app.mColorMenu->getOption(0)->getBackgroundColor(), ofColor(5, 0, 204, 255));
}

TEST_F(InterfaceTest, MenusChooseBrushSymmetryAndBackgroundThroughThePointer)
{
    InterfaceApp& app = *mApp;
    showPaintingView();

    choose(*app.mBrushMenu, BRUSH_DASHED);
    EXPECT_EQ(app.mBrushType, BRUSH_DASHED);
    EXPECT_EQ(app.mBrushMenu->getImagePath(), ":/icons/brush-dashed.png");
    EXPECT_EQ(app.mBrushIcon->getImagePath(), ":/icons/brush-dashed.png");
    EXPECT_EQ(app.mBrushNameLabel->getText(), "Dashed Brush");
    EXPECT_FALSE(app.mBrushMenu->isOpen());

    // The circle keeps the scale wave; any other symmetry starts it again.
    app.mScaleeCounter = 3.0;
    app.mScaleeTopLine = 0.5;
    choose(*app.mSymmetryMenu, 0);
    EXPECT_EQ(app.mSymmetryType, CIRCLE);
    EXPECT_EQ(app.mScaleeCounter, 3.0);
    EXPECT_EQ(app.mSymmetryMenu->getImagePath(), ":/icons/mode-circle.png");
    choose(*app.mSymmetryMenu, 2);
    EXPECT_EQ(app.mSymmetryType, SQUARE);
    EXPECT_EQ(app.mScaleeCounter, 0.0);
    EXPECT_EQ(app.mScaleeTopLine, 1.0);
    EXPECT_TRUE(app.mRotationLayer->isVisible());

    // Background options: white, black and the custom colour; a choice re-arms the export count.
    const struct
    {
        int option;
        ofColor background;
        float glow;
        int glowPosition;
    } backgrounds[] = {
        {2, ofColor(255, 255, 255, 255), 0.0f, 0},
        {1, ofColor(0, 0, 0, 255), 1.0f, 5},
        {3, ofColor(26, 52, 126, 255), 0.0f, 0},
    };
    for (const auto& row : backgrounds) {
        SCOPED_TRACE(row.option);
        app.mExportCountArmed = false;
        choose(*app.mMainMenu, row.option);
        EXPECT_EQ(app.mBackgroundColor, row.background);
        EXPECT_FLOAT_EQ(app.mGlowIntensity, row.glow);
        EXPECT_EQ(app.mGlowSlider->getValue(), row.glowPosition);
        EXPECT_TRUE(app.mExportCountArmed);
    }
    // Contrast colours over the custom (dark) background.
    EXPECT_EQ(app.mRotationSlider->getAlpha(), 0.7);

    // The colour-pick option opens the background picker on the custom colour.
    choose(*app.mMainMenu, 4);
    EXPECT_TRUE(app.mBackgroundPickerLayer->isVisible());
    EXPECT_EQ(app.mBackgroundPicker->getColors().front(), app.mBackgroundColor);
}

TEST_F(InterfaceTest, PalettePickerHandlesSitOnTheirColoursAtFirstStartAndDrag)
{
    // A first start: the colours reached the picker before the layout gave it its scale.
    InterfaceApp& app = *mApp;
    showPaintingView();
    choose(*app.mColorMenu, app.mColorMenu->getOptionCount() - 1);
    ASSERT_TRUE(app.mPalettePickerLayer->isVisible());

    MultipleColorPicker& picker = *app.mPalettePicker;
    const float limit = picker.getHandleLimit();
    const std::vector<ofColor> palette = app.paletteColors();
    for (int i = 0; i < picker.getHandleCount(); ++i) {
        SCOPED_TRACE(i);
        const float distance = picker.getHandlePosition(i).length();
        EXPECT_LE(distance, limit + 0.01f);
        // Handles 1 and 3 follow the arc through the others.
        if (i % 2 == 0) {
            EXPECT_NEAR(distance, palette[std::size_t(i)].getSaturation() * limit / 255, 0.5f);
        }
    }

    // A press on a handle grabs it, and the drag moves it; the picker stays open.
    const ofVec2f grab = picker.getWheelCentre() + picker.getHandlePosition(0);
    const ofVec2f inwards = -picker.getHandlePosition(0).getNormalized() * 30.0f;
    send(PointerEventType::Move, grab.x, grab.y);
    send(PointerEventType::Press, grab.x, grab.y);
    send(PointerEventType::Move, grab.x + inwards.x, grab.y + inwards.y);
    send(PointerEventType::Release, grab.x + inwards.x, grab.y + inwards.y);
    EXPECT_TRUE(app.mPalettePickerLayer->isVisible());
    const ofVec2f moved = picker.getWheelCentre() + picker.getHandlePosition(0);
    EXPECT_NEAR(moved.x, grab.x + inwards.x, 0.01f);
    EXPECT_NEAR(moved.y, grab.y + inwards.y, 0.01f);
}

TEST_F(InterfaceTest, TogglesPauseAndColourModeAndFoldTheControls)
{
    InterfaceApp& app = *mApp;
    showPaintingView();

    click(*app.mPauseButton);
    EXPECT_TRUE(app.mIsPaused);
    EXPECT_EQ(app.mPauseButton->getImagePath(), ":/icons/play.png");
    click(*app.mPauseButton);
    EXPECT_FALSE(app.mIsPaused);

    // Solid mode shows the selected colour on the menu's face.
    click(*app.mColorModeButton);
    EXPECT_FALSE(app.mGradientMode);
    EXPECT_EQ(app.mColorMenu->getBackgroundColor(), app.mColorMenu->getOption(2)->getBackgroundColor());
    click(*app.mColorModeButton);
    EXPECT_TRUE(app.mGradientMode);

    // Colour menu: black is a plain colour; the picker option opens the palette picker.
    app.mColorMenu->selectOption(5, true);
    EXPECT_EQ(app.mColorIndex, 5);
    EXPECT_EQ(app.mColorPosition, -2.0);
    EXPECT_EQ(app.mColorMenu->getBackgroundColor(), ofColor(0, 0, 0, 255));
    choose(*app.mColorMenu, 7);
    EXPECT_TRUE(app.mPalettePickerLayer->isVisible());
    EXPECT_FALSE(app.mColorMenu->isOpen());
    // A tap on a swatch of the picker closes it and chooses that palette colour (the last
    // swatch, in the corner away from the handles on the wheel's rim).
    const ofVec2f swatch = app.mPalettePicker->getSwatchCentres().at(4);
    click(swatch.x, swatch.y);
    EXPECT_FALSE(app.mPalettePickerLayer->isVisible());
    EXPECT_EQ(app.mColorIndex, 4);
    EXPECT_EQ(app.mColorPosition, 200.0);

    click(*app.mArrowButton);
    EXPECT_EQ(app.mArrowButton->getIndex(), 1);
}

TEST_F(InterfaceTest, GlowPanelOpensOnTheButtonAndTheSliderSetsTheGlow)
{
    InterfaceApp& app = *mApp;
    showPaintingView();
    ASSERT_FLOAT_EQ(app.mGlowIntensity, 1.0f);

    click(*app.mGlowButton);
    ASSERT_TRUE(app.mGlowLayer->isVisible());
    EXPECT_EQ(app.mGlowSlider->getValue(), 5);
    EXPECT_EQ(app.mGlowValueLabel->getText(), "5");

    // A drag to the slider's right end gives the full glow when released.
    const ofRectangle track = app.mGlowSlider->getRect();
    const float y = track.getCenter().y;
    send(PointerEventType::Move, app.mGlowSlider->getKnobCentre().x, y);
    send(PointerEventType::Press, app.mGlowSlider->getKnobCentre().x, y);
    send(PointerEventType::Move, track.getRight() + 20, y);
    EXPECT_FLOAT_EQ(app.mGlowIntensity, 1.0f);  // not before the release
    send(PointerEventType::Release, track.getRight() + 20, y);
    EXPECT_EQ(app.mGlowSlider->getValue(), 10);
    EXPECT_FLOAT_EQ(app.mGlowIntensity, 2.0f);

    // A press elsewhere closes the panel; the glow button toggles it.
    click(20, 450);
    EXPECT_FALSE(app.mGlowLayer->isVisible());
    click(*app.mGlowButton);
    EXPECT_TRUE(app.mGlowLayer->isVisible());
    click(*app.mGlowButton);
    EXPECT_FALSE(app.mGlowLayer->isVisible());
}

TEST_F(InterfaceTest, BrushPanelSlidersWriteThePresetAndResetRestoresIt)
{
    InterfaceApp& app = *mApp;
    showPaintingView();

    choose(*app.mBrushMenu, 5);
    ASSERT_TRUE(app.mBrushLayer->isVisible());
    EXPECT_TRUE(app.mBrushMenu->isOpen() == false);
    // Normal brush, 10 lines and size 1.5: positions 9 and 5.
    EXPECT_EQ(app.mBrushSliderLines->getValue(), 9);
    EXPECT_EQ(app.mBrushValueLines->getText(), "10");
    EXPECT_EQ(app.mBrushSliderSize->getValue(), 5);
    EXPECT_EQ(app.mBrushValueSize->getText(), "6");
    EXPECT_NEAR(app.mBrushPresets[BRUSH_NORMAL].size, 5.0 / 99 * 20 + 0.5, 1e-5);

    app.mBrushSliderLines->setValue(4);
    EXPECT_EQ(app.mBrushPresets[BRUSH_NORMAL].lines, 5.0f);
    EXPECT_EQ(app.mBrushValueLines->getText(), "5");
    app.mBrushSliderSize->setValue(0);
    EXPECT_FLOAT_EQ(app.mBrushPresets[BRUSH_NORMAL].size, 0.5f);
    app.mBrushSliderOpacity->setValue(0);
    EXPECT_FLOAT_EQ(app.mBrushPresets[BRUSH_NORMAL].opacity, 1.0f);  // 20 / 20

    // The reset button sits under the sliders; a press on it keeps the panel open.
    click(*app.mBrushResetButton);
    EXPECT_TRUE(app.mBrushLayer->isVisible());
    EXPECT_EQ(app.mBrushPresets[BRUSH_NORMAL].lines, 10.0f);
    EXPECT_EQ(app.mBrushSliderLines->getValue(), 9);
    EXPECT_NEAR(app.mBrushPresets[BRUSH_NORMAL].size, 1.5101, 1e-4);

    // A press on another slider keeps the panel; a press away from it closes it.
    click(*app.mBrushSliderSpan);
    EXPECT_TRUE(app.mBrushLayer->isVisible());
    click(20, 850);
    EXPECT_FALSE(app.mBrushLayer->isVisible());
}

TEST_F(InterfaceTest, BrushPanelTakesStoredValuesFarBeyondItsSliders)
{
    // The reader takes any size and span; the sliders stop at their ends.
    InterfaceApp& app = *mApp;
    showPaintingView();
    const char* const preferences = "1\n1\n171 255 204\n201 255 204\n231 255 204\n10 246 204\n43 255 204\n"
                                    "2\n0 0 0\n26 52 126\n0\n0\n0\n0\n0 0\n0 1\n"
                                    "10 50 1 1e30 0.6 0.15 1 0 3e20 20 \n";  // cut after the Normal row
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(app.mPreferencesPath), preferences));
    app.loadAppState();
    ASSERT_EQ(app.mBrushPresets[BRUSH_NORMAL].size, 1e30f);

    choose(*app.mBrushMenu, 5);
    ASSERT_TRUE(app.mBrushLayer->isVisible());
    EXPECT_EQ(app.mBrushSliderSize->getValue(), app.mBrushSliderSize->getMax());
    EXPECT_EQ(app.mBrushSliderSpan->getValue(), app.mBrushSliderSpan->getMax());
    EXPECT_EQ(app.mBrushSliderLines->getValue(), 9);
}

TEST_F(InterfaceTest, RotationDragTurnsTheScene)
{
    InterfaceApp& app = *mApp;
    showPaintingView();
    const ofRectangle strip = app.mRotationSlider->getRect();
    const float y = strip.getCenter().y;
    const double before = app.mAng2;
    send(PointerEventType::Press, 100, y);
    send(PointerEventType::Move, 100 + strip.width / 10, y);
    send(PointerEventType::Release, 100 + strip.width / 10, y);
    EXPECT_NEAR(std::fabs(app.mAng2 - before), 6.75, 0.1);
}

TEST_F(InterfaceTest, GalleryNewButtonShowsThePanelAndARowHandsItsSize)
{
    InterfaceApp& app = *mApp;
    ImageButton& newButton = *app.mGallery->getToolbar()->mNewButton;
    newButton.setRect(ofRectangle(15, 15, 45, 45));
    PointerEvent press;
    press.type = PointerEventType::Press;
    press.x = newButton.getRect().getCenter().x;
    press.y = newButton.getRect().getCenter().y;
    PointerEvent release = press;
    release.type = PointerEventType::Release;
    newButton.onPointerEvent(press);
    newButton.onPointerEvent(release);
    EXPECT_TRUE(app.mNewArtworkLayer->isVisible());

    // A panel of its own, to see the rows and what a tap hands on.
    GUIManager manager;
    const auto layer = std::make_shared<PanelLayer>(&manager);
    manager.addLayer(layer);
    std::vector<tg::Size> chosen;
    app.CreateNewArtworkDialog(layer, [&chosen](const tg::Size& size) { chosen.push_back(size); });
    EXPECT_FALSE(layer->isVisible());
    const struct
    {
        const char* label;
        int width;
        int height;
    } rows[] = {
        {"Full Screen", ofGetScreenWidth(), ofGetScreenHeight()},
        {"Square Screen", 1080, 1080},
        {"HD", 1280, 720},
        {"Full HD", 1920, 1080},
        {"3K 4:3", 3072, 2304},
        {"3K Square", 3072, 3072},
        {"4K 16:9", 4096, 2160},
    };
    ASSERT_EQ(ofGetScreenWidth(), 1920);  // the test's X screen
    const float s = GUIStyle::Instance().mScale;
    ASSERT_EQ(layer->mWidgets.size(), 2 * std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        const auto label = std::dynamic_pointer_cast<TextWidget>(layer->mWidgets[2 * i]);
        const auto size = std::dynamic_pointer_cast<TextWidget>(layer->mWidgets[2 * i + 1]);
        ASSERT_TRUE(label && size);
        EXPECT_EQ(label->getText(), rows[i].label);
        EXPECT_EQ(size->getText(),
                  std::to_string(rows[i].width) + " x " + std::to_string(rows[i].height) + " px");
        EXPECT_EQ(label->getRect(), ofRectangle(int(75 * s), int(50 * s) + int(i) * int(40 * s), int(380 * s), 36 * s));
        EXPECT_EQ(size->getRect().x, label->getRect().x + 200 * s);

        // A tap on the row hides the panel and hands the row's size on.
        layer->setVisible(true);
        const float y = int(50 * s) + int(i) * int(40 * s) + 18 * s;
        PointerEvent tap;
        tap.type = PointerEventType::Press;
        tap.x = int(75 * s) + 20 * s;
        tap.y = y;
        layer->onPointerEvent(tap);
        tap.type = PointerEventType::Release;
        tap.consumed = false;
        layer->onPointerEvent(tap);
        EXPECT_FALSE(layer->isVisible());
        ASSERT_EQ(chosen.size(), i + 1);
        EXPECT_EQ(chosen.back().width, rows[i].width);
        EXPECT_EQ(chosen.back().height, rows[i].height);
    }

    // Any release outside the rows only hides the panel.
    layer->setVisible(true);
    PointerEvent away;
    away.type = PointerEventType::Release;
    away.x = 1200;
    away.y = 800;
    layer->onPointerEvent(away);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(chosen.size(), std::size(rows));

    // A null layer gets nothing.
    app.CreateNewArtworkDialog(nullptr, [&chosen](const tg::Size& size) { chosen.push_back(size); });
}

TEST_F(InterfaceTest, LayoutPlacesTheTopRowAndSurvivesAnEmptyWindow)
{
    InterfaceApp& app = *mApp;
    // At the interface scale 1.
    GUIStyle::Instance().mScale = 1.0f;
    GUIStyle::Instance().recompute();
    app.mGuiScale = 1.0f;
    ASSERT_EQ(app.mWindowW, 1300);
    app.layoutWidgets();

    const struct
    {
        const char* name;
        std::shared_ptr<Widget> widget;
        float x;
    } topRow[] = {
        {"main menu", app.mMainMenu, 390},    {"colour mode", app.mColorModeButton, 446},
        {"colour menu", app.mColorMenu, 502}, {"brush menu", app.mBrushMenu, 558},
        {"overflow", app.mOverflowMenu, 860}, {"pause", app.mPauseButton, 804},
        {"glow", app.mGlowButton, 748},       {"symmetry", app.mSymmetryMenu, 692},
    };
    for (const auto& entry : topRow) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.widget->getRect(), ofRectangle(entry.x, 5, 50, 50));
    }
    EXPECT_EQ(app.mArrowButton->getRect(), ofRectangle(625, 0, 50, 50));
    EXPECT_EQ(app.mRotationSlider->getRect(), ofRectangle(0, 820, 1300, 80));
    // The glow slider and the four brush sliders: 237.6 wide, 1.1 x knob 30 + 2 x border 5
    // high, centred; their labels 5 to the left and their values 5 to the right, 5 higher.
    // The brush panel lists Size, Opacity, Lines and Span from the top, 1.2 buttons apart.
    const struct
    {
        const char* name;
        std::shared_ptr<SliderBar> slider;
        std::shared_ptr<TextWidget> label;
        std::shared_ptr<TextWidget> value;
        float y;
    } rows[] = {
        {"glow", app.mGlowSlider, app.mGlowLabel, app.mGlowValueLabel, 113},
        {"size", app.mBrushSliderSize, app.mBrushLabelSize, app.mBrushValueSize, 175},
        {"opacity", app.mBrushSliderOpacity, app.mBrushLabelOpacity, app.mBrushValueOpacity, 235},
        {"lines", app.mBrushSliderLines, app.mBrushLabelLines, app.mBrushValueLines, 295},
        {"span", app.mBrushSliderSpan, app.mBrushLabelSpan, app.mBrushValueSpan, 355},
    };
    const auto expectRect = [](const ofRectangle& actual, const ofRectangle& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
        EXPECT_NEAR(actual.width, expected.width, 1e-3);
        EXPECT_NEAR(actual.height, expected.height, 1e-3);
    };
    ofRectangle brushBox = app.mBrushIcon->getRect();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectRect(row.slider->getRect(), ofRectangle(531.2f, row.y, 237.6f, 43));
        const ofRectangle label = row.label->getRect();
        EXPECT_GT(label.width, 0);
        EXPECT_NEAR(label.x, 531.2f - label.width - 5, 1e-3);
        EXPECT_NEAR(label.y, row.y - 5, 1e-3);
        EXPECT_NEAR(row.value->getRect().x, 773.8f, 1e-3);
        EXPECT_NEAR(row.value->getRect().y, row.y - 5, 1e-3);
        if (row.slider != app.mGlowSlider) {
            brushBox.growToInclude(row.slider->getRect());
            brushBox.growToInclude(label);
            brushBox.growToInclude(row.value->getRect());
        }
    }
    ofRectangle glowPanel = app.mGlowSlider->getRect();
    glowPanel.growToInclude(app.mGlowLabel->getRect());
    glowPanel.growToInclude(app.mGlowValueLabel->getRect());
    expectRect(app.mGlowPanel->getRect(), ofRectangle(glowPanel.x - 10, glowPanel.y - 10, glowPanel.width + 20,
                                                      glowPanel.height + 20));
    // The brush icon above the Size slider, the brush name beside it, the reset button
    // centred under all of it.
    expectRect(app.mBrushIcon->getRect(), ofRectangle(541.2f, 115, 50, 50));
    EXPECT_NEAR(app.mBrushNameLabel->getRect().x, 581.2f, 1e-3);
    EXPECT_NEAR(app.mBrushNameLabel->getRect().y, 112.7f, 1e-3);
    brushBox.growToInclude(app.mBrushNameLabel->getRect());
    brushBox = ofRectangle(brushBox.x - 10, brushBox.y - 10, brushBox.width + 20, brushBox.height + 20);
    const ofRectangle reset(brushBox.x + brushBox.width / 2 - 25, brushBox.getBottom(), 50, 50);
    expectRect(app.mBrushResetButton->getRect(), reset);
    expectRect(app.mBrushPanel->getRect(), ofRectangle(brushBox.x, brushBox.y, brushBox.width,
                                                       brushBox.height + 50 + 20));

    // Full-window pictures are fitted, never loaded again, through any number of sizes.
    auto splash = std::dynamic_pointer_cast<FullWindowImage>(app.mSplashImage);
    ASSERT_TRUE(splash && splash->isLoaded());
    const unsigned texture = splash->getTextureId();
    EXPECT_EQ(splash->getImageRect(), ofRectangle(0, (900 - 1300 * 1080 / 1920.0f) / 2, 1300, 1300 * 1080 / 1920.0f));
    for (int width = 400; width <= 1600; width += 37) {
        app.mWindowW = width;
        app.mWindowH = 700;
        app.fitCanvasToWindow();
    }
    EXPECT_EQ(splash->getTextureId(), texture);
    EXPECT_EQ(app.mHelpImage->getRect(), ofRectangle(0, 0, app.mWindowW, 700));

    // An empty window (before the first resize, or minimised) lays out without a NaN.
    app.mWindowW = 0;
    app.mWindowH = 0;
    app.fitCanvasToWindow();
    for (const std::shared_ptr<Widget>& widget : std::initializer_list<std::shared_ptr<Widget>>{
             app.mMainMenu, app.mGlowSlider, app.mGlowPanel, app.mBrushPanel, app.mBrushResetButton,
             app.mSplashImage, app.mCreditsImage, app.mRotationSlider, app.mToast, app.mPalettePicker})
        EXPECT_TRUE(isFinite(widget->getRect())) << widget->mName;
    EXPECT_TRUE(isFinite(splash->getImageRect()));
    mApp->draw();
}

TEST_F(InterfaceTest, ExportWritesDistinctPngsAndSaysWhenItCannot)
{
    InterfaceApp& app = *mApp;
    showPaintingView();
    const QDir pictures(QString::fromStdString(app.mPicturesFolder));
    // Files of the next seconds are there already: an export never writes over them.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 5; ++t)
        ASSERT_TRUE(testenv::writeFile(pictures.filePath(QString::number(qint64(t)) + ".png"), "kept"));

    // The first export after start is counted; the next one only after a main-menu choice.
    const int counted = app.mSaveCounter;
    choose(*app.mOverflowMenu, 0);
    EXPECT_EQ(app.mSaveCounter, counted + 1);
    choose(*app.mOverflowMenu, 0);
    EXPECT_EQ(app.mSaveCounter, counted + 1);
    const std::string lastMessage = app.mToast->getText();
    const QStringList names = pictures.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 7) << names.join(", ").toStdString();
    int exported = 0;
    int announced = 0;
    for (const QString& name : names) {
        const QByteArray content = testenv::readFile(pictures.filePath(name));
        if (content == "kept")
            continue;
        ++exported;
        EXPECT_TRUE(name.contains("_")) << name.toStdString();
        if (lastMessage == "Saving artwork to " + pictures.filePath(name).toStdString())
            ++announced;
        ofPixels pixels;
        ASSERT_TRUE(ofLoadImage(pixels, pictures.filePath(name).toStdString()));
        EXPECT_EQ(int(pixels.getWidth()), app.mCanvasW);
        EXPECT_EQ(int(pixels.getHeight()), app.mCanvasH);
    }
    EXPECT_EQ(exported, 2);
    EXPECT_EQ(announced, 1) << lastMessage;

    // A Pictures folder deleted since the start is made again.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    app.mExportCountArmed = true;
    choose(*app.mOverflowMenu, 0);
    EXPECT_EQ(pictures.entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(app.mSaveCounter, counted + 2);

    // A full disk: the picture cannot be written whole, and nothing of it stays behind.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const rlimit full{16, previous.rlim_max};  // less than a PNG's header
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    app.mExportCountArmed = true;
    choose(*app.mOverflowMenu, 0);
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(app.mToast->getText(), "Can't save image");
    EXPECT_EQ(pictures.entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The Pictures folder replaced by a file: nothing can be written there.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    ASSERT_TRUE(testenv::writeFile(pictures.path(), "not a folder"));
    app.mExportCountArmed = true;
    choose(*app.mOverflowMenu, 0);
    EXPECT_EQ(app.mToast->getText(), "Can't save image");
    EXPECT_EQ(app.mSaveCounter, counted + 2);  // a failed export is not counted
    EXPECT_TRUE(QFileInfo(pictures.path()).isFile());
}
