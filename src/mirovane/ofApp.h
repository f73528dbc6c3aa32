#pragma once

// The painting application object: created by start-up, run by the main loop. It owns
// the paint and scene buffers, the brush and palette state, the symmetry models, the
// glow shaders, the interface and the background canvas saver.
//
// Its operations are spread over a few files by subject:
//   ofApp.cpp           set-up, per-frame update and drawing, exit
//   ofAppEvents.cpp     keys, pointer and window events
//   ofAppCanvas.cpp     canvas creation and fit
//   ofAppBrush.cpp      brush presets, palette and colour choice
//   ofAppStroke.cpp     stroke motion and stroke drawing
//   ofAppRender.cpp     glow and scene passes, background colour
//   ofAppInterface.cpp  building the widgets and installing their reactions
//   ofAppNewArtwork.cpp the new-artwork panel
//   ofAppLayout.cpp     placing the widgets for the window size
//   ofAppReactions.cpp  what the controls do to the painting
//   ofAppOverlays.cpp   short messages, splash, help and credits screens
//   ofAppArtwork.cpp    new, save, open and duplicate artworks
//   ofAppState.cpp      the painting state and usage record kept between runs

#include "BrushPresets.h"
#include "CanvasSaveThread.h"
#include "KaleidoModel.h"
#include "Palette.h"
#include "Size.h"
#include "SymmetryType.h"
#include "CursorStrokeVisualizer.h"
#include "CycleImageToggleButton.h"
#include "ImageButton.h"
#include "MultipleColorPicker.h"
#include "RadioImageDropdown.h"
#include "RelativeSlider.h"
#include "SliderBar.h"
#include "TextWidget.h"
#include "WidgetGallery.h"
#include "gui.h"
#include "ofMain.h"

#include <functional>

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ofApp : public ofBaseApp
{
public:
    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;
    // The window's close button quits as q does.
    bool windowCloseRequested() override;

    void windowResized(int w, int h) override;
    void keyPressed(int key) override;
    void keyRepeated(int key) override;
    void keyReleased(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseScrolled(int x, int y, float scrollX, float scrollY) override;
    void mouseEntered(int x, int y) override;
    void mouseExited(int x, int y) override;
    void dragEvent(ofDragInfo dragInfo) override;
    void gotMessage(ofMessage message) override;

    // Start-up's part: the projects folder chosen at start (empty: the default folder).
    void setGalleryPath(const std::string& path);
    const std::string& galleryPath() const { return mGalleryPath; }

    // Frame.
    void drawGui();
    // The model of the current symmetry type; a missing one throws std::out_of_range.
    std::shared_ptr<KaleidoModel> currentKaleidoModel();
    void loadFont();
    // Writes the window mode and, for a window, its size and place to the settings file.
    void saveWindowSettings();

    // Canvas. createCanvas returns false when that size could not be made (a size outside
    // the buffers' limits, or memory running out); the 10 x 10 canvas is made instead.
    bool createCanvas(const tg::Size& size, bool exact);
    void fitCanvasToWindow();

    // Pointer.
    void onMousePressed();
    void onMouseReleased();
    // A window point in artwork pixels.
    ofVec2f screenToCanvas(float x, float y) const;

    // Brush and palette.
    // Takes every usable row of the table; a row that cannot be drawn with keeps the
    // current one.
    void loadBrushPresets(const std::vector<std::vector<float>>& table);
    void resetBrushPreset(const std::vector<float>& row, int type);
    void selectBrushType(int type);
    void generatePalette(bool randomise);
    void setPalette(const std::vector<ofColor>& colors, bool save);
    // Triples of hue, saturation and brightness, 0 to 255 each.
    void setPaletteFromHsb(const std::vector<std::vector<int>>& triples, bool save);
    std::vector<ofColor> paletteColors() const;
    void selectColorIndex(int index);

    // Stroke.
    void updateStroke();
    void drawStrokes();
    void resetStrokeHistory();

    // Glow and scene.
    void drawGlow();
    void drawScene(ofFbo& target);
    void drawCircleMask(const ofColor& background, float factor);
    void clearCanvas();
    void clearScene();
    void setBackgroundColor(const ofColor& color, bool setOptionColour, bool adjustGlow, bool save);

    // Interface construction (ofAppInterface.cpp, ofAppNewArtwork.cpp, ofAppLayout.cpp).
    void prepareGUI();
    void CreateNewArtworkDialog(std::shared_ptr<WidgetLayer> layer,
                                std::function<void(const tg::Size&)> onChosen);
    void layoutWidgets();

    // Reactions (ofAppReactions.cpp).
    void refreshPaletteWidgets();
    void refreshColorButtons();
    void drawGradientPreview();

    // Overlays (ofAppOverlays.cpp).
    void showToast(const std::string& text);
    void showSplashScreen();
    void fadeOutSplashScreen();
    void setHelpScreenVisible(bool visible);
    void setCreditsScreenVisible(bool visible);

    // Artworks (ofAppArtwork.cpp). Failures are shown as short messages.
    bool saveArtwork(const std::string& path);
    bool saveCurrentArtwork();
    void saveAndShowGallery();
    void openArtwork(const std::string& path);
    void copyArtwork(const std::string& path);
    // The new-artwork panel's choice: a blank canvas of that size under a new file name.
    void createNewArtwork(const tg::Size& size);
    // The quit keys, the quit button and the window's close button: save the painting,
    // then end the main loop. A failed save holds the first quit (see mayQuit).
    void quit();
    bool mayQuit();
    // The gallery removed this file: when it is the open artwork, nothing is left to save.
    void forgetDeletedArtwork(const std::string& path);

    // Painting state and usage record (ofAppState.cpp).
    void loadAppState();
    void saveAppState(bool force);
    bool checkAppStateVersion();
    void loadCanvasImage();
    void loadStats();
    void saveStats();
    void incrementSaveCounter();
    void resetStats();
    bool shouldShowRatingRequest();
    void showRatingRequest();

protected:
    // The members below are protected so that tests and benchmarks can look inside the
    // engine through a subclass; nothing else derives from ofApp.

    // Whether the gallery covers the painting view (the scene is then neither advanced nor
    // shown).
    bool isGalleryShown() const;
    // The working copies of the current brush's preset for the stroke drawing.
    void takeBrushValues();
    // The OpenGL limit on the side of every buffer that createCanvas allocates.
    static int maxCanvasBufferSide();
    // createCanvas without the fallback: false when that size cannot be made.
    bool makeCanvas(const tg::Size& size, bool exact);
    // Allocates the buffers of the canvas geometry already stored; throws std::bad_alloc.
    void allocateCanvasBuffers();

    bool mMousePressed = false;    // pressed on free canvas: a press no widget consumed
    bool mStrokeStarting = false;  // a stroke starts in the next stroke update
    bool mMouseReleased = false;   // released since the last frame
    int mCanvasW = 0;              // artwork size in pixels
    int mCanvasH = 0;
    int mCanvasMinSide = 0;
    int mWindowW = 0;
    int mWindowH = 0;
    float mGuiScale = 1.0f;  // the interface scale, copied from GUIStyle
    std::string mPreferencesPath;
    std::string mCanvasImagePath;
    std::string mStatsPath;
    int mSaveCounter = 0;              // exports counted in the usage record
    std::int64_t mStartTime = 0;       // start date of the usage record, seconds since 1970
    bool mExportCountArmed = true;
    int mIdleFrameRate = 60;
    int mDrawingFrameRate = 40;        // while a stroke is painted
    bool mDrawingRateActive = false;
    ofFbo mCanvasFbo;      // the paint buffer: square, mPaintW x mPaintH, RGB, 4 samples
    ofFbo mCircleMaskFbo;  // artwork size, RGBA: the frame around the CIRCLE scene
    ofFbo mGlowFboX;       // the horizontal blur of the paint
    ofFbo mGlowFboY;       // the vertical blur, then the glow result
    ofColor mBackgroundColor{0, 0, 0, 255};
    int mCustomBackgroundOption = 2;
    int mPaintW = 0;  // side of the square paint buffer
    int mPaintH = 0;
    int mPaintOffsetX = 0;  // (mCanvasW - mPaintW) / 2
    int mPaintOffsetY = 0;
    float mPaintRatio = 1.0f;   // mPaintW / mCanvasMinSide
    float mCanvasScale = 1.0f;  // display scale of the artwork in the window

    // Stroke pointer state.
    float mPointerSpeed = 0.0f;  // smoothed, in artwork pixels per frame
    int mHeadX[2] = {0, 0};      // head 0 keeps the stroke's first tile and segment,
    int mHeadY[2] = {0, 0};      // head 1 follows the tile and segment under the pointer
    int mPrevPointX = 0;
    int mPrevPointY = 0;
    int mLastPointX = 0;
    int mLastPointY = 0;
    int mHeadSegment[2] = {0, 0};
    int mHeadSign[2] = {1, 1};
    int mStrokeTile = 0;
    int mCurrentTile = 0;

    ofFbo mSceneFbo;  // the scene: artwork size, RGB
    std::shared_ptr<ofPixels> mCanvasPixels;
    CanvasSaveThread mCanvasSaveThread;
    bool mAppStateLoaded = false;

    // Scene motion.
    double mScalee = 1.0;
    double mScaleeCounter = 0.0;  // phase of the scale wave
    double mScaleeTopLine = 1.0;
    double mScaleeWaveRange = 0.25;
    double mScaleeVelocityDecay = 0.1;
    double mMinScalee = 0.47;
    double mMaxScalee = 1.5;
    double mScaleeVelocity = 0.0;  // fed by the mouse wheel
    double mAng2 = 0.0;            // scene angles in degrees
    double mAng3 = 0.0;
    double mAng2Speed = 2.0;  // degrees per second at full rotation speed
    double mAng2Velocity = 0.0;
    double mAng2Decay = 0.1;
    double mAng3Speed = 1.0;
    double mAng3Velocity = 0.0;
    double mAng3Decay = 0.1;
    double mDragVelocityThreshold = 30.0;
    bool mIsPaused = false;
    std::shared_ptr<AnimatedDouble> mRotationSpeed = std::make_shared<AnimatedDouble>(0.5);

    // Glow.
    bool mGlowEnabled = true;
    ofShader mBlurXShader;
    ofShader mBlurYShader;
    float mGlowIntensity = 1.0f;
    float mGlowIntensityMax = 2.0f;
    double mBlurAmount = 2.0;

    // Brush drawing state: working copies of the current preset.
    bool mDrawingPressed = false;
    bool mGradientMode = true;
    int mLineCount = 0;
    int mDabSteps = 0;
    int mDabAlpha = 0;
    int mDabMaxAlpha = 0;
    int mNoDabs = 0;
    double mDabSize = 0.0;
    double mPulseDepth = 0.0;
    double mPulseRate = 0.0;
    double mDabAspect = 0.0;
    double mLineLag = 0.0;
    double mGradientStep[2] = {0.0, 0.0};
    double mLineColorStep = 0.0;
    double mDabReach = 100.0;
    int mBrushType = BRUSH_NORMAL;
    int mDabCounter = 0;  // frames drawn in the current stroke
    BrushPreset mBrushPresets[kBrushPresetRows];
    double mFollowerBase = 2.0;

    // The trailing lines of both heads in paint pixels, four stages deep (stage 0 the
    // newest): the four points of each line's curve.
    static constexpr int kStrokeStages = 4;
    float mStrokeX[kStrokeStages][2][kMaxStrokeLines] = {};
    float mStrokeY[kStrokeStages][2][kMaxStrokeLines] = {};

    // Palette.
    double mGradientPhase = 0.0;
    double mColorPosition = 0.0;  // -1 white, -2 black, else 50 x palette index
    int mGradientLength = kGradientLength;
    int mColorIndex = 0;
    std::set<int> mPlainColorOptions;
    int mWhiteOption = 0;
    int mBlackOption = 0;
    int mWhiteCode = kWhiteColorPosition;
    int mBlackCode = kBlackColorPosition;
    PaletteChannels mPalette = {};
    GradientChannels mGradient = {};

    std::map<int, std::shared_ptr<KaleidoModel>> mKaleidoModels;
    std::map<int, int> mSymmetryOptionIndex;
    int mSymmetryType = KALEIDO_HEXAGON;
    ofTrueTypeFont mFont;
    GUIManager mGUIManager;

    // Layers and widgets, all made by prepareGUI; the gallery, while visible, covers the
    // painting view.
    std::shared_ptr<WidgetLayer> mCreditsLayer;
    std::shared_ptr<WidgetLayer> mSplashLayer;
    std::shared_ptr<WidgetLayer> mHelpLayer;
    std::shared_ptr<WidgetLayer> mMainLayer;
    std::shared_ptr<WidgetLayer> mArrowLayer;
    std::shared_ptr<WidgetLayer> mRotationLayer;
    std::shared_ptr<WidgetLayer> mBackgroundPickerLayer;
    std::shared_ptr<WidgetLayer> mPalettePickerLayer;
    std::shared_ptr<WidgetLayer> mGlowLayer;
    std::shared_ptr<WidgetLayer> mBrushLayer;
    std::shared_ptr<WidgetLayer> mNewArtworkLayer;
    std::shared_ptr<WidgetGallery> mGallery;
    std::shared_ptr<WidgetLayer> mToastLayer;
    std::shared_ptr<CycleImageToggleButton> mPauseButton;
    std::shared_ptr<CycleImageToggleButton> mColorModeButton;
    std::shared_ptr<CycleImageToggleButton> mArrowButton;
    std::shared_ptr<RadioImageDropdown> mMainMenu;
    std::shared_ptr<RadioImageDropdown> mBrushMenu;
    std::shared_ptr<SliderBar> mGlowSlider;
    std::shared_ptr<TextWidget> mGlowLabel;
    std::shared_ptr<TextWidget> mGlowValueLabel;
    std::shared_ptr<Widget> mGlowPanel;
    std::shared_ptr<RelativeSlider> mRotationSlider;
    std::shared_ptr<MultipleColorPicker> mPalettePicker;
    std::shared_ptr<CursorStrokeVisualizer> mStrokeCursor;
    std::shared_ptr<SliderBar> mBrushSliderLines;
    std::shared_ptr<SliderBar> mBrushSliderSize;
    std::shared_ptr<SliderBar> mBrushSliderSpan;
    std::shared_ptr<SliderBar> mBrushSliderOpacity;
    std::shared_ptr<TextWidget> mBrushLabelLines;
    std::shared_ptr<TextWidget> mBrushLabelSize;
    std::shared_ptr<TextWidget> mBrushLabelSpan;
    std::shared_ptr<TextWidget> mBrushLabelOpacity;
    std::shared_ptr<TextWidget> mBrushValueLines;
    std::shared_ptr<TextWidget> mBrushValueSize;
    std::shared_ptr<TextWidget> mBrushValueSpan;
    std::shared_ptr<TextWidget> mBrushValueOpacity;
    std::shared_ptr<Widget> mBrushPanel;
    std::shared_ptr<ImageButton> mBrushResetButton;
    std::shared_ptr<ImageButton> mBrushIcon;
    std::shared_ptr<TextWidget> mBrushNameLabel;
    bool mFirstFrameDone = false;
    bool mSplashShowing = true;
    std::shared_ptr<ImageButton> mInfoOption;
    std::shared_ptr<RadioImageDropdown> mColorMenu;
    std::shared_ptr<RadioImageDropdown> mOverflowMenu;
    std::shared_ptr<RadioImageDropdown> mSymmetryMenu;
    std::shared_ptr<ImageButton> mSplashImage;
    std::shared_ptr<ImageButton> mCreditsImage;
    std::shared_ptr<ImageButton> mGlowButton;
    std::shared_ptr<ImageButton> mHelpImage;
    std::shared_ptr<Widget> mCreditsBackdrop;
    std::shared_ptr<Widget> mSplashBackdrop;
    std::shared_ptr<AnimatedDouble> mCreditsAnimation = std::make_shared<AnimatedDouble>(0.2);
    std::shared_ptr<AnimatedDouble> mHelpAnimation = std::make_shared<AnimatedDouble>(0.2);
    std::shared_ptr<MultipleColorPicker> mBackgroundPicker;
    std::shared_ptr<TextWidget> mToast;

    ofImage mGradientImage;
    std::string mGalleryPath;
    std::string mGalleryFolder;
    std::string mPicturesFolder;
    std::string mVideosFolder;
    std::string mArtworkPath;
    int mArtworkVersion = 0;
    // A new artwork whose file could not be made yet: the first save makes one, under
    // a name that is free at that moment.
    bool mArtworkNeedsFile = false;
    // The clock that new artworks are named by; tests set one that stands still.
    std::function<std::time_t()> mArtworkClock = [] { return std::time(nullptr); };
    // A quit was held because the painting could not be saved; the next quit ends the
    // program whatever the save gives. A successful save clears it.
    bool mQuitHeld = false;
    // The painting was saved (or its loss accepted) on the way out; exit need not save.
    bool mArtworkSavedForQuit = false;

private:
    void createProjectFolders();
    void loadGlowShaders();

    // Interface construction (ofAppInterface.cpp): a label fitted to its text, a label
    // sized for two digits that starts empty, and a brush panel slider.
    std::shared_ptr<TextWidget> makeLabelWidget(const std::string& text);
    std::shared_ptr<TextWidget> makeValueLabelWidget();
    std::shared_ptr<SliderBar> makeBrushSlider(const std::string& name);

    // What the controls do (ofAppReactions.cpp); prepareGUI's callbacks call these.
    void openBackgroundPicker();
    void setColorMode(int index);
    void openPalettePicker();
    void takePaletteFromPicker(int swatch);
    void openBrushPanel();
    void positionBrushSliders();
    void applyBrushSlider(int control, int value, int max, bool finished);
    void closeBrushPanelUnlessOn(const SliderBar* slider);
    void resetCurrentBrush();
    void applyGlowSlider(int value, int max, bool finished);
    void toggleGlowPanel();
    void collapseControls(int index);
    void turnScene(double delta);
    void setPaused(int index);
    void applySymmetry(int type, const std::string& icon, bool resetScaleWave);
    // Writes the scene as a PNG into the Pictures folder under a free name; false when
    // it could not be written.
    bool exportScene();
};
