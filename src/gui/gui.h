#pragma once

// The frame of the in-window interface: the pointer record passed down the interface,
// the fading base of everything drawn, the base class of all controls, layers of
// widgets and their manager, and animated values.
//
// Everything here runs on the main thread inside the frame. Widgets report the user's
// actions through function-object members (onClick, onTap, ...); an unset callback is
// skipped, and a callback runs before the widget marks the event consumed, so it may
// change widgets, layers and animations.

#include "ofColor.h"
#include "ofRectangle.h"
#include "ofTexture.h"
#include "ofVec2f.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class GUIManager;
class WidgetLayer;

// Widgets request their images from the icon cache at this multiple of their drawn size.
inline constexpr double kWidgetTextureScale = 1.5;

namespace PointerEventType {
enum : int
{
    Press = 0,
    Release = 2,
    Move = 3,  // with or without a button held
    Scroll = 4
};
}

// One pointer event in window pixels, passed by reference from the application through
// the manager and the layers to every widget. Nobody stops the walk: each receiver reads
// consumed, and the first one that handles the event sets it.
struct PointerEvent
{
    float x = 0.0f;
    float y = 0.0f;
    int type = PointerEventType::Move;
    int button = 0;  // 0 for a plain move and for a scroll
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    bool consumed = false;
};

// Anything drawn with an alpha that fades with its parent's.
class Fadeable
{
public:
    virtual void setAlpha(double alpha) = 0;
    virtual double getAlpha() const = 0;
    // Own alpha times the parent's effective alpha; the own alpha without a parent.
    virtual double getEffectiveAlpha() const = 0;
    virtual void setParent(Fadeable* parent) = 0;

protected:
    ~Fadeable() = default;  // never deleted through this interface
};

// Base of all in-window controls: a rectangle that draws its background image, border
// and fill, and turns pointer events into onClick, onTap, onPressOutside and
// onReleaseOutside. Copies copy every member, callbacks included.
class Widget : public Fadeable
{
public:
    Widget() = default;
    Widget(const ofRectangle& rect, double cornerRadius, const ofColor& backgroundColor,
           std::function<void()> onClick, bool blocksInput);
    Widget(const Widget&) = default;
    Widget& operator=(const Widget&) = default;

    void setAlpha(double alpha) override;
    double getAlpha() const override;
    double getEffectiveAlpha() const override;
    void setParent(Fadeable* parent) override;
    // "name:<name> rect:<x>,<y>_<width>x<height>"
    virtual std::ostream& print(std::ostream& stream) const;
    virtual ~Widget() = default;

    virtual void draw();
    virtual void update() {}
    // Applies the pointer rules; returns the event's consumed flag.
    virtual bool onPointerEvent(PointerEvent& event);
    // Stores the layer and the layer's manager.
    virtual void setWidgetLayer(WidgetLayer* layer);
    // Strictly inside the hit rectangle: a point on its edge is outside.
    virtual bool hitTest(float x, float y);
    // Also rebuilds the background texture and, unless the hit rectangle was set
    // explicitly, the hit rectangle.
    virtual void setRect(const ofRectangle& rect);
    // Move the rectangle only; hit rectangle and texture stay as they are.
    virtual void setX(int x);
    virtual void setY(int y);
    // The result of the last hit test.
    virtual bool isPointerInside();

    // The rectangle constructor's five values on an existing widget.
    void setup(const ofRectangle& rect, double cornerRadius, const ofColor& backgroundColor,
               std::function<void()> onClick, bool blocksInput);

    void setBlocksInput(bool blocksInput) { mBlocksInput = blocksInput; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    // Dims the widget to alpha 0.5 and disables it, or restores the alpha it had.
    void setDisabled(bool disabled);

    void setCornerRadius(float radius) { mCornerRadius = radius; }
    void setBorderWidth(double width);
    void setBackgroundColor(const ofColor& color) { mBackgroundColor = color; }
    const ofColor& getBackgroundColor() const { return mBackgroundColor; }
    void setBorderColor(const ofColor& color) { mBorderColor = color; }
    void setBackgroundImageColor(const ofColor& color) { mBackgroundImageColor = color; }
    const ofColor& getBackgroundImageColor() const { return mBackgroundImageColor; }
    // An embedded resource (leading ':') or a file, drawn over the rectangle.
    void setBackgroundImage(const std::string& path);

    ofRectangle getRect() const { return mRect; }
    ofRectangle getHitRect() const { return mHitRect; }
    ofVec2f getHitScale() const { return mHitScale; }
    // Grows the hit rectangle about the centre of the rectangle; values that are not
    // greater than 0 are ignored.
    void setHitScale(float scaleX, float scaleY);
    void setHitScale(const ofVec2f& scale) { setHitScale(scale.x, scale.y); }
    void setUniformHitScale(float scale) { setHitScale(scale, scale); }
    // An explicit hit rectangle, kept when the rectangle changes later.
    void setHitRect(const ofRectangle& rect);
    void refreshHitRect();

    void setOnClick(std::function<void()> callback) { onClick = std::move(callback); }
    void setOnTap(std::function<void()> callback) { onTap = std::move(callback); }
    void setOnPressOutside(std::function<void()> callback) { onPressOutside = std::move(callback); }
    void setOnReleaseOutside(std::function<void()> callback) { onReleaseOutside = std::move(callback); }

    GUIManager* getGUIManager() const { return mGUIManager; }
    WidgetLayer* getWidgetLayer() const { return mWidgetLayer; }
    bool isPressed() const { return mPressed; }

    // A name for debugging output; set by the widget's owner.
    std::string mName;

protected:
    // The shape of the rectangle by the corner radius: a plain rectangle, a rounded one, or,
    // from a radius as large as the outer width, an ellipse filling it.
    void drawShape(const ofRectangle& rect) const;
    void updateBackgroundTexture();

    bool mBlocksInput = true;
    std::function<void()> onClick;           // a press inside
    std::function<void()> onTap;             // a release inside that ends a short tap
    std::function<void()> onPressOutside;
    std::function<void()> onReleaseOutside;
    double mAlpha = 1.0;
    double mSavedAlpha = 1.0;  // kept while dimmed by setDisabled
    Fadeable* mParent = nullptr;
    bool mEnabled = true;
    bool mDisabled = false;
    bool mPointerInside = false;
    GUIManager* mGUIManager = nullptr;
    WidgetLayer* mWidgetLayer = nullptr;
    ofRectangle mRect;
    ofRectangle mHitRect;
    ofVec2f mHitScale{1.0f, 1.0f};  // (-1, -1): an explicit hit rectangle
    double mCornerRadius = 0.0;
    double mBorderWidth = 0.0;
    ofColor mBackgroundColor{0.0f, 0.0f};
    ofColor mBorderColor{0.0f, 0.0f};
    ofColor mBackgroundImageColor = ofColor::white;
    std::string mBackgroundImage;
    ofTexture mBackgroundTexture;  // at 1.5 times the widget's size, from the icon cache
    bool mPressed = false;         // a press was seen and no release yet
    ofVec2f mPressPoint;
};

// An ordered list of widgets with its own alpha and visible flag. Widgets are drawn in
// insertion order and offered pointer events topmost (last) first. A hidden layer neither
// draws, updates nor receives events.
class WidgetLayer : public Fadeable
{
public:
    explicit WidgetLayer(GUIManager* manager) : mGUIManager(manager) {}
    WidgetLayer(const WidgetLayer&) = delete;
    WidgetLayer& operator=(const WidgetLayer&) = delete;

    void setAlpha(double alpha) override { mAlpha = alpha; }
    double getAlpha() const override { return mAlpha; }
    double getEffectiveAlpha() const override;
    void setParent(Fadeable* parent) override { mParent = parent; }
    virtual ~WidgetLayer() = default;

    virtual void draw();
    virtual void update();
    // Returns the event's consumed flag.
    virtual bool onPointerEvent(PointerEvent& event);

    // Appends the widget and makes this layer its layer and parent.
    void addWidget(std::shared_ptr<Widget> widget);
    void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    GUIManager* getGUIManager() const { return mGUIManager; }
    Fadeable* getParent() const { return mParent; }

protected:
    std::vector<std::shared_ptr<Widget>> mWidgets;
    double mAlpha = 1.0;
    Fadeable* mParent = nullptr;
    GUIManager* mGUIManager = nullptr;
    bool mVisible = true;
};

// A value that moves from mFrom to mTo over a duration in seconds. It is idle until
// handed to GUIManager::addAnimation, which advances it once per frame until it ends.
class AnimatedDouble
{
public:
    AnimatedDouble() : AnimatedDouble(0.0, 0.0, 1.0) {}
    explicit AnimatedDouble(double duration) : AnimatedDouble(duration, 0.0, 1.0) {}
    // The value starts at 0, not at from: set it, or let the first step compute it.
    AnimatedDouble(double duration, double from, double to) : mDuration(duration), mFrom(from), mTo(to) {}

    // The next step continues from v.
    void setValue(double v);
    // New ends; the animation continues from its current value, so a running fade can be
    // reversed without a jump.
    void setRange(double from, double to);
    void setDuration(double duration) { mDuration = duration; }
    double getValue() const { return mValue; }

    void setOnChange(std::function<void(double)> callback) { onChange = std::move(callback); }
    void setOnFinished(std::function<void(double)> callback) { onFinished = std::move(callback); }

    bool isFinished() const { return mProgress >= mDuration; }
    void restart() { mProgress = 0.0; }
    // Advances by dt seconds, then reports the value (and the end when reached).
    void update(double dt);

private:
    // The progress at which the current value lies between the ends.
    void syncProgressToValue();

    double mValue = 0.0;
    double mProgress = 0.0;  // seconds advanced so far
    double mDuration = 0.0;
    double mFrom = 0.0;
    double mTo = 1.0;
    std::function<void(double)> onChange;
    std::function<void(double)> onFinished;
};

// Owner of all layers, in stacking order (first added at the bottom), and of the
// running animations. The application forwards its updates, drawing and every pointer
// event here.
class GUIManager
{
public:
    GUIManager() = default;
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    std::shared_ptr<WidgetLayer> createLayer();
    // Puts the layer on top of the stack and returns it.
    std::shared_ptr<WidgetLayer> addLayer(std::shared_ptr<WidgetLayer> layer);
    std::size_t getLayerCount() const { return mLayers.size(); }
    // Layer i from the bottom; null past the top.
    std::shared_ptr<WidgetLayer> getLayer(std::size_t index) const
    {
        return index < mLayers.size() ? mLayers[index] : nullptr;
    }

    // Runs the animation from the next frame on; an animation already running stays once.
    void addAnimation(std::shared_ptr<AnimatedDouble> animation);

    void update();
    // Advances every running animation by the last frame time; finished ones leave the list.
    void updateAnimations();
    // The same, advanced by the given time in place of the last frame's.
    void updateAnimations(double seconds);
    void draw();
    // Offers the event to every visible layer, topmost first; returns its consumed flag.
    bool onPointerEvent(PointerEvent& event);

private:
    std::vector<std::shared_ptr<WidgetLayer>> mLayers;
    std::vector<std::shared_ptr<AnimatedDouble>> mAnimations;
};
