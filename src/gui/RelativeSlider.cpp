#include "RelativeSlider.h"

#include "DrawingHelpers.h"
#include "ofGraphics.h"

#include <cmath>

namespace {

constexpr double kFadeSeconds = 0.4;

} // namespace

RelativeSlider::RelativeSlider() : mFade(std::make_shared<AnimatedDouble>(kFadeSeconds, 0.0, 0.0)) {}

bool RelativeSlider::onPointerEvent(PointerEvent& event)
{
    // The rectangle itself, not the hit rectangle. An event already consumed above may
    // still start a drag.
    if (event.type == PointerEventType::Press && mRect.inside(event.x, event.y)) {
        mDragging = true;
        if (onPress)
            onPress();
        mFade->setRange(0.0, 1.0);
    }
    if (!mDragging) {
        mPointerX = int(event.x);
        return event.consumed;
    }

    const double value = (event.x - mRect.x) / mRect.width * mRange;
    if (event.type == PointerEventType::Move || event.type == PointerEventType::Scroll) {
        if (onDelta)
            onDelta(value - mLastValue);
        mLastValue = value;
    } else {
        mLastValue = value;  // the first delta of a drag counts from the press
    }
    if (event.type == PointerEventType::Release) {
        mDragging = false;
        if (onRelease)
            onRelease();
        mFade->setRange(1.0, 0.0);
    }
    mPointerX = int(event.x);
    if (mDragging)
        event.consumed = true;
    return event.consumed;
}

void RelativeSlider::draw()
{
    const double alpha = getEffectiveAlpha();
    // Handed over on every draw, so that a fade started by the pointer always runs.
    if (mGUIManager)
        mGUIManager->addAnimation(mFade);
    Widget::draw();
    const double fade = mFade->getValue();
    if (mShowDots && fade > 0.0 && mDotSpacing > 0)
        drawDots(fade, alpha);
}

void RelativeSlider::drawDots(double fade, double alpha)
{
    // A row centred on the slider with one dot under the pointer; the dots shrink and fade
    // towards both ends along a quarter cosine. The x positions are window coordinates:
    // the slider spans the window from its left edge.
    const int half = int(0.5 * mRect.width);
    const int spacing = mDotSpacing;
    const int phase = (mPointerX - half) % spacing;  // takes the sign of (mPointerX - half)
    const float y = mRect.y + 0.5f * mRect.height;
    for (int i = 0; i < half / spacing; ++i) {
        const double c = std::cos(spacing * i * (M_PI / 2.0) / half);
        ofSetColor(mDotColor, int(fade * c * 255.0 * alpha));
        const float radius = float(fade * c * mDotRadius);
        drawSpriteCircle(float(half + spacing * i + phase), y, radius);
        if (i > 0)
            drawSpriteCircle(float(half + phase - spacing * i), y, radius);
    }
}
