#include "ExamplePainter.h"

#include "ArtworkFile.h"
#include "ofGLRenderer.h"

#include <cstdio>

namespace {

// The stroke frame rate of the program: the time one painted frame lasts.
constexpr double kFrameSeconds = 1.0 / 40.0;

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
    mGradientMode = recipe.gradientMode;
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
    // Choosing a type other than the circle starts its scale wave afresh; the wheel then
    // moves the top line of the wave.
    mScaleeCounter = 0.0;
    mScaleeTopLine = zoom;
    clearScene();
}

void ExamplePainter::useBrush(const BrushSettings& brush)
{
    std::vector<float> row = buildBrushPresets()[std::size_t(brush.type)];
    BrushPreset preset = BrushPreset::fromValues(row);
    preset.lines = float(brush.lines);
    preset.size = brush.size;
    preset.span = brush.span;
    preset.opacity = brush.opacity;
    resetBrushPreset(preset.toValues(), brush.type);
    selectBrushType(brush.type);
}

void ExamplePainter::paintStroke(const ExampleStroke& stroke)
{
    turnScene(stroke.pauseBefore);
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
    // The settings as the application's save fills them; the writer adds the entry names
    // and the scene's size.
    ArtworkInfo info;
    info.symmetryType = mSymmetryType;
    info.ang2 = mAng2;
    info.ang3 = mAng3;
    info.glowIntensity = double(mGlowIntensity);
    info.scaleeCounter = mScaleeCounter;
    info.scaleeTopLine = mScaleeTopLine;
    info.scaleeWaveRange = mScaleeWaveRange;
    info.scalee = mScalee;
    info.minScalee = mMinScalee;
    info.maxScalee = mMaxScalee;
    info.isPaused = mIsPaused;
    info.bgColor = mBackgroundColor;
    info.version = mArtworkVersion;
    // A fresh file: the writer would keep entries of an older one.
    std::remove(path.c_str());
    return saveArtworkFile(mSceneFbo, mCanvasFbo, info, path);
}
