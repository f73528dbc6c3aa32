#pragma once

// An integer slider from 0 to a maximum with a round knob of up to three concentric
// discs. It reports every change with the value, the maximum, whether the user caused it
// and whether the change is finished. It does not block input: presses outside its drag
// still reach the widgets below.

#include "gui.h"

#include <functional>

class SliderBar : public Widget
{
public:
    using ChangeCallback = std::function<void(int value, int max, bool byUser, bool finished)>;

    SliderBar();

    // The track (the widget's background), then the knob in its own colours.
    void draw() override;
    // A press inside starts a drag that follows the pointer until a release anywhere.
    // Returns whether a drag is in progress.
    bool onPointerEvent(PointerEvent& event) override;

    // The value is not limited again when the maximum changes.
    void setMax(int max) { mMax = max; }
    int getMax() const { return mMax; }
    // Stores the value limited to [0, max] and reports it as a finished change not made
    // by the user.
    void setValue(int value);
    int getValue() const { return mValue; }
    bool isDragging() const { return mDragging; }
    void setOnChange(ChangeCallback callback) { onChange = std::move(callback); }

    void setKnobColor(const ofColor& color) { mKnobColor = color; }
    void setRingColor(const ofColor& color) { mRingColor = color; }
    void setInnerRingColor(const ofColor& color) { mInnerRingColor = color; }
    const ofColor& getInnerRingColor() const { return mInnerRingColor; }
    // Diameter of the whole knob.
    void setKnobSize(double size) { mKnobSize = size; }
    // Distance from each end of the rectangle to the knob centre at 0 and at the maximum.
    void setMargin(double margin) { mMargin = margin; }
    // Width of the outer ring; 0 draws none.
    void setRingWidth(double width) { mRingWidth = width; }
    // Width of the ring between the outer ring and the knob; 0 draws none.
    void setInnerRingWidth(double width) { mInnerRingWidth = width; }
    double getInnerRingWidth() const { return mInnerRingWidth; }

    ofVec2f getKnobCentre() const;

private:
    // The value under window x along the track.
    int valueAt(float x) const;

    int mMax = 100;
    int mValue = 0;
    ofColor mKnobColor = ofColor::white;
    ofColor mRingColor = ofColor::black;
    ofColor mInnerRingColor = ofColor::white;
    double mKnobSize = 15.0;
    double mMargin = 0.0;
    double mRingWidth = 0.0;
    double mInnerRingWidth = 0.0;
    ChangeCallback onChange;
    bool mDragging = false;
};
