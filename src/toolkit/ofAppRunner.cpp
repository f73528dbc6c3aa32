/*
 * One process-wide MainLoop holds the current window, the frame counters and the loop settings.
 * ofCreateWindow fills it, ofRunApp drives update, draw, swap and poll on each pass and clears it
 * at the end, and the free get and set functions read it or forward to its window. Those functions
 * do nothing, or return 0 or OF_WINDOW, when no window exists. ofExit only sets a flag that the
 * loop checks before its next pass.
 */
#include "ofAppRunner.h"

#include "ofAppGLFWWindow.h"
#include "ofBaseApp.h"
#include "ofGLRenderer.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct MainLoop
{
    std::shared_ptr<ofAppGLFWWindow> window;
    bool exitRequested = false;
    int exitStatus = 0;
    // Kept here so that a setting made before the window exists still reaches the window when
    // ofRunApp starts.
    bool escapeQuitsApp = true;
    std::uint64_t frameNum = 0;
    double lastFrameTime = 0.0;
    // Zero or less turns off the wait between frames.
    float targetFrameRate = 60.0f;
    Clock::time_point startTime = Clock::now();
};

MainLoop& mainLoop()
{
    // A function-local static is built on first use, which also fixes when startTime is taken.
    static MainLoop loop;
    return loop;
}

// Everything drawn in a frame addresses the whole window, with the origin at its
// top-left corner and y growing downwards.
void beginFrame(ofAppGLFWWindow& window)
{
    ofGLRenderer::instance().beginFrame(window.getWidth(), window.getHeight());
}

// Draws what the frame left pending before the buffers swap.
void endFrame() { ofGLRenderer::instance().endFrame(); }

// Sleeps away what is left of the frame's time at the target frame rate.
void waitForNextFrame(Clock::time_point frameStart, float targetFrameRate)
{
    if (targetFrameRate <= 0.0f)
        return;
    // Example: 60 gives about 16.67 ms. Frames are timed from their start, and sleeping until a
    // time already past returns at once, so a slow frame gets no extra wait.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    std::this_thread::sleep_until(frameStart + period);
}

} // namespace

std::shared_ptr<ofAppGLFWWindow> ofCreateWindow(const ofGLFWWindowSettings& settings)
{
    // The window this one replaces goes first: ending its context after the new one is
    // current would leave no context current and drop the new context's objects.
    mainLoop().window.reset();
    auto window = std::make_shared<ofAppGLFWWindow>();
    window->setup(settings);
    // Vertical sync is on by default, on top of the frame-rate wait.
    window->setVerticalSync(true);
    mainLoop().window = window;
    return window;
}

int ofRunApp(ofBaseApp* app)
{
    // The shared pointer takes ownership, so the application is deleted when the run ends.
    return ofRunApp(std::shared_ptr<ofBaseApp>(app));
}

int ofRunApp(std::shared_ptr<ofBaseApp> app)
{
    MainLoop& loop = mainLoop();
    std::shared_ptr<ofAppGLFWWindow> window = loop.window;
    // Returns 1 without calling setup(). An application given here is still released.
    if (!window || !app)
        return 1;
    window->setApp(app.get());
    window->setEscapeQuitsApp(loop.escapeQuitsApp);
    // These are reset so a later run starts fresh; exitStatus keeps its previous value.
    loop.exitRequested = false;
    loop.frameNum = 0;

    app->setup();
    Clock::time_point previousFrameStart = Clock::now();
    while (!loop.exitRequested && !window->shouldClose()) {
        const Clock::time_point frameStart = Clock::now();
        // The time between consecutive frame starts, including the previous frame's sleep. The
        // first pass measures from the end of setup().
        loop.lastFrameTime = std::chrono::duration<double>(frameStart - previousFrameStart).count();
        previousFrameStart = frameStart;

        app->update();
        beginFrame(*window);
        app->draw();
        endFrame();
        window->swapBuffers();
        // Events are handled after the swap, so input gathered here reaches the application in the
        // next update().
        ofAppGLFWWindow::pollEvents();
        ++loop.frameNum;
        waitForNextFrame(frameStart, loop.targetFrameRate);
    }

    // exit() runs while the window and its context still exist. The application is then detached
    // so late callbacks cannot reach it, destroyed, and the loop's hold on the window is dropped.
    app->exit();
    window->setApp(nullptr);
    app.reset();
    loop.window.reset();
    return loop.exitStatus;
}

void ofExit(int status)
{
    mainLoop().exitStatus = status;
    // The pass in progress finishes before the loop condition sees this flag.
    mainLoop().exitRequested = true;
}

std::shared_ptr<ofAppGLFWWindow> ofGetCurrentWindow() { return mainLoop().window; }

std::uint64_t ofGetFrameNum() { return mainLoop().frameNum; }
double ofGetLastFrameTime() { return mainLoop().lastFrameTime; }

float ofGetElapsedTimef()
{
    // Measured from the first use of the main loop, not from process start.
    return std::chrono::duration<float>(Clock::now() - mainLoop().startTime).count();
}

// Zero or a negative rate turns off the frame cap.
void ofSetFrameRate(int framesPerSecond) { mainLoop().targetFrameRate = float(framesPerSecond); }
float ofGetTargetFrameRate() { return mainLoop().targetFrameRate; }

void ofSetVerticalSync(bool on)
{
    if (auto window = mainLoop().window)
        window->setVerticalSync(on);
}

void ofSetEscapeQuitsApp(bool quits)
{
    mainLoop().escapeQuitsApp = quits;
    if (auto window = mainLoop().window)
        window->setEscapeQuitsApp(quits);
}

int ofGetWidth() { return mainLoop().window ? mainLoop().window->getWidth() : 0; }
int ofGetHeight() { return mainLoop().window ? mainLoop().window->getHeight() : 0; }
int ofGetWindowWidth() { return ofGetWidth(); }
int ofGetWindowHeight() { return ofGetHeight(); }

int ofGetWindowPositionX()
{
    return mainLoop().window ? mainLoop().window->getWindowPositionX() : 0;
}

int ofGetWindowPositionY()
{
    return mainLoop().window ? mainLoop().window->getWindowPositionY() : 0;
}

int ofGetScreenWidth() { return mainLoop().window ? mainLoop().window->getScreenWidth() : 0; }
int ofGetScreenHeight() { return mainLoop().window ? mainLoop().window->getScreenHeight() : 0; }

ofWindowMode ofGetWindowMode()
{
    return mainLoop().window ? mainLoop().window->getWindowMode() : OF_WINDOW;
}

void ofSetWindowPosition(int x, int y)
{
    if (auto window = mainLoop().window)
        window->setWindowPosition(x, y);
}

void ofSetWindowShape(int width, int height)
{
    if (auto window = mainLoop().window)
        window->setWindowShape(width, height);
}

void ofSetFullscreen(bool fullscreen)
{
    if (auto window = mainLoop().window)
        window->setFullscreen(fullscreen);
}

void ofToggleFullscreen()
{
    if (auto window = mainLoop().window)
        window->toggleFullscreen();
}
