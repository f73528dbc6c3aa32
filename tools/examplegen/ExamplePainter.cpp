#include "ExamplePainter.h"

#include "ofGLRenderer.h"

#include <cstdio>

namespace {

// The stroke frame rate of the program: the time one painted frame lasts.
constexpr double kFrameSeconds = 1.0 / 40.0;
// The time the painter takes between two strokes, for the scene's turn.
constexpr double kSecondsBetweenStrokes = 1.0;
constexpr double kPi = 3.14159265358979323846;

} // namespace

void ExamplePainter::hideInterface()
{
    for (const std::shared_ptr<WidgetLayer>& layer :
         {mCreditsLayer, mSplashLayer, mHelpLayer, mMainLayer, mArrowLayer, mRotationLayer, mBackgroundPickerLayer,
          mPalettePickerLayer, mGlowLayer, mBrushLayer, mNewArtworkLayer, std::shared_ptr<WidgetLayer>(mGallery),
          mToastLayer}) {
        if (layer)
            layer->setVisible(false);
    }
}

void ExamplePainter::paint(const ExampleRecipe& recipe)
{
    startCanvas(recipe);
    for (const ExampleStroke& stroke : recipe.strokes)
        paintStroke(stroke);
    // A last frame with the pointer up leaves the scene showing every stroke.
    frame();
}

void ExamplePainter::startCanvas(const ExampleRecipe& recipe)
{
    // The background without its glow adjustment: the recipe sets the glow itself.
    setBackgroundColor(recipe.background, false, false, false);
    mGlowIntensity = recipe.glowIntensity;
    mArtworkVersion = 0;
    // The canvas is cleared to the background and the circle mask drawn with the glow.
    createCanvas(recipe.size, false);
    // Dab sizes and the glow's reach follow the interface scale; the examples are painted
    // at scale 1 whatever screen the generator runs on.
    mGuiScale = 1.0f;
    mIsPaused = false;
    setPalette(recipe.palette, false);
    chooseSymmetry(recipe.symmetryType, recipe.zoom);
    mAng2 = recipe.ang2;
    mAng3 = recipe.ang3;
    // The pointer at rest, so that no example depends on the one painted before it.
    mPointerSpeed = 0.0f;
    const ofVec2f start = recipe.strokes.front().path.front();
    mLastPointX = mPrevPointX = int(start.x);
    mLastPointY = mPrevPointY = int(start.y);
}

void ExamplePainter::chooseSymmetry(int type, double zoom)
{
    mSymmetryType = type;
    // The scale wave where the wheel leaves it at that zoom (the kaleidoscope types show
    // it; the others keep their own scale): at its top line while the wave has room below
    // it, else at its lowest point with the top line one amplitude higher.
    const double amplitude = (mMaxScalee - mMinScalee) * mScaleeWaveRange;
    const bool roomBelow = zoom >= mMinScalee + 2.0 * amplitude;
    mScaleeCounter = roomBelow ? 0.0 : kPi;
    mScaleeTopLine = roomBelow ? zoom : zoom + amplitude;
    clearScene();
}

void ExamplePainter::useBrush(const BrushSettings& brush)
{
    BrushPreset preset = BrushPreset::fromValues(buildBrushPresets()[std::size_t(brush.type)]);
    preset.lines = float(brush.lines);
    preset.size = brush.size;
    preset.span = brush.span;
    preset.opacity = brush.opacity;
    resetBrushPreset(preset.toValues(), brush.type);
    selectBrushType(brush.type);
}

void ExamplePainter::paintStroke(const ExampleStroke& stroke)
{
    turnScene(kSecondsBetweenStrokes);
    useBrush(stroke.brush);
    selectColorIndex(stroke.colorIndex);

    // The pointer comes to the start, presses, drags along the path and lets go.
    pointerAt(stroke.path.front(), false);
    frame();
    const ofVec2f& start = stroke.path.front();
    mousePressed(int(start.x), int(start.y), 0);
    for (const ofVec2f& point : stroke.path) {
        pointerAt(point, true);
        frame();
    }
    const ofVec2f& end = stroke.path.back();
    mouseReleased(int(end.x), int(end.y), 0);
    frame();
}

void ExamplePainter::pointerAt(const ofVec2f& point, bool pressed)
{
    // The window sets the pointer position before it calls the handlers.
    mouseX = int(point.x);
    mouseY = int(point.y);
    if (pressed)
        mouseDragged(mouseX, mouseY, 0);
    else
        mouseMoved(mouseX, mouseY);
}

void ExamplePainter::turnScene(double seconds)
{
    // Driven by hand, the main loop reports no frame time, so the stroke update does not
    // turn the scene: it is turned here at the program's full rotation speed.
    mAng2 += mAng2Speed * seconds;
    mAng3 += mAng3Speed * seconds;
}

void ExamplePainter::frame()
{
    turnScene(kFrameSeconds);
    update();
    ofGLRenderer::instance().beginFrame(ofGetWidth(), ofGetHeight());
    draw();
    ofGLRenderer::instance().endFrame();
    ofGetCurrentWindow()->swapBuffers();
}

bool ExamplePainter::save(const std::string& path)
{
    // A fresh file: the writer would keep entries of an older one.
    std::remove(path.c_str());
    return saveArtwork(path);
}
