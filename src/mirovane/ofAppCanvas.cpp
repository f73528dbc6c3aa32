// Canvas creation and fit: the artwork's size, its buffers and its display scale.

#include "CanvasGeometry.h"
#include "GUIStyle.h"
#include "ofApp.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// The fallback canvas made when a requested one cannot be.
const tg::Size kFallbackSize{10, 10};

} // namespace

// The smaller of the texture and renderbuffer limits, because createCanvas allocates both textures
// and multisampled buffers. This needs a current GL context.
int ofApp::maxCanvasBufferSide()
{
    GLint maxTextureSize = 0;
    GLint maxRenderbufferSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
    return std::min(maxTextureSize, maxRenderbufferSize);
}

// false means the requested size failed and the 10 x 10 canvas now replaces the previous one, so a
// caller must not keep treating the old artwork as loaded. If even that fails, the program exits
// with status 1.
bool ofApp::createCanvas(const tg::Size& size, bool exact)
{
    if (makeCanvas(size, exact))
        return true;
    if (!makeCanvas(kFallbackSize, false)) {
        // Not even the smallest canvas: the program cannot go on.
        ofSystemAlertDialog("Not enough memory");
        std::exit(1);
    }
    return false;
}

bool ofApp::makeCanvas(const tg::Size& size, bool exact)
{
    // A size the buffers cannot have is refused before anything changes.
    if (!canvasFitsLimits(size, exact, maxCanvasBufferSide())) {
        ofLogError("ofApp") << "createCanvas(): no canvas of " << size.width << " x " << size.height
                            << " can be made here";
        return false;
    }

    // The geometry is stored before the buffers are allocated, because fitCanvasToWindow reads it.
    // After a bad_alloc the members describe the failed size, which is why createCanvas then
    // remakes the fallback.
    const CanvasGeometry geometry = canvasGeometryFor(size, exact);
    mCanvasW = geometry.canvasW;
    mCanvasH = geometry.canvasH;
    mCanvasMinSide = geometry.minSide;
    mPaintW = mPaintH = geometry.paintSide;
    try {
        ofLogNotice() << "mPaintW:" << mPaintW << " mPaintH:" << mPaintH;
        mPaintOffsetX = geometry.paintOffsetX;
        mPaintOffsetY = geometry.paintOffsetY;
        mPaintRatio = geometry.paintRatio;
        fitCanvasToWindow();
        mGuiScale = GUIStyle::Instance().mScale;
        ofSetFrameRate(mIdleFrameRate);
        ofBackground(0, 255);
        allocateCanvasBuffers();
        mDrawingPressed = false;
        // These offsets centre the square symmetry models in a non-square artwork. For a 1920 x
        // 1080 canvas with a smaller side of 1080, offsetX is 420 and offsetY is 0.
        const float offsetX = (mCanvasW - mCanvasMinSide) * 0.5f;
        const float offsetY = (mCanvasH - mCanvasMinSide) * 0.5f;
        // Walks the type range from CIRCLE to SQUARE, and a type with no model is skipped.
        for (int type = CIRCLE; type <= SQUARE; ++type) {
            const auto model = mKaleidoModels.find(type);
            if (model != mKaleidoModels.end())
                model->second->setup(mCanvasMinSide, mCanvasMinSide, offsetX, offsetY, -1);
        }
        // The mask is drawn with the glow squared; for example, a glow of 1.5 gives 2.25.
        drawCircleMask(mBackgroundColor, mGlowIntensity * mGlowIntensity);
        clearCanvas();
        clearScene();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ofApp::allocateCanvasBuffers()
{
    // The paint and glow buffers are square at the paint side, while the mask and scene buffers
    // take the artwork size. The pixels are replaced by a new shared object, so any holder of the
    // old pointer keeps the old pixels.
    mCanvasFbo.allocate(mPaintW, mPaintH, GL_RGB, 4);
    mCircleMaskFbo.allocate(mCanvasW, mCanvasH, GL_RGBA, 4);
    mGlowFboX.allocate(mPaintW, mPaintH, GL_RGB, 0);
    mGlowFboY.allocate(mPaintW, mPaintH, GL_RGB, 0);
    mSceneFbo.allocate(mCanvasW, mCanvasH, GL_RGB, 0);
    auto pixels = std::make_shared<ofPixels>();
    pixels->allocate(std::size_t(mPaintW), std::size_t(mPaintH), OF_IMAGE_COLOR);
    mCanvasPixels = pixels;
}

void ofApp::fitCanvasToWindow()
{
    mCanvasScale = fitScale(mCanvasW, mCanvasH, mWindowW, mWindowH);
    GUIStyle::Instance().updateScaleForScreen();
    // Widgets are laid out only once prepareGUI has made them; a canvas created before that only
    // updates the scale.
    if (mGallery) {
        layoutWidgets();
        mGallery->setSize(mWindowW, mWindowH);
    }
}
