// The glow and scene passes, the circle mask and the background colour.

#include "ofApp.h"

#include <GL/glew.h>

namespace {

// Below this intensity the glow is off: the scene shows the plain paint.
constexpr float kGlowThreshold = 0.001f;

} // namespace

void ofApp::drawGlow()
{
    ofSetColor(255);
    if (!mGlowEnabled || mGlowIntensity <= kGlowThreshold)
        return;

    const auto blurPass = [this](ofFbo& target, const ofShader& shader, const ofFbo& source, float onePixOffset) {
        target.begin(true);
        shader.begin();
        shader.setUniform1f("blurAmnt", float(mBlurAmount));
        shader.setUniform1f("glowIntensity", mGlowIntensity);
        shader.setUniform1f("onePixOffset", onePixOffset);
        source.draw(0, 0);
        shader.end();
        target.end();
    };
    blurPass(mGlowFboX, mBlurXShader, mCanvasFbo, mGuiScale / float(mCanvasW));
    blurPass(mGlowFboY, mBlurYShader, mGlowFboX, mGuiScale / float(mCanvasH));

    // The sharp paint added on top of the blurred paint.
    mGlowFboY.begin(true);
    glBlendFunc(GL_ONE, GL_ONE);
    mCanvasFbo.draw(0, 0);
    mGlowFboY.end();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofApp::drawScene(ofFbo& target)
{
    ofSetColor(255);
    const bool glowing = mGlowEnabled && mGlowIntensity > kGlowThreshold;
    ofFbo& source = glowing ? mGlowFboY : mCanvasFbo;
    const float centreX = mPaintW * 0.5f + mPaintOffsetX;
    const float centreY = mPaintH * 0.5f + mPaintOffsetY;

    // The mesh covers what it covers; the rest keeps the background cleared before.
    target.begin(true);
    const ofMatrix4x4 transform = ofMatrix4x4::newRotationMatrix(float(mAng3), 0.0f, 0.0f, 1.0f) *
                                  ofMatrix4x4::newScaleMatrix(float(mScalee), float(mScalee), 1.0f) *
                                  ofMatrix4x4::newTranslationMatrix(centreX, centreY, 0.0f);
    currentKaleidoModel()->draw(source.getTexture(), mAng2, transform);
    if (mSymmetryType == CIRCLE)
        mCircleMaskFbo.draw(0, 0);
    target.end();
}

void ofApp::drawCircleMask(const ofColor& background, float factor)
{
    // The background brightened like the glowing scene, opaque around a clear disc.
    ofColor colour = background + ofColor(background * factor, 255.0f);
    colour.a = background.a;

    mCircleMaskFbo.begin(true);
    ofClear(colour.r, colour.g, colour.b, colour.a);
    ofFill();
    ofSetColor(colour.r, colour.g, colour.b, 0);
    ofSetCircleResolution(1024);
    glDisable(GL_BLEND);
    ofDrawCircle(float(mCanvasW / 2), float(mCanvasH / 2), (mCanvasMinSide / 2) * 0.995f);
    glEnable(GL_BLEND);
    mCircleMaskFbo.end();
}

void ofApp::clearCanvas()
{
    mCanvasFbo.begin(true);
    ofClear(mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a);
    mCanvasFbo.end();
}

void ofApp::clearScene()
{
    mSceneFbo.begin(true);
    ofClear(mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a);
    mSceneFbo.end();
}

void ofApp::setBackgroundColor(const ofColor& color, bool setOptionColour, bool adjustGlow, bool save)
{
    const bool changed = color != mBackgroundColor;
    if (changed && adjustGlow) {
        // A black background glows; any other shows its colour plainly.
        mGlowIntensity = color.getBrightness() == 0.0f ? 1.0f : 0.0f;
        if (mGlowSlider)
            mGlowSlider->setValue(int(mGlowSlider->getMax() * mGlowIntensity / mGlowIntensityMax));
    }
    mBackgroundColor = color;
    drawCircleMask(color, mGlowIntensity * mGlowIntensity);

    // The controls drawn over the scene contrast with it.
    const float brightness = color.getBrightness();
    const bool light = brightness > 127.0f;
    if (mStrokeCursor)
        mStrokeCursor->setColor(ofColor(255.0f - brightness, 77.0f));
    if (mRotationSlider)
        mRotationSlider->setDotColor(ofColor(light ? 0.0f : 255.0f, 255.0f));
    if (mArrowButton)
        mArrowButton->setImageColor(light ? ofColor::black : ofColor::white);

    // The picker reports its colour every frame while it is shown: only a new colour
    // erases the painting.
    if (changed) {
        clearCanvas();
        clearScene();
    }
    if (setOptionColour && mMainMenu) {
        if (const auto option = mMainMenu->getOption(mCustomBackgroundOption))
            option->setBackgroundColor(color);
    }
    if (save)
        saveAppState(true);
}
