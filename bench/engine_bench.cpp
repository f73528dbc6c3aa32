// Runs the real painting engine for a fixed number of frames along a synthetic pointer
// path and prints the milliseconds per frame, split into stroke, glow, scene and
// interface, for two cases:
//   - the Hairy brush with 10 lines on the "4K 16:9" canvas (paint buffer 2400 x 2400),
//     glow on;
//   - the Normal brush on "Full HD".
// In the same run it measures the floor of each case: the same frame buffers resolved,
// blurred and drawn to the window, with no stroke. GPU work is finished (glFinish) after
// each part, so that each part is charged with its own drawing.
//
// Targets: the painting frame within 1.3 times the floor, the stroke part within 3 ms.
//
// The bench checks that it painted: the pointer is pressed in every painting block and the
// paint buffer changes in it. When either fails it reports no figure and exits with 1.

#include "BrushPresets.h"
#include "TemporaryHome.h"
#include "application.h"
#include "GUIStyle.h"
#include "ofApp.h"
#include "ofGLRenderer.h"
#include "ofHeap.h"

#include <GL/glew.h>

#include <QApplication>
#include <QDir>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kFramesPerBlock = 10;
constexpr int kBlocks = 10;
constexpr int kFrames = kFramesPerBlock * kBlocks;  // timed frames of each kind

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct FrameTimes
{
    double stroke = 0, glow = 0, scene = 0, interface = 0;
    double total() const { return stroke + glow + scene + interface; }
    FrameTimes& operator+=(const FrameTimes& other)
    {
        stroke += other.stroke;
        glow += other.glow;
        scene += other.scene;
        interface += other.interface;
        return *this;
    }
};

// The application object, driven frame by frame with each part of the frame timed.
class BenchApp : public ofApp
{
public:
    void useBrush(int type, int lines)
    {
        std::vector<float> row = buildBrushPresets()[std::size_t(type)];
        row[0] = float(lines);
        resetBrushPreset(row, type);
        selectBrushType(type);
    }

    // One pass of the main loop: the update's parts in their order, then the drawing.
    FrameTimes frame(bool forceResolve)
    {
        FrameTimes times;
        Clock::time_point start = Clock::now();
        GUIStyle::Instance().updateIfWindowMoved();
        mGUIManager.update();
        mGUIManager.updateAnimations();
        updateStroke();
        if (forceResolve) {
            // The paint buffer drawn into, so that the glow resolves it as after a stroke.
            mCanvasFbo.begin(true);
            mCanvasFbo.end();
        }
        glFinish();
        times.stroke = millisecondsSince(start);

        start = Clock::now();
        drawGlow();
        glFinish();
        times.glow = millisecondsSince(start);

        start = Clock::now();
        drawScene(mSceneFbo);
        glFinish();
        times.scene = millisecondsSince(start);

        start = Clock::now();
        QCoreApplication::processEvents();
        ofGLRenderer::instance().beginFrame(ofGetWidth(), ofGetHeight());
        draw();
        ofGLRenderer::instance().endFrame();
        ofGetCurrentWindow()->swapBuffers();
        glFinish();
        times.interface = millisecondsSince(start);
        return times;
    }

    // The pointer at a window point, as the window reports a drag (or a move).
    void pointerAt(int x, int y, bool pressed)
    {
        mouseX = x;
        mouseY = y;
        if (pressed)
            mouseDragged(x, y, 0);
        else
            mouseMoved(x, y);
    }

    // The painting view, as the engine tests set it up: no gallery, splash or help screen
    // over the scene to take the pointer.
    void hideCoveringLayers()
    {
        mGallery->setVisible(false);
        mSplashLayer->setVisible(false);
        mHelpLayer->setVisible(false);
    }

    bool isPainting() const { return mMousePressed; }
    int paintSide() const { return mPaintW; }
    ofPixels paintBuffer() const
    {
        ofPixels pixels;
        mCanvasFbo.readToPixels(pixels);
        return pixels;
    }
};

bool samePixels(const ofPixels& a, const ofPixels& b)
{
    return a.size() == b.size() && std::equal(a.getData(), a.getData() + a.size(), b.getData());
}

// A loop over the middle of the window, about 12 window pixels per frame: slow enough for
// the pointer's own segment, fast enough to cross-fade into the stroke's first segment.
void pathPoint(int frame, int& x, int& y)
{
    const double t = frame * 0.05;
    x = int(650 + 300 * std::sin(t) * std::cos(0.37 * t));
    y = int(450 + 250 * std::sin(1.3 * t));
}

struct CaseTimes
{
    FrameTimes floor, painting;
    // Painting blocks in which the pointer was not pressed, or the paint buffer stayed
    // as it was: each means that the painting figures measure no stroke.
    int blocksWithoutPress = 0;
    int blocksWithoutPaint = 0;
};

// Floor and painting frames in alternating blocks, so that a machine that gets busier or
// quieter during the run weighs on both alike. The first block of each is a warm-up.
CaseTimes run(BenchApp& app)
{
    CaseTimes sums;
    int frame = 0;
    int x = 0, y = 0;
    for (int block = 0; block <= kBlocks; ++block) {
        for (bool painting : {false, true}) {
            pathPoint(frame, x, y);
            app.pointerAt(x, y, false);
            ofPixels before;
            if (painting) {
                before = app.paintBuffer();  // read outside the timed frames
                app.mousePressed(x, y, 0);
            }
            bool pressed = true;
            for (int i = 0; i < kFramesPerBlock; ++i, ++frame) {
                pathPoint(frame, x, y);
                app.pointerAt(x, y, painting);
                pressed = pressed && app.isPainting();
                const FrameTimes times = app.frame(!painting);
                if (block > 0)
                    (painting ? sums.painting : sums.floor) += times;
            }
            if (painting) {
                sums.blocksWithoutPress += pressed ? 0 : 1;
                sums.blocksWithoutPaint += samePixels(before, app.paintBuffer()) ? 1 : 0;
                app.mouseReleased(x, y, 0);
            }
        }
    }
    for (FrameTimes* times : {&sums.floor, &sums.painting}) {
        times->stroke /= kFrames;
        times->glow /= kFrames;
        times->scene /= kFrames;
        times->interface /= kFrames;
    }
    return sums;
}

void print(const char* label, const FrameTimes& t)
{
    std::printf("  %-9s frame %7.2f ms   stroke %6.2f   glow %7.2f   scene %6.2f   interface %6.2f\n", label,
                t.total(), t.stroke, t.glow, t.scene, t.interface);
}

// Runs the case and prints its figures; false, with no figures, when it did not paint.
bool benchCase(BenchApp& app, const char* name, tg::Size size, int brush, int lines)
{
    app.createCanvas(size, false);
    app.useBrush(brush, lines);
    const CaseTimes times = run(app);
    std::printf("%s: %s with %d lines, canvas %d x %d, paint buffer %d x %d, glow on\n", name,
                brushTypeName(brush).c_str(), lines, size.width, size.height, app.paintSide(), app.paintSide());
    if (times.blocksWithoutPress > 0 || times.blocksWithoutPaint > 0) {
        std::printf("  painted nothing: of %d painting blocks, %d without the pointer pressed, %d without a "
                    "change to the paint buffer\n\n",
                    kBlocks + 1, times.blocksWithoutPress, times.blocksWithoutPaint);
        return false;
    }
    const FrameTimes& floor = times.floor;
    const FrameTimes& painting = times.painting;
    print("floor", floor);
    print("painting", painting);
    const double ratio = painting.total() / floor.total();
    std::printf("  painting / floor %.2f (target 1.30 or less: %s); stroke %.2f ms (target 3 ms or less: %s)\n\n",
                ratio, ratio <= 1.3 ? "met" : "missed", painting.stroke, painting.stroke <= 3.0 ? "met" : "missed");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The program keeps its settings, state and pictures under the user's folders.
    useTemporaryHomeUntilExit("mirovane-bench");
    ofKeepWorkingMemoryBetweenFrames();
    QApplication application(argc, argv);
    // As the program's start makes it: the exit saves the settings file into it.
    QDir().mkpath(Application::GetDataLocation() + "/Data");
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 1300;
    settings.height = 900;
    const auto window = ofCreateWindow(settings);
    window->setVerticalSync(false);

    auto app = std::make_unique<BenchApp>();
    app->setup();
    app->hideCoveringLayers();
    std::printf("Painting engine: %d painting and %d floor frames per case, in alternating blocks of %d after one "
                "block of each to warm up (ms per frame)\n\n",
                kFrames, kFrames, kFramesPerBlock);
    bool painted = benchCase(*app, "4K 16:9", {4096, 2160}, BRUSH_HAIRY, 10);
    painted = benchCase(*app, "Full HD", {1920, 1080}, BRUSH_NORMAL, 10) && painted;
    app->exit();
    if (!painted)
        std::fprintf(stderr, "The bench painted nothing in a painting block: its figures would measure no stroke.\n");
    return painted ? 0 : 1;
}
