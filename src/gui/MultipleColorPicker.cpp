/*
 * Picks one or five colours on a hue wheel. Each handle is an offset in pixels from the wheel
 * centre: its direction gives the hue and its distance, measured against getHandleLimit, the
 * saturation. Brightness is kept per handle, apart from the position, and is set from the slider.
 * Colours go in through placeHandle, which turns hue and saturation into a position, and come back
 * out through hueAt and saturationAt. In linked mode the first, middle and last handles span a
 * triangle and a two-segment Bezier path, and the two dependent handles sit on that path. layout
 * recomputes every size from mScale and rescales the handles so their colours survive; a press
 * grabs a handle, later events drag it, and a release ends the drag.
 */
#include "MultipleColorPicker.h"

#include "DrawingHelpers.h"
#include "IconCache.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofMath.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kWheelImage = ":/images/hsvCircle.png";
const char* const kSliderImage = ":/images/valueSlider.png";

// Sizes in pixels at scale 1; computeSizes multiplies them by mScale.
constexpr double kBaseHandleSize = 42.0;
constexpr double kBaseHandleRingWidth = 6.0;
// Brightness runs from 0 to 255, the range ofColor's HSB values use.
constexpr int kMaxBrightness = 255;

// Handles 1 and 3 of linked mode are drawn smaller: they follow, they are not grabbed.
constexpr double kDependentHandleScale = 0.6;
constexpr double kDependentRingScale = 0.5;

// Bezier control distance that makes a cubic segment follow a quarter circle.
constexpr double kCircleKappa = 0.5522848;

// Step 0.05 over both Bezier segments, from 0 to 2 inclusive.
constexpr int kLinkedPathSamples = 41;   // t = 0, 0.05, ..., 2
// t = 1 is left out because it is where the next segment starts, so the last handle gets no dot.
constexpr int kSamplesPerSegment = 5;    // t = 0, 0.2, ..., 0.8

double toRadians(double degrees) { return degrees * M_PI / 180.0; }
double toDegrees(double radians) { return radians * 180.0 / M_PI; }

ofVec2f turnedLeft(const ofVec2f& v) { return v.getRotated(90.0f); }
ofVec2f turnedRight(const ofVec2f& v) { return v.getRotated(-90.0f); }

// The z of the 2D cross product. Its sign gives the turn from a to b, and together with the dot
// product it yields a signed angle through atan2.
float cross(const ofVec2f& a, const ofVec2f& b) { return a.x * b.y - a.y * b.x; }

} // namespace

MultipleColorPicker::MultipleColorPicker(int handleCount)
{
    // The draw order and the linked roles exist for one and for five handles only.
    if (handleCount != 1 && handleCount != 5) {
        ofLogError("MultipleColorPicker") << "unsupported handle count " << handleCount << ", using 1";
        handleCount = 1;
    }
    mHandleCount = handleCount;
    mBrightness.assign(std::size_t(handleCount), kMaxBrightness);
    // Sizes come first, because the random radii below depend on the handle limit.
    computeSizes();

    // Random starting colours; the application sets every colour before a picker is shown.
    const float limit = getHandleLimit();
    for (int i = 0; i < handleCount; ++i) {
        const double angle = toRadians(ofRandom(360.0f));
        const double radius = ofRandom(limit);
        mHandles.emplace_back(float(radius * std::cos(angle)), float(radius * std::sin(angle)));
    }

    mBrightnessSlider = std::make_shared<SliderBar>();
    mBrightnessSlider->setMax(kMaxBrightness);
    mBrightnessSlider->setBackgroundImage(kSliderImage);

    mShowSwatches = handleCount > 1;
    // drawHandles walks this order backwards and handlePress walks it forwards, so handle 2 is
    // drawn on top and is also the first one a press tries to grab.
    mDrawOrder = handleCount == 1 ? std::vector<int>{0} : std::vector<int>{2, 0, 4, 1, 3};
}

void MultipleColorPicker::setWidgetLayer(WidgetLayer* layer)
{
    Widget::setWidgetLayer(layer);
    // The reaction captures this picker and is installed again whenever the layer changes.
    installBrightnessReaction();
    if (layer)
        layer->addWidget(mBrightnessSlider);
}

void MultipleColorPicker::installBrightnessReaction()
{
    mBrightnessSlider->setOnChange([this](int value, int, bool, bool finished) {
        // Only a finished change is applied, and it goes to every handle at once.
        if (!finished)
            return;
        for (int i = 0; i < mHandleCount; ++i)
            setHandleBrightness(i, value);
        reportColors();
    });
}

void MultipleColorPicker::reportColors()
{
    if (onColorsChanged)
        onColorsChanged(getColors());
}

// --- Colour mapping ----------------------------------------------------------------

float MultipleColorPicker::getHandleLimit() const
{
    // A wheel radius of 100 with handle size 42 at scale 1 gives 100 - 21 - 0 = 79, so a handle at
    // the limit stays inside the wheel.
    return float(mWheelRadius - mHandleSize / 2.0 - mHandleInset);
}

ofVec2f MultipleColorPicker::limitToHandleCircle(const ofVec2f& position) const
{
    const float limit = getHandleLimit();
    const float length = position.length();
    // The length check keeps a handle at the centre from dividing by zero.
    if (length > limit && length > 0.0f)
        return position * (limit / length);
    return position;
}

ofVec2f MultipleColorPicker::positionForHueSaturation(float hue, float saturation) const
{
    // Hue 0 to 255 becomes 0 to 360 degrees plus mHueOffset, and saturation 0 to 255 becomes a
    // radius up to the limit; angle 0 points along +y. For example, hue 64 with no offset gives
    // 90.35 degrees, so x = -radius and y is about 0.
    const double angle = toRadians(hue / 255.0 * 360.0 + mHueOffset);
    const double radius = getHandleLimit() * saturation / 255.0;
    return ofVec2f(float(-radius * std::sin(angle)), float(radius * std::cos(angle)));
}

// Hue and saturation are read back rounded: truncating would turn the small errors of the
// round trip through a position into one step less, and a stored palette would drift
// lower at every run.

int MultipleColorPicker::hueAt(const ofVec2f& position) const
{
    // atan2(-x, -y) measures the angle so that, with mHueOffset 0, the 90.35-degree position of
    // hue 64 reads back as 90.35 degrees and rounds to 64.
    const double angle = toDegrees(std::atan2(-position.x, -position.y));
    double degrees = std::fmod(360.0 - (angle + 180.0) + mHueOffset, 360.0);
    // fmod keeps the sign of its first operand, so a negative result is lifted into 0 to 360.
    if (degrees < 0.0)
        degrees += 360.0;
    // 255 is a full turn: the same hue as 0.
    return int(std::lround(degrees * 255.0 / 360.0) % 255);
}

int MultipleColorPicker::saturationAt(const ofVec2f& position) const
{
    const float limit = getHandleLimit();
    // A limit of 0 or NaN gives saturation 0 instead of a division.
    if (!(limit > 0.0f))
        return 0;
    // lround of a length just over the limit would pass 255: 79.5 on a limit of 79 gives 257,
    // which is kept at 255.
    return int(std::min<long>(std::lround(position.length() * 255.0 / limit), 255));
}

ofColor MultipleColorPicker::getHandleColor(int index) const
{
    const ofVec2f& position = mHandles[std::size_t(index)];
    // Hue and saturation come from the position; brightness comes from mBrightness alone.
    return ofColor::fromHsb(float(hueAt(position)), float(saturationAt(position)),
                            float(mBrightness[std::size_t(index)]));
}

std::vector<ofColor> MultipleColorPicker::getColors() const
{
    std::vector<ofColor> colors;
    for (int i = 0; i < mHandleCount; ++i)
        colors.push_back(getHandleColor(i));
    return colors;
}

std::vector<MultipleColorPicker::Hsb> MultipleColorPicker::getColorsHsb() const
{
    std::vector<Hsb> colors;
    for (int i = 0; i < mHandleCount; ++i) {
        const ofVec2f& position = mHandles[std::size_t(i)];
        colors.push_back({hueAt(position), saturationAt(position), mBrightness[std::size_t(i)]});
    }
    return colors;
}

// --- Setting colours and handles ---------------------------------------------------

void MultipleColorPicker::setColors(const std::vector<ofColor>& colors)
{
    // Extra colours are ignored. With fewer colours, the remaining handles keep theirs.
    const int count = std::min(mHandleCount, int(colors.size()));
    for (int i = 0; i < count; ++i)
        setColor(i, colors[std::size_t(i)]);
}

void MultipleColorPicker::setColor(int index, const ofColor& color)
{
    // The colour's own hue and saturation, not cut to whole numbers first.
    placeHandle(index, color.getHue(), color.getSaturation(), int(color.getBrightness()));
}

void MultipleColorPicker::setColorsHsb(const std::vector<Hsb>& colors)
{
    const int count = std::min(mHandleCount, int(colors.size()));
    for (int i = 0; i < count; ++i) {
        const Hsb& hsb = colors[std::size_t(i)];
        setHandleHsb(i, hsb.hue, hsb.saturation, hsb.brightness);
    }
}

void MultipleColorPicker::setHandleHsb(int index, int hue, int saturation, int brightness)
{
    placeHandle(index, float(hue), float(saturation), brightness);
}

void MultipleColorPicker::placeHandle(int index, float hue, float saturation, int brightness)
{
    if (index < 0 || index >= mHandleCount)
        return;
    const ofVec2f position = positionForHueSaturation(hue, saturation);
    setHandlePosition(index, position.x, position.y);
    setHandleBrightness(index, brightness);
    // In linked mode the triangle is measured again and the dependent handles are put back on the
    // path. So, when the picker has handles at those indices, a colour placed on a dependent
    // handle is replaced by its path point.
    if (mLinked)
        updateLinkedHandles();
    reportColors();
}

void MultipleColorPicker::setHandlePosition(int index, float x, float y)
{
    if (index < 0 || index >= mHandleCount)
        return;
    // Positions beyond the handle circle are pulled back onto it.
    mHandles[std::size_t(index)] = limitToHandleCircle(ofVec2f(x, y));
    reportColors();
}

void MultipleColorPicker::setHandleBrightness(int index, int brightness)
{
    if (index < 0 || index >= mHandleCount)
        return;
    mBrightness[std::size_t(index)] = brightness;
    // The knob is tinted the grey of the last brightness set, whichever handle it belonged to.
    mBrightnessSlider->setKnobColor(ofColor(float(brightness)));
}

void MultipleColorPicker::pushHistory()
{
    // Both stacks are pushed and popped together. popHistory restores them without reporting
    // colours.
    mHandleHistory.push_back(mHandles);
    mBrightnessHistory.push_back(mBrightness);
}

void MultipleColorPicker::popHistory()
{
    if (mHandleHistory.empty() || mBrightnessHistory.empty())
        return;
    mHandles = mHandleHistory.back();
    mBrightness = mBrightnessHistory.back();
    mHandleHistory.pop_back();
    mBrightnessHistory.pop_back();
}

// --- Linked handles ----------------------------------------------------------------

void MultipleColorPicker::setHandlesLinked(bool linked)
{
    mLinked = linked;
    if (linked)
        updateLinkedHandles();
}

void MultipleColorPicker::updateLinkedHandles()
{
    // The triangle needs three handles and the arc needs five. With fewer, only
    // placeDependentHandles runs, and it guards itself.
    if (mHandleCount > 2)
        computeLinkGeometry();
    if (mHandleCount > 4)
        rebuildArc();
    placeDependentHandles();
}

void MultipleColorPicker::computeLinkGeometry()
{
    const ofVec2f& first = mHandles[std::size_t(mFirstHandle)];
    const ofVec2f toLast = mHandles[std::size_t(mLastHandle)] - first;
    const ofVec2f toMiddle = mHandles[std::size_t(mMiddleHandle)] - first;
    // When the first and last handles are in one place there is no chord to measure from, so 45
    // degrees and ratio 1 are used.
    if (toLast.lengthSquared() == 0.0f) {
        mLinkAngle = 45.0f;
        mLinkRatio = 1.0f;
    } else {
        // Signed angle from the chord first-to-last to first-to-middle. For example, toLast (10,
        // 0) and toMiddle (5, 5) give cross 50 and dot 50, hence 45 degrees and a ratio of 7.07 /
        // 10 = 0.707.
        mLinkAngle = float(toDegrees(std::atan2(cross(toLast, toMiddle), toLast.dot(toMiddle))));
        mLinkRatio = toMiddle.length() / toLast.length();
    }
    mLinkGeometryValid = true;
}

// Keeps the triangle first-middle-last in shape while the first or last handle moves.
void MultipleColorPicker::followLinkedDrag()
{
    if (!mLinkGeometryValid)
        computeLinkGeometry();
    if (mDraggedHandle == mFirstHandle || mDraggedHandle == mLastHandle) {
        const ofVec2f& first = mHandles[std::size_t(mFirstHandle)];
        const ofVec2f toLast = mHandles[std::size_t(mLastHandle)] - first;
        // With those numbers, moving the last handle to (20, 0) scales the chord to 14.14 and
        // turns it 45 degrees, putting the middle handle at (10, 10) from the first.
        const ofVec2f middle = first + (toLast * mLinkRatio).getRotated(mLinkAngle);
        setHandlePosition(mMiddleHandle, middle.x, middle.y);
    } else if (mDraggedHandle == mMiddleHandle) {
        // Dragging the middle handle sets the shape that the other two then keep.
        computeLinkGeometry();
    }
    if (mHandleCount > 4) {
        rebuildArc();
        placeDependentHandles();
    }
}

// Two cubic Bezier segments A -> B -> C. The path passes B parallel to the chord A-C;
// near the rim its ends follow the wheel's circles, near the centre they bend across
// the chord.
void MultipleColorPicker::rebuildArc()
{
    mArcA = mHandles[std::size_t(mFirstHandle)];
    mArcB = mHandles[std::size_t(mMiddleHandle)];
    mArcC = mHandles[std::size_t(mLastHandle)];
    const ofVec2f chord = mArcC - mArcA;
    // The angle in degrees from A-to-B to the chord. Its sine puts B's signed distance from the
    // chord into k.
    const float theta = float(toRadians((mArcB - mArcA).angle(chord)));
    const float k = float(kCircleKappa) * (mArcB - mArcA).length() * std::sin(theta);
    const float reach = std::fabs(k);

    // B's two control points sit reach away along the chord on either side, so the path passes B
    // parallel to the chord.
    mArcControlB1 = mArcB + (mArcA - mArcC).getNormalized() * reach;
    mArcControlB2 = mArcB + chord.getNormalized() * reach;

    const ofVec2f acrossChord = turnedRight(chord).getNormalized() * k;
    // Weight 1 at the rim bends A's control along the circle through A, and weight 0 at the centre
    // bends it straight across the chord; in between, the two blend.
    const float weightA = mWheelRadius > 0.0f ? mArcA.length() / mWheelRadius : 0.0f;
    mArcControlA = (mArcA + turnedLeft(mArcA).getNormalized() * k) * weightA + (mArcA + acrossChord) * (1.0f - weightA);
    const float weightC = mWheelRadius > 0.0f ? mArcC.length() / mWheelRadius : 0.0f;
    mArcControlC = (mArcC + turnedRight(mArcC).getNormalized() * k) * weightC + (mArcC + acrossChord) * (1.0f - weightC);
}

ofVec2f MultipleColorPicker::curvePoint(float t) const
{
    if (mHandleCount == 1)
        return mHandles[0];
    // t from 0 to 1 runs from A to B; beyond 1 it runs from B to C.
    if (t <= 1.0f)
        return ofBezierPoint(mArcA, mArcControlA, mArcControlB1, mArcB, t);
    return ofBezierPoint(mArcB, mArcControlB2, mArcControlC, mArcC, t - 1.0f);
}

void MultipleColorPicker::placeDependentHandles()
{
    if (mHandleCount <= mSecondDependent)
        return;
    // Each dependent handle sits at the parameter midpoint of its segment.
    const ofVec2f first = curvePoint(0.5f);
    setHandlePosition(mFirstDependent, first.x, first.y);
    const ofVec2f second = curvePoint(1.5f);
    setHandlePosition(mSecondDependent, second.x, second.y);
}

// --- Layout ------------------------------------------------------------------------

void MultipleColorPicker::setRect(const ofRectangle& rect)
{
    // Only the centre is taken from the rectangle; the size comes from mScale.
    mCentre = ofVec2f(rect.getCenter().x, rect.getCenter().y);
    layout();
}

void MultipleColorPicker::setScale(float scale)
{
    mScale = scale;
    layout();
}

void MultipleColorPicker::setRingColor(const ofColor& color)
{
    mRingColor = color;
    // Laid out again so the slider receives the new ring colours.
    layout();
}

void MultipleColorPicker::computeSizes()
{
    const float s = mScale;
    mMargin = int(mBaseMargin * s);
    mPadding = int(mBasePadding * s);
    mWheelRadius = mBaseWheelRadius * s;
    mWheelRim = mBaseWheelRim * s;
    mSliderHeight = mBaseSliderHeight * s;
    mSwatchSize = mBaseSwatchSize * s;
    mHandleSize = kBaseHandleSize * s;
    mHandleInset = 0.0;
    mHandleRingWidth = kBaseHandleRingWidth * s;
}

// Handle offsets are pixels from the wheel centre: when the wheel changes size they move
// with it, so that every handle keeps its hue and saturation whether the colours were set
// before or after the scale.
void MultipleColorPicker::moveHandlesWithLimit(float oldLimit)
{
    const float newLimit = getHandleLimit();
    // Skipped when either limit is not positive or when the limit is unchanged.
    if (!(oldLimit > 0.0f) || !(newLimit > 0.0f) || newLimit == oldLimit)
        return;
    // A limit going from 79 to 158 doubles every offset, so each handle keeps its hue and
    // saturation.
    const float factor = newLimit / oldLimit;
    for (ofVec2f& handle : mHandles)
        handle *= factor;
    // The arc's points scale too, so the drawn path matches without a rebuild.
    for (ofVec2f* point : {&mArcA, &mArcB, &mArcC, &mArcControlA, &mArcControlB1, &mArcControlB2, &mArcControlC})
        *point *= factor;
}

void MultipleColorPicker::layout()
{
    // Taken before computeSizes changes it.
    const float oldLimit = getHandleLimit();
    computeSizes();
    moveHandlesWithLimit(oldLimit);
    // The corner radius is half the slider height plus the padding, matching the slider's rounded
    // ends.
    setCornerRadius(mSliderHeight / 2.0f + float(mPadding));
    const float width = mSliderHeight * mWidthFactor;

    ofRectangle rect;
    if (mShowSwatches) {
        // Top to bottom: padding, swatch row, margin, wheel, margin, slider, padding.
        const float height = float(mPadding) + mSwatchSize + float(mMargin) + 2.0f * mWheelRadius + float(mMargin) +
                             mSliderHeight + float(mPadding);
        rect.set(mCentre.x - width / 2.0f, mCentre.y - height / 2.0f, width, height);
        mWheelCentre.y = rect.y + float(mPadding) + mSwatchSize + float(mMargin) + mWheelRadius;
    } else {
        // Rim, wheel, margin, slider and padding centred on mCentre; the rectangle begins at
        // the wheel centre, so the upper half of the wheel stands above it.
        const float height = mWheelRim + 2.0f * mWheelRadius + float(mMargin) + mSliderHeight + float(mPadding);
        mWheelCentre.y = mCentre.y - height / 2.0f + mWheelRim + mWheelRadius;
        // The rectangle starts at the wheel centre, and hitTest covers the wheel's upper half
        // through its circle test.
        rect.set(mCentre.x - width / 2.0f, mWheelCentre.y, width, height - mWheelRim - mWheelRadius);
    }
    Widget::setRect(rect);
    mWheelCentre.x = rect.x + width / 2.0f;

    mSwatchCentres.clear();
    if (mShowSwatches && mHandleCount > 1) {
        // The gaps between swatches are even: width 300, padding 10 and five swatches of 40 leave
        // (300 - 20 - 200) / 4 = 20.
        const float gap = (width - 2.0f * float(mPadding) - float(mHandleCount) * mSwatchSize) / float(mHandleCount - 1);
        for (int i = 0; i < mHandleCount; ++i)
            mSwatchCentres.emplace_back(rect.x + float(mPadding) + float(i) * (mSwatchSize + gap) + mSwatchSize / 2.0f,
                                        rect.y + float(mPadding) + mSwatchSize / 2.0f);
    }

    // Requested at the wheel's diameter, so the icon cache shares it between pickers of the same
    // 10-pixel class.
    mWheelTexture = getIconTexture(kWheelImage, 2.0f * mWheelRadius, 2.0f * mWheelRadius);

    // The slider's knob looks like a handle.
    mBrightnessSlider->setRect(ofRectangle(rect.x + float(mPadding), rect.y + rect.height - float(mPadding) - mSliderHeight,
                                           width - 2.0f * float(mPadding), mSliderHeight));
    mBrightnessSlider->setRingWidth(mHandleRingWidth);
    mBrightnessSlider->setInnerRingWidth(0.4 * mHandleRingWidth);
    mBrightnessSlider->setRingColor(mRingColor);
    mBrightnessSlider->setInnerRingColor(mRingColor.getInverted());
    mBrightnessSlider->setKnobSize(mHandleSize);
    mBrightnessSlider->setMargin(mSliderHeight / 2.0);
}

bool MultipleColorPicker::hitTest(float x, float y)
{
    if (mRect.inside(x, y))
        return true;
    // Or inside the disc of wheel plus rim, which the rectangle does not fully cover.
    return distance(x, y, mWheelCentre.x, mWheelCentre.y) < mWheelRadius + mWheelRim;
}

// --- Drawing -----------------------------------------------------------------------

void MultipleColorPicker::draw()
{
    // The disc behind the wheel in the background colour's own alpha; only the rectangle
    // follows the effective alpha.
    ofFill();
    ofSetColor(mBackgroundColor);
    // Drawn before Widget::draw, so the rectangle lies over the disc.
    drawSpriteCircle(mWheelCentre.x, mWheelCentre.y, mWheelRadius + mWheelRim);
    Widget::draw();

    if (mShowSwatches) {
        for (std::size_t i = 0; i < mSwatchCentres.size(); ++i) {
            ofSetColor(getHandleColor(int(i)));
            drawSpriteCircle(mSwatchCentres[i].x, mSwatchCentres[i].y, mSwatchSize / 2.0f);
        }
    }

    ofSetColor(255);
    mWheelTexture.draw(mWheelCentre.x - mWheelRadius, mWheelCentre.y - mWheelRadius);

    if (mHandleCount > 1)
        drawPath();
    // Handles come after the path, so the dots pass under them.
    drawHandles();

    // The slider shows the first handle's brightness; its finished report gives every
    // handle that brightness and reports the colours, once per drawn frame.
    mBrightnessSlider->setValue(mBrightness[0]);
}

void MultipleColorPicker::drawPath()
{
    ofSetColor(mRingColor);
    const float dotRadius = 2.0f * mScale;
    auto drawDot = [&](const ofVec2f& point) {
        // Curve points are pulled onto the handle circle, so an overshooting path stays on the
        // wheel.
        const ofVec2f p = mWheelCentre + limitToHandleCircle(point);
        drawSpriteCircle(p.x, p.y, dotRadius);
    };
    if (mLinked) {
        for (int k = 0; k < kLinkedPathSamples; ++k)
            drawDot(curvePoint(float(k) * 0.05f));
        return;
    }
    // Not linked: a Catmull-Rom curve runs through the handles in index order, with each end
    // handle doubling as its own outer neighbour.
    const int last = mHandleCount - 1;
    for (int i = 0; i < last; ++i) {
        const ofVec2f& before = mHandles[std::size_t(std::max(i - 1, 0))];
        const ofVec2f& from = mHandles[std::size_t(i)];
        const ofVec2f& to = mHandles[std::size_t(i + 1)];
        const ofVec2f& after = mHandles[std::size_t(std::min(i + 2, last))];
        for (int k = 0; k < kSamplesPerSegment; ++k)
            drawDot(ofCurvePoint(before, from, to, after, float(k) / kSamplesPerSegment));
    }
}

void MultipleColorPicker::drawHandles()
{
    // Walked backwards, so mDrawOrder's first entry is drawn last and ends on top.
    for (std::size_t n = mDrawOrder.size(); n-- > 0;) {
        const int index = mDrawOrder[n];
        double size = mHandleSize;
        double ring = mHandleRingWidth;
        if (mLinked && (index == mFirstDependent || index == mSecondDependent)) {
            size *= kDependentHandleScale;
            ring *= kDependentRingScale;
        }
        const ofVec2f& offset = mHandles[std::size_t(index)];
        const ofVec2f centre = mWheelCentre + offset;
        if (ring > 0.0) {
            ofSetColor(mRingColor);
            drawCircleSprite(centre.x, centre.y, float(size), float(size));
            // The colour disc is the handle minus the ring on both sides.
            size -= 2.0 * ring;
        }
        // Drawn at full brightness: the handle shows hue and saturation, while the swatches show
        // the whole colour.
        ofSetColor(ofColor::fromHsb(float(hueAt(offset)), float(saturationAt(offset)), 255.0f));
        drawCircleSprite(centre.x, centre.y, float(size), float(size));
    }
}

// --- Pointer -----------------------------------------------------------------------

bool MultipleColorPicker::onPointerEvent(PointerEvent& event)
{
    if (!event.consumed) {
        // A press is looked at only when no handle is held.
        if (mDraggedHandle < 0 && event.type == PointerEventType::Press)
            event.consumed = handlePress(event);
        // The same press that grabs a handle is passed straight to dragHandle, which moves the
        // handle at once.
        if (mDraggedHandle >= 0 && dragHandle(event))
            event.consumed = true;
    }
    // With the picker's own hit test: a press on the rectangle or the wheel is consumed.
    Widget::onPointerEvent(event);
    return event.consumed;
}

// Grabs a handle or taps a swatch; returns whether the press was taken.
bool MultipleColorPicker::handlePress(const PointerEvent& event)
{
    const ofVec2f pointer(event.x, event.y);
    if (mHandleCount == 1) {
        if (pointer.distance(mWheelCentre) < mWheelRadius + mWheelRim) {
            mDraggedHandle = 0;  // the grab offset stays: the handle jumps to the pointer
            return true;
        }
    } else {
        // The grab radius is mGrabRadiusFactor times the handle size. Handles are tried in
        // mDrawOrder, topmost first.
        const float grabRadius = float(mGrabRadiusFactor * mHandleSize);
        for (int index : mDrawOrder) {
            const ofVec2f centre = mWheelCentre + mHandles[std::size_t(index)];
            if (pointer.distance(centre) <= grabRadius) {
                mDraggedHandle = index;
                // Kept so that the handle does not jump to the pointer while it is dragged.
                mGrabOffset = pointer - centre;
                return true;
            }
        }
    }
    if (mShowSwatches && onSwatchTap) {
        for (std::size_t i = 0; i < mSwatchCentres.size(); ++i) {
            // Reports every colour together with the tapped index.
            if (pointer.distance(mSwatchCentres[i]) < mSwatchSize / 2.0f) {
                onSwatchTap(getColors(), int(i));
                return true;
            }
        }
    }
    return false;
}

// Moves the dragged handle to the pointer, or ends the drag on a release; returns whether
// the handle moved.
bool MultipleColorPicker::dragHandle(const PointerEvent& event)
{
    if (event.type == PointerEventType::Release) {
        mDraggedHandle = -1;  // the release is left for others
        return false;
    }
    // The pointer minus the grab offset, relative to the wheel centre. setHandlePosition clamps it
    // to the handle circle.
    const ofVec2f offset = ofVec2f(event.x, event.y) - mGrabOffset - mWheelCentre;
    setHandlePosition(mDraggedHandle, offset.x, offset.y);
    // In linked mode the middle or dependent handles follow the drag.
    if (mLinked && mHandleCount > 2)
        followLinkedDrag();
    return true;
}
