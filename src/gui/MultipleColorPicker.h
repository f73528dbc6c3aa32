#pragma once

// Picks one or several colours at once on a hue/saturation wheel: every colour is a
// draggable handle (angle = hue, distance from the centre = saturation), one brightness
// slider below the wheel sets the brightness of all handles, and an optional row of
// swatches above the wheel shows the colours. In linked mode (five handles) the first,
// middle and last handles are dragged freely and the other two follow a smooth arc
// through them.
//
// Hue, saturation and brightness use 0 to 255 scales. Handle positions are offsets from
// the wheel centre.

#include "SliderBar.h"
#include "gui.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class MultipleColorPicker : public Widget
{
public:
    struct Hsb
    {
        int hue = 0;
        int saturation = 0;
        int brightness = 0;
        bool operator==(const Hsb& other) const
        {
            return hue == other.hue && saturation == other.saturation && brightness == other.brightness;
        }
    };

    // One handle (a single colour, no swatches) or five (a palette with swatches). Any
    // other count is refused: the picker is then made with one handle, and an error is
    // logged.
    explicit MultipleColorPicker(int handleCount);

    void draw() override;
    bool onPointerEvent(PointerEvent& event) override;
    // Also adds the brightness slider to the layer, above the picker, and binds the
    // slider's reaction to this picker (so a picker configured as a local value and then
    // copied reacts as the copy).
    void setWidgetLayer(WidgetLayer* layer) override;
    // Inside the rectangle or on the wheel with its rim.
    bool hitTest(float x, float y) override;
    // Centres the picker on the rectangle's centre; the picker chooses its own size.
    void setRect(const ofRectangle& rect) override;

    void setScale(float scale);
    float getScale() const { return mScale; }
    // Colour of the handle rings, the path dots and the slider's outer ring.
    void setRingColor(const ofColor& color);

    void setOnColorsChanged(std::function<void(std::vector<ofColor>)> callback) { onColorsChanged = std::move(callback); }
    void setOnSwatchTap(std::function<void(std::vector<ofColor>, int)> callback) { onSwatchTap = std::move(callback); }

    void setColors(const std::vector<ofColor>& colors);
    void setColor(int index, const ofColor& color);
    void setColorsHsb(const std::vector<Hsb>& colors);
    void setHandleHsb(int index, int hue, int saturation, int brightness);
    std::vector<ofColor> getColors() const;
    std::vector<Hsb> getColorsHsb() const;
    ofColor getHandleColor(int index) const;
    int getHandleCount() const { return mHandleCount; }

    // Moves a handle, kept inside the handle limit, and reports the colours.
    void setHandlePosition(int index, float x, float y);
    ofVec2f getHandlePosition(int index) const { return mHandles[std::size_t(index)]; }
    void setHandleBrightness(int index, int brightness);

    void setHandlesLinked(bool linked);
    bool isLinked() const { return mLinked; }
    // Recomputes the link shape, the arc and the dependent handles.
    void updateLinkedHandles();
    // The arc through the first, middle and last handles: t from 0 to 1 on the first
    // segment, from 1 to 2 on the second.
    ofVec2f curvePoint(float t) const;

    // Saves the handle positions and brightnesses, and restores the last saved ones.
    void pushHistory();
    void popHistory();

    // Layout results, in window pixels.
    ofVec2f getWheelCentre() const { return mWheelCentre; }
    float getWheelRadius() const { return mWheelRadius; }
    float getWheelRim() const { return mWheelRim; }
    // The largest distance of a handle from the wheel centre.
    float getHandleLimit() const;
    const std::vector<ofVec2f>& getSwatchCentres() const { return mSwatchCentres; }
    std::shared_ptr<SliderBar> getBrightnessSlider() const { return mBrightnessSlider; }

private:
    // When the slider's change is finished, every handle takes its value.
    void installBrightnessReaction();
    void reportColors();
    void computeSizes();
    void moveHandlesWithLimit(float oldLimit);
    void layout();

    void placeHandle(int index, float hue, float saturation, int brightness);
    ofVec2f positionForHueSaturation(float hue, float saturation) const;
    int hueAt(const ofVec2f& position) const;
    int saturationAt(const ofVec2f& position) const;
    ofVec2f limitToHandleCircle(const ofVec2f& position) const;

    bool handlePress(const PointerEvent& event);
    bool dragHandle(const PointerEvent& event);
    void followLinkedDrag();
    void computeLinkGeometry();
    void rebuildArc();
    void placeDependentHandles();
    void drawPath();
    void drawHandles();

    int mHandleCount = 1;
    std::vector<int> mBrightness;
    std::vector<ofVec2f> mHandles;
    float mHueOffset = 180.0f;  // degrees added to the hue angle
    int mDraggedHandle = -1;
    ofVec2f mGrabOffset;  // pointer minus handle position at the grab
    std::function<void(std::vector<ofColor>)> onColorsChanged;
    std::function<void(std::vector<ofColor>, int)> onSwatchTap;
    std::shared_ptr<SliderBar> mBrightnessSlider;

    float mWidthFactor = 7.3f;  // picker width = slider height x this
    int mBaseMargin = 20;
    int mBasePadding = 20;
    float mBaseSwatchSize = 50.0f;
    float mBaseSliderHeight = 50.0f;
    float mBaseWheelRadius = 230.0f;
    float mBaseWheelRim = 27.0f;
    int mMargin = 0;
    int mPadding = 0;
    float mSwatchSize = 0.0f;
    float mSliderHeight = 0.0f;
    float mWheelRadius = 0.0f;
    float mWheelRim = 0.0f;
    float mScale = 1.0f;
    ofVec2f mCentre{50.0f, 50.0f};
    bool mShowSwatches = false;
    std::vector<ofVec2f> mSwatchCentres;
    ofVec2f mWheelCentre;
    ofTexture mWheelTexture;
    ofColor mRingColor{30.0f};
    double mHandleSize = 0.0;
    double mHandleInset = 0.0;
    double mHandleRingWidth = 0.0;
    std::vector<int> mDrawOrder;  // hit-testing order (first = topmost); drawn in reverse
    float mGrabRadiusFactor = 1.3f;

    // Handle roles in linked mode.
    int mFirstHandle = 0;
    int mFirstDependent = 1;
    int mMiddleHandle = 2;
    int mSecondDependent = 3;
    int mLastHandle = 4;
    bool mLinked = false;
    bool mLinkGeometryValid = false;
    float mLinkAngle = 45.0f;  // of the middle handle from the line first -> last
    float mLinkRatio = 1.0f;   // |middle - first| / |last - first|

    // The arc: its three points and the four Bezier control points of its two segments.
    ofVec2f mArcA;
    ofVec2f mArcB;
    ofVec2f mArcC;
    ofVec2f mArcControlA;
    ofVec2f mArcControlB1;
    ofVec2f mArcControlB2;
    ofVec2f mArcControlC;

    std::deque<std::vector<ofVec2f>> mHandleHistory;
    std::deque<std::vector<int>> mBrightnessHistory;
};
