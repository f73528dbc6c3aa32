#pragma once

// The frame of the in-window interface: the pointer record passed down the interface,
// animated values, layers and their manager.
//
// The layers hold no widgets yet; the widget classes and their rules come with the
// interface. What is here is what the painting engine drives every frame: updates,
// drawing, the pointer walk and the running animations.

#include <functional>
#include <memory>
#include <vector>

class GUIManager;

namespace PointerEventType {
enum : int
{
    Press = 0,
    Release = 2,
    Move = 3,  // with or without a button held
    Scroll = 4
};
}

// One pointer event in window pixels, passed by reference down the interface; the first
// receiver that handles it sets consumed.
struct PointerEvent
{
    float x = 0.0f;
    float y = 0.0f;
    int type = PointerEventType::Move;
    int button = 0;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    bool consumed = false;
};

// A value that moves from one end to the other over a duration in seconds, advanced by
// GUIManager::updateAnimations while it runs.
class AnimatedDouble
{
public:
    AnimatedDouble() = default;
    explicit AnimatedDouble(double duration) : mDuration(duration) {}
    AnimatedDouble(double duration, double from, double to) : mDuration(duration), mFrom(from), mTo(to) {}

    // Continues from v at the next step.
    void setValue(double v);
    // New ends; the animation continues from its current value.
    void setRange(double from, double to);
    void setDuration(double duration) { mDuration = duration; }
    double getValue() const { return mValue; }

    void setOnChange(std::function<void(double)> callback) { onChange = std::move(callback); }
    void setOnFinished(std::function<void(double)> callback) { onFinished = std::move(callback); }

    bool isFinished() const { return mProgress >= mDuration; }
    void restart() { mProgress = 0.0; }
    // Advances by dt seconds.
    void update(double dt);

private:
    // The progress that gives the current value; equal ends leave it as it is.
    void syncProgress();

    double mValue = 0.0;
    double mProgress = 0.0;
    double mDuration = 0.0;
    double mFrom = 0.0;
    double mTo = 1.0;
    std::function<void(double)> onChange;
    std::function<void(double)> onFinished;
};

// An ordered list of widgets with its own alpha and visible flag.
class WidgetLayer
{
public:
    explicit WidgetLayer(GUIManager* manager) : mGUIManager(manager) {}
    virtual ~WidgetLayer() = default;

    virtual void draw() {}
    virtual void update() {}
    // Returns the event's consumed flag.
    virtual bool onPointerEvent(PointerEvent& event) { return event.consumed; }

    void setAlpha(double alpha) { mAlpha = alpha; }
    double getAlpha() const { return mAlpha; }
    void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    GUIManager* getGUIManager() const { return mGUIManager; }

private:
    double mAlpha = 1.0;
    GUIManager* mGUIManager = nullptr;
    bool mVisible = true;
};

// Owner of all layers, in stacking order, and of the running animations.
class GUIManager
{
public:
    std::shared_ptr<WidgetLayer> createLayer();
    std::shared_ptr<WidgetLayer> addLayer(std::shared_ptr<WidgetLayer> layer);
    std::size_t getLayerCount() const { return mLayers.size(); }

    // Runs the animation from the next frame on; an animation already running stays once.
    void addAnimation(std::shared_ptr<AnimatedDouble> animation);

    void update();
    // Advances every running animation by the last frame time; finished ones leave the list.
    void updateAnimations();
    void draw();
    // Offers the event to every visible layer, topmost first; returns its consumed flag.
    bool onPointerEvent(PointerEvent& event);

private:
    std::vector<std::shared_ptr<WidgetLayer>> mLayers;
    std::vector<std::shared_ptr<AnimatedDouble>> mAnimations;
};
