#include "SliderBar.h"

#include "DrawingHelpers.h"
#include "ofGraphics.h"

#include <algorithm>

SliderBar::SliderBar()
{
    mBlocksInput = false;
}

void SliderBar::setValue(int value)
{
    mValue = std::max(0, std::min(value, mMax));
    if (onChange)
        onChange(mValue, mMax, false, true);
}

int SliderBar::valueAt(float x) const
{
    const double track = mRect.width - 2.0 * mMargin;
    if (track <= 0.0)
        return 0;  // a track no longer than its margins has room for no other value
    const double value = mMax * (x - (mRect.x + mMargin)) / track;
    return int(std::clamp(value, 0.0, double(std::max(mMax, 0))));
}

ofVec2f SliderBar::getKnobCentre() const
{
    const double fraction = mMax > 0 ? double(mValue) / mMax : 0.0;
    const double x = mRect.x + mMargin + (mRect.width - 2.0 * mMargin) * fraction;
    return ofVec2f(float(x), mRect.y + mRect.height / 2.0f);
}

bool SliderBar::onPointerEvent(PointerEvent& event)
{
    if (!event.consumed) {
        if (!mDragging && event.type == PointerEventType::Press && mRect.inside(event.x, event.y))
            mDragging = true;
        if (mDragging) {
            mValue = valueAt(event.x);
            if (onChange)
                onChange(mValue, mMax, true, false);
        }
    }
    // Also when a widget above consumed the event. A callback above that ended the drag
    // stops the consumption.
    if (mDragging) {
        if (event.type == PointerEventType::Release) {
            mDragging = false;
            if (onChange)
                onChange(mValue, mMax, true, true);
        }
        event.consumed = true;
    }
    Widget::onPointerEvent(event);
    return mDragging;
}

void SliderBar::draw()
{
    Widget::draw();
    ofFill();
    // The knob keeps its own alphas; only the track fades with the widget and its layer.
    const ofVec2f centre = getKnobCentre();
    double size = mKnobSize;
    if (mRingWidth > 0.0) {
        ofSetColor(mRingColor);
        drawCircleSprite(centre.x, centre.y, float(size), float(size));
    }
    size -= 2.0 * mRingWidth;
    if (mInnerRingWidth > 0.0) {
        ofSetColor(mInnerRingColor);
        drawCircleSprite(centre.x, centre.y, float(size), float(size));
    }
    size -= 2.0 * mInnerRingWidth;
    ofSetColor(mKnobColor);
    drawCircleSprite(centre.x, centre.y, float(size), float(size));
}
