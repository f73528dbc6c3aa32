// Stroke motion and stroke drawing. Each frame the scene turns and breathes; while the
// pointer is pressed on free canvas, the pointer is smoothed and folded by the symmetry
// model into two heads, each dragging a bundle of trailing lines that are drawn as rows
// of elliptic dabs along Catmull-Rom curves into the paint buffer.

#include "DrawingHelpers.h"
#include "StrokeStyle.h"
#include "ofApp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One coordinate of a trailing line's curve point: stages 3, 2, 1, 0 are its four points.
float curvePoint(const float (&stages)[4][2][kMaxStrokeLines], int head, int line, float t)
{
    return ofCurvePoint(stages[3][head][line], stages[2][head][line], stages[1][head][line], stages[0][head][line],
                        t);
}

} // namespace

void ofApp::updateStroke()
{
    const double dt = ofGetLastFrameTime();
    const double rotationSpeed = mRotationSpeed->getValue();
    const double waveAmplitude = (mMaxScalee - mMinScalee) * mScaleeWaveRange;

    // The scene turns with time and by what the rotation drag and the wheel gave it.
    mAng3Velocity = lerp(mAng3Velocity, 0.0, mAng3Decay);
    mAng2Velocity = lerp(mAng2Velocity, 0.0, mAng2Decay);
    mScaleeVelocity = lerp(mScaleeVelocity, 0.0, mScaleeVelocityDecay);
    mAng3 += dt * mAng3Speed * rotationSpeed + dt * mAng3Velocity;
    mAng2 += dt * mAng2Speed * rotationSpeed + dt * mAng2Velocity;

    // The top line of the scale wave follows the wheel within the limits; at a bound the
    // wave's phase flips and the line is re-expressed, so the scale does not jump.
    double base;
    if (mScaleeTopLine > mMaxScalee - waveAmplitude && mScaleeCounter != 0.0) {
        mScaleeCounter = 0.0;
        base = mScalee;
    } else if (mScaleeTopLine - waveAmplitude < mMinScalee + waveAmplitude && std::fabs(mScaleeCounter - kPi) > 0.01) {
        mScaleeCounter = kPi;
        base = mScalee + waveAmplitude;
    } else {
        base = mScaleeTopLine;
    }
    mScaleeTopLine = std::max(mMinScalee + waveAmplitude, std::min(mMaxScalee, base + mScaleeVelocity * dt));

    mAng2 = std::fmod(mAng2, 360.0);
    mAng3 = std::fmod(mAng3, 360.0);

    switch (mSymmetryType) {
    case CIRCLE:
        mScalee = 1.0;
        mScaleeCounter = 0.0;
        break;
    case KALEIDO_HEXAGON:
        mScalee = mScaleeTopLine - waveAmplitude + waveAmplitude * (std::cos(mScaleeCounter) + 1.0) / 2.0;
        break;
    case KALEIDO_SQUARE:
        mScalee = mScaleeTopLine - waveAmplitude + waveAmplitude * (std::cos(mScaleeCounter) + 1.0) / 2.0;
        mAng3 = 0.0;
        break;
    case HEXAGON:
        mScalee = 1.0;
        mScaleeCounter = 0.0;
        mAng3 = 0.0;
        break;
    case SQUARE:
        mScalee = 1.414;
        mScaleeCounter = 0.0;
        mAng3 = 0.0;
        break;
    default:
        break;
    }

    // The pointer in artwork pixels, smoothed with the last point.
    const ofVec2f pointer = screenToCanvas(float(mouseX), float(mouseY));
    const int referenceX = mStrokeStarting ? int(pointer.x) : mLastPointX;
    const int referenceY = mStrokeStarting ? int(pointer.y) : mLastPointY;
    const int smoothX = int((pointer.x + referenceX) / 2.0f);
    const int smoothY = int((pointer.y + referenceY) / 2.0f);
    mHeadX[0] = mHeadX[1] = mLastPointX = smoothX;
    mHeadY[0] = mHeadY[1] = mLastPointY = smoothY;

    const double travelled = distance(smoothX, smoothY, mPrevPointX, mPrevPointY);
    mPrevPointX = smoothX;
    mPrevPointY = smoothY;
    mPointerSpeed = float((9.0 * mPointerSpeed + travelled) / 10.0);

    if (!mMousePressed) {
        if (mDrawingRateActive) {
            ofSetFrameRate(mIdleFrameRate);
            mDrawingRateActive = false;
        }
        return;
    }
    if (!mDrawingRateActive) {
        ofSetFrameRate(mDrawingFrameRate);
        mDrawingRateActive = true;
        mAng3Velocity = mAng2Velocity = mScaleeVelocity = 0.0;
    }

    // Fold both heads into a mirrored segment of a tile: head 0 into the stroke's first
    // tile and segment, head 1 into the ones under the pointer now.
    const std::shared_ptr<KaleidoModel> model = currentKaleidoModel();
    if (mSymmetryType == CIRCLE) {
        mStrokeTile = mCurrentTile = 0;
    } else {
        const ofMatrix4x4 view = ofMatrix4x4::newScaleMatrix(float(mScalee), float(mScalee), 1.0f) *
                                 ofMatrix4x4::newRotationMatrix(float(mAng3), 0.0f, 0.0f, 1.0f);
        mCurrentTile = model->nearestTile(float(mHeadX[1]), float(mHeadY[1]), view);
        if (mStrokeStarting)
            mStrokeTile = mCurrentTile;
    }
    const ofVec2f head0 = model->mapToSegment(mStrokeTile, mAng3, float(mAng2), float(mScalee), mHeadX[0],
                                              mHeadY[0], mHeadSegment[0], mHeadSign[0], mStrokeStarting);
    const ofVec2f head1 = model->mapToSegment(mCurrentTile, mAng3, float(mAng2), float(mScalee), mHeadX[1],
                                              mHeadY[1], mHeadSegment[1], mHeadSign[1], true);
    mHeadX[0] = int(head0.x);
    mHeadY[0] = int(head0.y);
    mHeadX[1] = int(head1.x);
    mHeadY[1] = int(head1.y);

    if (mStrokeStarting) {
        mDabCounter = 0;
        mGradientPhase = 0.0;
        resetStrokeHistory();
    }

    // The trailing lines close in on their heads, each later line more slowly. The count
    // is the one the last drawing took.
    for (int head = 0; head < 2; ++head) {
        const float targetX = mHeadX[head] * mPaintRatio;
        const float targetY = mHeadY[head] * mPaintRatio;
        for (int line = 0; line < mLineCount; ++line) {
            const double divisor = mFollowerBase + line * mLineLag;
            mStrokeX[0][head][line] += float((targetX - mStrokeX[0][head][line]) / divisor);
            mStrokeY[0][head][line] += float((targetY - mStrokeY[0][head][line]) / divisor);
        }
    }

    drawStrokes();

    for (int head = 0; head < 2; ++head) {
        for (int line = 0; line < mLineCount; ++line) {
            for (int stage = kStrokeStages - 1; stage > 0; --stage) {
                mStrokeX[stage][head][line] = mStrokeX[stage - 1][head][line];
                mStrokeY[stage][head][line] = mStrokeY[stage - 1][head][line];
            }
        }
    }
}

void ofApp::resetStrokeHistory()
{
    for (int head = 0; head < 2; ++head) {
        for (int stage = 0; stage < kStrokeStages; ++stage) {
            std::fill(std::begin(mStrokeX[stage][head]), std::end(mStrokeX[stage][head]), mHeadX[head] * mPaintRatio);
            std::fill(std::begin(mStrokeY[stage][head]), std::end(mStrokeY[stage][head]), mHeadY[head] * mPaintRatio);
        }
    }
}

void ofApp::takeBrushValues()
{
    const BrushPreset& preset = mBrushPresets[std::clamp(mBrushType, 0, kBrushPresetRows - 1)];
    mLineCount = int(preset.lines);
    mDabSteps = int(preset.steps);
    mDabReach = preset.reach;
    mDabSize = preset.size;
    mPulseDepth = preset.pulseDepth;
    mPulseRate = preset.pulseRate;
    mDabAspect = preset.aspect;
    mNoDabs = int(preset.noDabs);
    mLineLag = preset.span;
    mDabAlpha = int(preset.opacity);
    mDabMaxAlpha = int(preset.maxOpacity);
}

void ofApp::drawStrokes()
{
    ofSetCircleResolution(16);
    mDrawingPressed = mMousePressed;
    if (!mDrawingPressed)
        return;
    takeBrushValues();
    // A row that was never loaded (all zero) draws nothing.
    if (mLineCount < 1)
        return;

    const double colourStep = mGradientMode ? 0.5 : 0.0;
    mGradientStep[0] = mGradientStep[1] = colourStep;
    mLineColorStep = colourStep * (mGradientLength / mLineCount);
    mGradientPhase += colourStep;
    mDabCounter += 1;

    const double size = pulsedDabSize(mDabSize, mPulseDepth, mPulseRate, mDabCounter, mGuiScale, mCanvasScale);
    const float dabW = float(size / mDabAspect);
    const float dabH = float(size * mDabAspect);
    const double speedThreshold = 12.0 * mGuiScale / mCanvasScale;
    const HeadAlphas alphas = headAlphasForSpeed(mDabAlpha, mPointerSpeed, speedThreshold);
    const double gradientOffset = mGradientPhase + (mGradientMode ? 200.0 : 0.0);

    mCanvasFbo.begin(true);
    ofFill();
    for (int line = 0; line < mLineCount; ++line) {
        const ofColor colour =
            colorAtPosition(mColorPosition, line * mLineColorStep + gradientOffset, mGradient, mGradientLength);
        for (int dab = 0; dab < mDabSteps; ++dab) {
            const float t = float(double(dab) / mDabSteps * mDabReach);
            const ofVec2f fast(curvePoint(mStrokeX, 0, line, t), curvePoint(mStrokeY, 0, line, t));
            const ofVec2f slow(curvePoint(mStrokeX, 1, line, t), curvePoint(mStrokeY, 1, line, t));
            if (mNoDabs != 0)
                continue;
            if (alphas.drawSlowHead) {
                ofSetColor(colour, alphas.slowHeadAlpha);
                ofDrawEllipse(slow.x, slow.y, dabW, dabH);
            }
            if (alphas.drawFastHead) {
                ofSetColor(colour, alphas.fastHeadAlpha);
                ofDrawEllipse(fast.x, fast.y, dabW, dabH);
            }
            ofSetColor(colour, mDabAlpha);
            for (const ofVec2f& copy : quarterTurnCopies(fast, float(mPaintW), float(mPaintH)))
                ofDrawEllipse(copy.x, copy.y, dabW, dabH);
        }
    }
    mCanvasFbo.end();
}
