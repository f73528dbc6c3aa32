#pragma once

// A jog strip: it has no value of its own but reports how far the pointer moved while it
// is dragged, in units of a range spread over its width, and shows a row of dots that
// follows the pointer and fades in while dragging.

#include "gui.h"

#include <functional>
#include <memory>

class RelativeSlider : public Widget
{
public:
    RelativeSlider();

    void draw() override;
    // A press inside starts a drag, which follows the pointer anywhere until a release.
    // Presses and moves of a drag are consumed; the release that ends it is not.
    bool onPointerEvent(PointerEvent& event) override;

    void setRange(double range) { mRange = range; }
    double getRange() const { return mRange; }
    void setOnDelta(std::function<void(double)> callback) { onDelta = std::move(callback); }
    void setOnPress(std::function<void()> callback) { onPress = std::move(callback); }
    void setOnRelease(std::function<void()> callback) { onRelease = std::move(callback); }
    void setDotColor(const ofColor& color) { mDotColor = color; }
    const ofColor& getDotColor() const { return mDotColor; }
    void setDotRadius(double radius) { mDotRadius = radius; }
    // Pixels between dots; a spacing that is not positive shows no dots.
    void setDotSpacing(int spacing) { mDotSpacing = spacing; }
    void setShowDots(bool show) { mShowDots = show; }
    bool isShowingDots() const { return mShowDots; }
    bool isDragging() const { return mDragging; }

private:
    void drawDots(double fade, double alpha);

    bool mDragging = false;
    double mRange = 0.0;       // value spanned by the full width
    double mLastValue = -1.0;  // value at the previous event of the drag
    double mDotRadius = 6.0;
    int mDotSpacing = 42;
    std::shared_ptr<AnimatedDouble> mFade;  // dot visibility: 0 hidden, 1 shown
    bool mShowDots = true;
    int mPointerX = 0;
    std::function<void(double)> onDelta;
    std::function<void()> onPress;
    std::function<void()> onRelease;
    ofColor mDotColor = ofColor::white;  // its alpha is not used
};
