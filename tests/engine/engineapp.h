#pragma once

// The application object in a real OpenGL context (a hidden window on the test's X
// server), with its engine state in reach of the tests, and helpers to read paint back.

#include "ofApp.h"
#include "ofGLRenderer.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

// The application object with its engine state in reach of the tests.
class EngineApp : public ofApp
{
public:
    using ofApp::clearCanvas;
    using ofApp::mAng2;
    using ofApp::mAng2Velocity;
    using ofApp::mAng3;
    using ofApp::mAng3Velocity;
    using ofApp::mArrowButton;
    using ofApp::mBackgroundColor;
    using ofApp::mBlackOption;
    using ofApp::mBrushPresets;
    using ofApp::mCanvasFbo;
    using ofApp::mCanvasH;
    using ofApp::mCanvasPixels;
    using ofApp::mCanvasScale;
    using ofApp::mCanvasW;
    using ofApp::mCircleMaskFbo;
    using ofApp::mFirstFrameDone;
    using ofApp::mGallery;
    using ofApp::mGlowEnabled;
    using ofApp::mGlowFboX;
    using ofApp::mGlowFboY;
    using ofApp::mGlowIntensity;
    using ofApp::mGradient;
    using ofApp::mGradientMode;
    using ofApp::mGUIManager;
    using ofApp::mHeadX;
    using ofApp::mHeadY;
    using ofApp::mHelpLayer;
    using ofApp::mIsPaused;
    using ofApp::mLastPointX;
    using ofApp::mLastPointY;
    using ofApp::mMainLayer;
    using ofApp::mMaxScalee;
    using ofApp::mMinScalee;
    using ofApp::mMousePressed;
    using ofApp::mPaintOffsetX;
    using ofApp::mPaintOffsetY;
    using ofApp::mPaintRatio;
    using ofApp::mPaintW;
    using ofApp::mPauseButton;
    using ofApp::mPointerSpeed;
    using ofApp::mRotationSlider;
    using ofApp::mRotationSpeed;
    using ofApp::mScalee;
    using ofApp::mScaleeCounter;
    using ofApp::mScaleeTopLine;
    using ofApp::mScaleeVelocity;
    using ofApp::mSceneFbo;
    using ofApp::mSplashLayer;
    using ofApp::mStrokeCursor;
    using ofApp::mStrokeStarting;
    using ofApp::mStrokeX;
    using ofApp::mStrokeY;
    using ofApp::mSymmetryType;
    using ofApp::mWhiteOption;
    using ofApp::mWindowW;
};

inline ofPixels pixelsOf(const ofFbo& fbo)
{
    ofPixels pixels;
    fbo.readToPixels(pixels);
    return pixels;
}

// Whether any pixel within the radius of the point differs from the colour.
inline bool paintedNear(const ofPixels& pixels, ofVec2f point, const ofColor& background, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = int(std::lround(point.x)) + dx, y = int(std::lround(point.y)) + dy;
            if (x < 0 || y < 0 || x >= int(pixels.getWidth()) || y >= int(pixels.getHeight()))
                continue;
            const ofColor c = pixels.getColor(std::size_t(x), std::size_t(y));
            if (c.r != background.r || c.g != background.g || c.b != background.b)
                return true;
        }
    }
    return false;
}

inline ::testing::AssertionResult colourNear(const ofColor& actual, const ofColor& expected, int tolerance)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << ") instead of (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

// A hidden 400 x 300 window with an OpenGL 3.0 context, the data folder found in the
// source tree: where the engine tests run the application.
inline std::shared_ptr<ofAppGLFWWindow> makeHiddenAppWindow()
{
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 400;
    settings.height = 300;
    settings.visible = false;
    return ofCreateWindow(settings);
}

// The application set up in a 400 x 300 hidden window, showing the painting view.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = makeHiddenAppWindow();
        mApp = std::make_unique<EngineApp>();
        mApp->setGalleryPath((testenv::homePath() + "/Art").toStdString());
        mApp->setup();
        // The painting view: no gallery, splash or help screen over the scene.
        mApp->mGallery->setVisible(false);
        mApp->mSplashLayer->setVisible(false);
        mApp->mHelpLayer->setVisible(false);
    }
    void TearDown() override { mApp.reset(); }

    // One pass of the main loop without the buffer swap.
    void frame()
    {
        mApp->update();
        ofGLRenderer::instance().beginFrame(ofGetWidth(), ofGetHeight());
        mApp->draw();
        ofGLRenderer::instance().endFrame();
    }

    // The pointer at a window point, as the window reports it.
    void movePointer(int x, int y, bool dragging)
    {
        mApp->mouseX = x;
        mApp->mouseY = y;
        if (dragging)
            mApp->mouseDragged(x, y, 0);
        else
            mApp->mouseMoved(x, y);
    }

    std::shared_ptr<ofAppGLFWWindow> mWindow;
    std::unique_ptr<EngineApp> mApp;
};
