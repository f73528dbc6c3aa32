// Layers and the manager: walk orders for drawing, updating and pointer events, consumed
// flags seen by lower layers, lists changed inside callbacks, and animations.

#include "gui.h"
#include "guitest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace guitest;

namespace {

// A widget that writes what happens to it into a shared log.
class RecordingWidget : public Widget
{
public:
    RecordingWidget(std::string name, std::vector<std::string>& log) : mLog(log) { mName = std::move(name); }
    void draw() override { mLog.push_back("draw " + mName); }
    void update() override { mLog.push_back("update " + mName); }
    bool onPointerEvent(PointerEvent& event) override
    {
        mLog.push_back("event " + mName + (event.consumed ? " consumed" : ""));
        return Widget::onPointerEvent(event);
    }

private:
    std::vector<std::string>& mLog;
};

// A layer whose widget list a test can replace, as the gallery's reload does.
class ReplaceableLayer : public WidgetLayer
{
public:
    using WidgetLayer::WidgetLayer;
    void replaceWidgets(std::vector<std::shared_ptr<Widget>> widgets) { mWidgets = std::move(widgets); }
};

struct TwoLayers
{
    GUIManager manager;
    std::vector<std::string> log;
    std::shared_ptr<WidgetLayer> bottom = manager.createLayer();
    std::shared_ptr<WidgetLayer> top = manager.createLayer();

    TwoLayers()
    {
        for (const char* name : {"a1", "a2"})
            bottom->addWidget(std::make_shared<RecordingWidget>(name, log));
        for (const char* name : {"b1", "b2"})
            top->addWidget(std::make_shared<RecordingWidget>(name, log));
    }
};

} // namespace

TEST(WidgetLayerWalks, DrawUpdateAndEventOrders)
{
    TwoLayers layers;
    layers.manager.draw();
    layers.manager.update();
    PointerEvent event = move(0, 0);
    layers.manager.onPointerEvent(event);
    EXPECT_EQ(layers.log, (std::vector<std::string>{"draw a1", "draw a2", "draw b1", "draw b2",        //
                                                    "update a2", "update a1", "update b2", "update b1",  //
                                                    "event b2", "event b1", "event a2", "event a1"}));
}

TEST(WidgetLayerWalks, LowerLayersSeeTheConsumedFlag)
{
    TwoLayers layers;
    const auto consumer = std::make_shared<RecordingWidget>("b3", layers.log);
    consumer->setRect(ofRectangle(0, 0, 100, 100));
    layers.top->addWidget(consumer);

    PointerEvent event = press(50, 50);
    EXPECT_TRUE(layers.manager.onPointerEvent(event));
    EXPECT_EQ(layers.log, (std::vector<std::string>{"event b3", "event b2 consumed", "event b1 consumed",
                                                    "event a2 consumed", "event a1 consumed"}));
}

TEST(WidgetLayerWalks, HiddenAndTransparentLayers)
{
    TwoLayers layers;
    layers.top->setVisible(false);
    layers.bottom->setAlpha(0.0);
    layers.manager.draw();
    layers.manager.update();
    PointerEvent event = move(0, 0);
    EXPECT_FALSE(layers.top->onPointerEvent(event));
    layers.manager.onPointerEvent(event);
    // The hidden layer does nothing; the transparent one is not drawn but still lives.
    EXPECT_EQ(layers.log, (std::vector<std::string>{"update a2", "update a1", "event a2", "event a1"}));
}

TEST(WidgetLayerWalks, ListThatShrinksInsideACallbackStaysInBounds)
{
    GUIManager manager;
    const auto layer = std::make_shared<ReplaceableLayer>(&manager);
    manager.addLayer(layer);
    std::vector<std::string> log;
    for (const char* name : {"w1", "w2", "w3", "w4"})
        layer->addWidget(std::make_shared<RecordingWidget>(name, log));

    // The topmost widget replaces the whole list with one new widget while the walk runs;
    // it is the last reference to itself, so the walk must keep it alive.
    auto top = std::make_shared<RecordingWidget>("top", log);
    top->setRect(ofRectangle(0, 0, 10, 10));
    top->setBlocksInput(false);
    top->setOnClick([&] { layer->replaceWidgets({std::make_shared<RecordingWidget>("new", log)}); });
    layer->addWidget(top);
    top.reset();

    PointerEvent event = press(5, 5);
    manager.onPointerEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"event top", "event new"}));
}

TEST(AnimatedDouble, StepsOfAFadeAndItsEnd)
{
    AnimatedDouble animation(0.4);
    std::vector<double> changes;
    std::vector<double> finishes;
    animation.setOnChange([&](double v) { changes.push_back(v); });
    animation.setOnFinished([&](double v) { finishes.push_back(v); });
    for (int i = 0; i < 4; ++i)
        animation.update(0.1);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_DOUBLE_EQ(changes[0], 0.25);
    EXPECT_DOUBLE_EQ(changes[1], 0.5);
    EXPECT_NEAR(changes[2], 0.75, 1e-9);
    EXPECT_EQ(changes[3], 1.0);  // an overshoot lands exactly on the end
    EXPECT_EQ(finishes, std::vector<double>{1.0});
    EXPECT_TRUE(animation.isFinished());
}

TEST(AnimatedDouble, ReversingKeepsTheValue)
{
    AnimatedDouble animation(0.4);
    animation.setValue(0.25);
    animation.setRange(1.0, 0.0);
    animation.update(0.1);  // progress 0.3 + 0.1 reaches the end
    EXPECT_EQ(animation.getValue(), 0.0);
    EXPECT_TRUE(animation.isFinished());
}

TEST(AnimatedDouble, EqualEndsFinishInsteadOfGivingNaN)
{
    for (bool bySetValue : {true, false}) {
        SCOPED_TRACE(bySetValue ? "setValue" : "setRange");
        AnimatedDouble animation(0.4, 0.5, 0.5);
        int finished = 0;
        animation.setOnFinished([&](double) { ++finished; });
        if (bySetValue)
            animation.setValue(0.3);
        else
            animation.setRange(0.5, 0.5);
        animation.update(0.1);
        EXPECT_FALSE(std::isnan(animation.getValue()));
        EXPECT_EQ(animation.getValue(), 0.5);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(animation.isFinished());
    }
}

TEST(GUIManagerAnimations, RunOncePerFrameAndLeaveWhenFinished)
{
    // Outside a running loop the last frame time is 0: steps do not advance the time.
    GUIManager manager;
    const auto running = std::make_shared<AnimatedDouble>(0.4);
    int runningSteps = 0;
    running->setOnChange([&](double) { ++runningSteps; });
    const auto done = std::make_shared<AnimatedDouble>(0.4);
    for (int i = 0; i < 4; ++i)
        done->update(0.1);
    int doneSteps = 0;
    done->setOnChange([&](double) { ++doneSteps; });

    manager.addAnimation(running);
    manager.addAnimation(running);
    manager.addAnimation(done);
    manager.updateAnimations();
    manager.updateAnimations();
    EXPECT_EQ(runningSteps, 2);  // added twice, advanced once per frame
    EXPECT_EQ(doneSteps, 1);     // finished at its first step here, then dropped
}

TEST(GUIManagerAnimations, CallbacksMayRestartOrAddAnimations)
{
    GUIManager manager;
    // At its end, it starts again from 0: it stays in the list.
    const auto restarting = std::make_shared<AnimatedDouble>(0.4);
    for (int i = 0; i < 4; ++i)
        restarting->update(0.1);
    int restartingSteps = 0;
    restarting->setOnChange([&](double) { ++restartingSteps; });
    restarting->setOnFinished([&](double) { restarting->setValue(0.0); });

    const auto added = std::make_shared<AnimatedDouble>(0.4);
    int addedSteps = 0;
    added->setOnChange([&](double) { ++addedSteps; });
    const auto adding = std::make_shared<AnimatedDouble>(0.0);
    adding->setOnFinished([&](double) { manager.addAnimation(added); });

    manager.addAnimation(restarting);
    manager.addAnimation(adding);
    manager.updateAnimations();
    EXPECT_EQ(addedSteps, 1);  // appended and advanced in the same pass
    manager.updateAnimations();
    manager.updateAnimations();
    EXPECT_EQ(restartingSteps, 3);
    EXPECT_EQ(addedSteps, 3);
}
