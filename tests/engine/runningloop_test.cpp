// The application run by the real main loop, so that every frame has its real frame time:
// the scene's turning and breathing, the pause ramp, the collapse arrow's fade and the
// rotation drag, checked frame by frame against the time that frame took.

#include "engineapp.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWave = (1.5 - 0.47) * 0.25;  // the scale wave's amplitude: 0.2575

// Runs the steps of a test around the updates of the real main loop.
class LoopApp : public EngineApp
{
public:
    // Called before and after every update from the first frame on; the loop ends after
    // the first frame in which afterUpdate returns false.
    std::function<void()> beforeUpdate;
    std::function<bool()> afterUpdate;

    void update() override
    {
        if (!mFirstFrameDone) {
            // The painting view from the start, without the splash and the stored state
            // that the first frames would bring, and without the help screen of a first
            // start fading in.
            mFirstFrameDone = true;
            mGallery->setVisible(false);
            mSplashLayer->setVisible(false);
            setHelpScreenVisible(false);
        }
        if (beforeUpdate)
            beforeUpdate();
        EngineApp::update();
        const bool more = afterUpdate && afterUpdate() && ++mFrames < kMaxFrames;
        EXPECT_LT(mFrames, kMaxFrames) << "the steps did not finish";
        if (!more)
            ofExit(0);
    }

private:
    static constexpr int kMaxFrames = 600;
    int mFrames = 0;
};

class RunningLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = makeHiddenAppWindow();
        mApp = std::make_shared<LoopApp>();
        mApp->setGalleryPath((testenv::homePath() + "/Art").toStdString());
    }

    // The application goes while its window and OpenGL context still live.
    void TearDown() override { mApp.reset(); }

    // Runs the main loop until the steps end; true when it ended normally.
    bool run() { return ofRunApp(mApp) == 0; }

    // A click through the interface manager, as the window would deliver it.
    void click(const Widget& widget)
    {
        const ofPoint centre = widget.getRect().getCenter();
        send(PointerEventType::Move, centre.x, centre.y);
        send(PointerEventType::Press, centre.x, centre.y);
        send(PointerEventType::Release, centre.x, centre.y);
    }
    void send(int type, float x, float y)
    {
        PointerEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = type == PointerEventType::Move ? 0 : 1;
        mApp->mGUIManager.onPointerEvent(event);
    }

    std::shared_ptr<ofAppGLFWWindow> mWindow;
    std::shared_ptr<LoopApp> mApp;
};

// A value that a frame leaves behind: a + b × the frame's time in seconds.
struct Linear
{
    double a;
    double perSecond = 0;
    double at(double dt) const { return a + perSecond * dt; }
};

} // namespace

// One frame per row: the scene state set before the update and what the update must leave.
TEST_F(RunningLoopTest, SceneTurnsAndBreathesWithTheFrameTime)
{
    const struct Row
    {
        const char* name;
        int type;
        double speed;  // of the rotation, 0 to 1
        double ang2, ang3, scalee, topLine, counter;
        double ang2Velocity, ang3Velocity, scaleeVelocity;
        Linear wantAng2, wantAng3, wantScalee, wantTopLine;
        double wantCounter;
    } rows[] = {
        // Velocities decay by a tenth, then the angles move by speed × (1 or 2) + velocity.
        {"angle speeds and decay", KALEIDO_HEXAGON, 1.0, 0, 0, 1, 1, 0, -50, 100, 0,
         {0, 2 - 45}, {0, 1 + 90}, {1}, {1}, 0},
        {"half speed", KALEIDO_HEXAGON, 0.5, 10, 20, 1, 1, 0, 0, 0, 0, {10, 1}, {20, 0.5}, {1}, {1}, 0},
        // The remainder keeps the sign.
        {"negative angles", KALEIDO_HEXAGON, 0, -725, -725, 1, 1, 0, 0, 0, 0, {-5}, {-5}, {1}, {1}, 0},
        {"angles past a turn", KALEIDO_HEXAGON, 0, 725, 365, 1, 1, 0, 0, 0, 0, {5}, {5}, {1}, {1}, 0},
        // Per type, with the phase at pi: the kaleidoscopes show the line less the wave.
        {"circle", CIRCLE, 0, 0, 30, 0.8, 1.2, kPi, 0, 0, 0, {0}, {30}, {1}, {1.2}, 0},
        {"kaleido hexagon", KALEIDO_HEXAGON, 0, 0, 30, 0.8, 1.2, kPi, 0, 0, 0, {0}, {30}, {1.2 - kWave}, {1.2}, kPi},
        {"kaleido square", KALEIDO_SQUARE, 0, 0, 30, 0.8, 1.2, kPi, 0, 0, 0, {0}, {0}, {1.2 - kWave}, {1.2}, kPi},
        {"hexagon", HEXAGON, 0, 0, 30, 0.8, 1.2, kPi, 0, 0, 0, {0}, {0}, {1}, {1.2}, 0},
        {"square", SQUARE, 0, 0, 30, 0.8, 1.2, kPi, 0, 0, 0, {0}, {0}, {1.414}, {1.2}, 0},
        // The wheel pushes the line above the top less the wave while the phase is pi: the
        // phase flips to 0 and the line restarts from the scale shown, plus the wheel's step.
        {"flip at the top", KALEIDO_HEXAGON, 0, 0, 0, 1.3 - kWave, 1.3, kPi, 0, 0, 1.0,
         {0}, {0}, {1.3 - kWave, 0.9}, {1.3 - kWave, 0.9}, 0},
        // The line sinks below the bottom plus twice the wave while the phase is 0: the
        // phase flips to pi and the line rises by the wave, so the scale stays.
        {"flip at the bottom", KALEIDO_HEXAGON, 0, 0, 0, 0.9, 0.9, 0, 0, 0, 0, {0}, {0}, {0.9}, {0.9 + kWave}, kPi},
        {"no flip between the bounds", KALEIDO_HEXAGON, 0, 0, 0, 1.1, 1.1, 0, 0, 0, -1.0,
         {0}, {0}, {1.1, -0.9}, {1.1, -0.9}, 0},
        // However hard the wheel pushes, the scale stays within 0.47 and 1.5.
        {"wheel against the top", KALEIDO_HEXAGON, 0, 0, 0, 1.49, 1.49, 0, 0, 0, 1000, {0}, {0}, {1.5}, {1.5}, 0},
        {"wheel against the bottom", KALEIDO_HEXAGON, 0, 0, 0, 0.8 - kWave, 0.8, kPi, 0, 0, -1000,
         {0}, {0}, {0.47}, {0.47 + kWave}, kPi},
    };

    std::size_t row = 0;
    mApp->beforeUpdate = [&] {
        const Row& r = rows[row];
        EngineApp& app = *mApp;
        app.mSymmetryType = r.type;
        app.mRotationSpeed->setValue(r.speed);
        app.mAng2 = r.ang2;
        app.mAng3 = r.ang3;
        app.mScalee = r.scalee;
        app.mScaleeTopLine = r.topLine;
        app.mScaleeCounter = r.counter;
        app.mAng2Velocity = r.ang2Velocity;
        app.mAng3Velocity = r.ang3Velocity;
        app.mScaleeVelocity = r.scaleeVelocity;
    };
    mApp->afterUpdate = [&] {
        const Row& r = rows[row];
        SCOPED_TRACE(r.name);
        const EngineApp& app = *mApp;
        const double dt = ofGetLastFrameTime();
        EXPECT_GT(dt, 0.0);
        EXPECT_NEAR(app.mAng2Velocity, 0.9 * r.ang2Velocity, 1e-9);
        EXPECT_NEAR(app.mAng3Velocity, 0.9 * r.ang3Velocity, 1e-9);
        EXPECT_NEAR(app.mScaleeVelocity, 0.9 * r.scaleeVelocity, 1e-9);
        EXPECT_NEAR(app.mAng2, r.wantAng2.at(dt), 1e-9);
        EXPECT_NEAR(app.mAng3, r.wantAng3.at(dt), 1e-9);
        EXPECT_NEAR(app.mScalee, r.wantScalee.at(dt), 1e-9);
        EXPECT_NEAR(app.mScaleeTopLine, r.wantTopLine.at(dt), 1e-9);
        EXPECT_NEAR(app.mScaleeCounter, r.wantCounter, 1e-12);
        return ++row < std::size(rows);
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(row, std::size(rows));
}

// Pause ramps the rotation speed from 1 to 0 in 0.5 s of frames, resume from 0 to 1, and
// a pause half-way through a resume turns the ramp back from where it is. The scene
// turns by the speed of each frame.
TEST_F(RunningLoopTest, PauseRampsTheRotationBothWaysAndReversesHalfWay)
{
    enum Phase { Pausing, Resuming, PausingHalfWay, Done };
    Phase phase = Pausing;
    bool clickNow = true;
    double from = 1.0;     // the speed where the running ramp started
    double direction = -1;  // -1 down, +1 up
    double elapsed = 0;     // seconds of frames since the click
    double angle = 0;
    int reversals = 0;
    mApp->mRotationSpeed->setValue(1.0);  // turning at full speed, as an open artwork does
    mApp->beforeUpdate = [&] {
        angle = mApp->mAng3;
        if (!clickNow)
            return;
        clickNow = false;
        elapsed = 0;
        from = mApp->mRotationSpeed->getValue();
        const bool wasPaused = mApp->mIsPaused;
        click(*mApp->mPauseButton);
        EXPECT_NE(mApp->mIsPaused, wasPaused);
        direction = mApp->mIsPaused ? -1 : 1;
    };
    mApp->afterUpdate = [&] {
        SCOPED_TRACE(int(phase));
        const double dt = ofGetLastFrameTime();
        elapsed += dt;
        const double speed = std::clamp(from + direction * elapsed / 0.5, 0.0, 1.0);
        EXPECT_NEAR(mApp->mRotationSpeed->getValue(), speed, 1e-9);
        EXPECT_NEAR(mApp->mAng3 - angle, dt * speed, 1e-9);  // 1 degree per second at full speed
        const bool rampEnded = speed == 0.0 || speed == 1.0;
        if (phase == Pausing && rampEnded) {
            phase = Resuming;
            clickNow = true;
        } else if (phase == Resuming && speed >= 0.5) {
            phase = PausingHalfWay;
            clickNow = true;
            ++reversals;
        } else if (phase == PausingHalfWay && rampEnded) {
            phase = Done;
        }
        return phase != Done;
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(reversals, 1);
    EXPECT_TRUE(mApp->mIsPaused);
}

// Folding the controls away fades the main layer out in 0.3 s while the arrow turns over
// and dims; unfolding runs it all back.
TEST_F(RunningLoopTest, CollapseArrowFoldsTheControlsAndBringsThemBack)
{
    int clicks = 0;
    bool clickNow = true;
    double elapsed = 0;
    mApp->beforeUpdate = [&] {
        if (!clickNow)
            return;
        clickNow = false;
        elapsed = 0;
        click(*mApp->mArrowButton);
        ++clicks;
        EXPECT_EQ(mApp->mArrowButton->getIndex(), clicks % 2);
    };
    mApp->afterUpdate = [&] {
        SCOPED_TRACE(clicks);
        elapsed += ofGetLastFrameTime();
        const double progress = std::min(elapsed / 0.3, 1.0);
        const double a = clicks == 1 ? progress : 1.0 - progress;  // 1: folded
        EXPECT_NEAR(mApp->mMainLayer->getAlpha(), 1.0 - a, 1e-9);
        EXPECT_EQ(mApp->mMainLayer->isVisible(), a != 1.0);
        EXPECT_NEAR(mApp->mArrowButton->getRotation(), a * 180.0, 1e-9);
        EXPECT_NEAR(mApp->mArrowButton->getAlpha(), 0.5 - 0.25 * a, 1e-9);
        if (progress < 1.0)
            return true;
        clickNow = true;
        return clicks < 2;
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(mApp->mMainLayer->isVisible());
    EXPECT_EQ(mApp->mArrowButton->getRotation(), 0.0);
}

// A drag on the rotation strip turns the scene by its delta at once; the scene keeps
// turning by delta / frame time per second when that is at least 30, and not at all when
// it is less. The speed then decays by a tenth per frame.
TEST_F(RunningLoopTest, RotationDragGivesTheSceneTheDragsSpeed)
{
    // The press, a move of 16.9 degrees (fast, though less than 30 degrees), a short one.
    const float moves[] = {0, 100, 1};
    const int settlingFrames = 5;       // the first frames of a program take longer
    int frames = 0;
    std::size_t step = 0;
    double afterDrag = 0;
    double velocity = 0;
    float x = 50;
    mApp->beforeUpdate = [&] {
        if (++frames <= settlingFrames)
            return;
        const float y = mApp->mRotationSlider->getRect().getCenter().y;
        const double before = mApp->mAng2;
        if (step == 0) {
            send(PointerEventType::Move, x, y);
            send(PointerEventType::Press, x, y);
            mApp->mAng2Velocity = 0;
        } else {
            x += moves[step];
            send(PointerEventType::Move, x, y);
        }
        const double delta = mApp->mAng2 - before;
        const double dragSpeed = delta / ofGetLastFrameTime();
        velocity = std::fabs(dragSpeed) < 30.0 ? 0.0 : dragSpeed;
        if (step == 1) {
            EXPECT_GE(std::fabs(dragSpeed), 30.0) << "the long move is fast";
        } else if (step == 2) {
            EXPECT_LT(std::fabs(dragSpeed), 30.0) << "the short move is slow";
        }
        if (step > 0) {
            EXPECT_NE(delta, 0.0);
        }
        EXPECT_NEAR(mApp->mAng2Velocity, velocity, 1e-6);
        afterDrag = mApp->mAng2;
    };
    mApp->afterUpdate = [&] {
        if (frames <= settlingFrames)
            return true;
        SCOPED_TRACE(step);
        const double dt = ofGetLastFrameTime();
        const double speed = mApp->mRotationSpeed->getValue();  // 2 degrees per second at full speed
        EXPECT_NEAR(mApp->mAng2Velocity, 0.9 * velocity, 1e-6);
        EXPECT_NEAR(mApp->mAng2, std::fmod(afterDrag + dt * (2 * speed + 0.9 * velocity), 360.0), 1e-6);
        return ++step < std::size(moves);
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(step, std::size(moves));
}
