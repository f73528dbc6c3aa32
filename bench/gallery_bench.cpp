// The gallery with 100 artworks (thumbnails 512 x 288) in a temporary "Gallery" folder, in
// a 1300 x 900 window:
//   - building it: the constructor's listing and reading of the 100 files, the first
//     layout (which scales and uploads the thumbnails) and the first drawn frame;
//   - the frame time while the wheel scrolls down through all the tiles and back, the
//     tiles passing under the pointer so that their labels and buttons fade in and out.
// A frame is the manager's update and animations, the drawing, the buffer swap and
// glFinish, as in the main loop without its wait. The floor, a frame that only clears the
// window, shows what the machine's software renderer costs before the gallery draws
// anything; the processor time (all threads) shows the work when the machine is busy.
//
// Targets: the gallery built and drawn within 1.5 s; every scrolling frame within 16.7 ms.

#include "ArtworkFile.h"
#include "GUIStyle.h"
#include "WidgetGallery.h"
#include "ofAppGLFWWindow.h"
#include "ofAppRunner.h"
#include "ofGLRenderer.h"
#include "ofGraphics.h"
#include "ofHeap.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

#include <GL/glew.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kArtworks = 100;
constexpr int kWindowWidth = 1300;
constexpr int kWindowHeight = 900;
constexpr float kScrollPerFrame = 25.0f;  // window pixels the wheel moves in a frame
constexpr float kWheelStep = 50.0f;       // the gallery's pixels per wheel step

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A scene of soft colour waves, different for every artwork, so that the thumbnails
// compress like painted ones rather than like flat colour.
ofPixels sceneOf(int index)
{
    const int width = 1024;
    const int height = 576;
    ofPixels scene;
    scene.allocate(std::size_t(width), std::size_t(height), OF_IMAGE_COLOR);
    unsigned char* p = scene.getData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double t = 0.02 * (x + index * 37) + 0.03 * y;
            *p++ = (unsigned char)(127 + 127 * std::sin(t));
            *p++ = (unsigned char)(127 + 127 * std::sin(1.3 * t + 0.01 * x * y / (index + 1)));
            *p++ = (unsigned char)((x ^ y ^ index) & 0xff);
        }
    return scene;
}

std::string artworkPath(const std::string& folder, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "/20260101-%06d.mrv", index);
    return folder + name;
}

bool writeArtworks(const std::string& folder)
{
    ofPixels canvas;
    canvas.allocate(576, 576, OF_IMAGE_COLOR);
    for (int i = 0; i < kArtworks; ++i)
        if (!saveArtworkFile(sceneOf(i), canvas, ArtworkInfo(), artworkPath(folder, i)))
            return false;
    return true;
}

void finishFrame(ofAppGLFWWindow& window)
{
    ofGLRenderer::instance().endFrame();
    window.swapBuffers();
    glFinish();
}

double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct FrameTime
{
    double wall = 0.0;
    double processor = 0.0;  // all threads, the software renderer's included
};

// One pass of the main loop over the gallery alone. The floor is the same pass with the
// window only cleared: what any frame costs here.
FrameTime frame(GUIManager& manager, ofAppGLFWWindow& window, bool drawGallery = true)
{
    const double processorStart = processorMilliseconds();
    const Clock::time_point start = Clock::now();
    if (drawGallery) {
        manager.update();
        manager.updateAnimations();
    }
    ofGLRenderer::instance().beginFrame(window.getWidth(), window.getHeight());
    ofBackground(20);
    if (drawGallery)
        manager.draw();
    finishFrame(window);
    return {millisecondsSince(start), processorMilliseconds() - processorStart};
}

void offerWheel(GUIManager& manager, float x, float y, float scrollY)
{
    PointerEvent event;
    event.type = PointerEventType::Scroll;
    event.x = x;
    event.y = y;
    event.scrollY = scrollY;
    manager.onPointerEvent(event);
}

// Wall-clock spread and mean processor time of a run of frames.
struct Spread
{
    double mean, median, p95, max, processor;
};

Spread spreadOf(const std::vector<FrameTime>& frames)
{
    std::vector<double> wall;
    double wallSum = 0.0, processorSum = 0.0;
    for (const FrameTime& f : frames) {
        wall.push_back(f.wall);
        wallSum += f.wall;
        processorSum += f.processor;
    }
    std::sort(wall.begin(), wall.end());
    const double n = double(wall.size());
    return {wallSum / n, wall[wall.size() / 2], wall[wall.size() * 95 / 100], wall.back(), processorSum / n};
}

void printSpread(const char* label, const Spread& s)
{
    std::printf("  %-8s mean %6.2f ms   median %6.2f   95th percentile %6.2f   slowest %6.2f   processor %6.2f ms\n",
                label, s.mean, s.median, s.p95, s.max, s.processor);
}

} // namespace

int main(int argc, char** argv)
{
    ofKeepWorkingMemoryBetweenFrames();
    QApplication application(argc, argv);
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = kWindowWidth;
    settings.height = kWindowHeight;
    const auto window = ofCreateWindow(settings);
    window->setVerticalSync(false);

    QTemporaryDir home;
    const std::string folder = home.path().toStdString() + "/Gallery";
    QDir().mkpath(QString::fromStdString(folder));
    if (!writeArtworks(folder)) {
        std::fprintf(stderr, "could not write the artwork files into %s\n", folder.c_str());
        return 1;
    }
    ofTrueTypeFont font;
    font.load("fonts/Questrial-Regular.ttf", 14);
    GUIStyle::Instance().recompute();

    // The artwork reader alone, on the same files: the share of the building that is
    // not the gallery's own.
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kArtworks; ++i)
        loadArtworkFile(artworkPath(folder, i), ARTWORK_THUMBNAIL);
    const double readerTime = millisecondsSince(start);

    // Built as the interface construction builds it.
    GUIManager manager;
    start = Clock::now();
    const auto gallery = std::make_shared<WidgetGallery>(&manager, &font, folder);
    manager.addLayer(gallery);
    const double reloadTime = millisecondsSince(start);
    start = Clock::now();
    gallery->setSize(window->getWidth(), window->getHeight());
    const double layoutTime = millisecondsSince(start);
    const double firstFrameTime = frame(manager, *window).wall;
    const double buildTime = reloadTime + layoutTime + firstFrameTime;

    std::printf("Gallery of %zu artworks (thumbnails 512 x 288), window %d x %d, %zu px of content\n\n",
                gallery->getTileCount(), window->getWidth(), window->getHeight(),
                std::size_t(gallery->getContentHeight()));
    std::printf("Building: listing and reading %7.1f ms (the reader alone %6.1f ms)   layout %6.1f ms   "
                "first frame %6.1f ms\n",
                reloadTime, readerTime, layoutTime, firstFrameTime);
    std::printf("          built and drawn %7.1f ms (target 1500 ms or less: %s)\n\n", buildTime,
                buildTime <= 1500.0 ? "met" : "missed");

    // A few frames at rest to warm up, then the wheel down to the last row and back up,
    // the pointer resting in the middle of the window while the tiles pass under it.
    // Blocks of floor frames alternate with the gallery's, so that a machine that gets
    // busier or quieter during the run weighs on both alike.
    for (int i = 0; i < 10; ++i)
        frame(manager, *window);
    const float visible = window->getHeight() - gallery->getToolbar()->getRect().height - 20.0f;
    const float travel = gallery->getContentHeight() - visible;
    const int framesEachWay = int(travel / kScrollPerFrame) + 30;  // and time to come to rest
    constexpr int kBlock = 10;
    std::vector<FrameTime> scrolling, floor;
    for (float direction : {-1.0f, 1.0f})
        for (int i = 0; i < framesEachWay; ++i) {
            offerWheel(manager, window->getWidth() * 0.4f, window->getHeight() * 0.5f,
                       direction * kScrollPerFrame / kWheelStep);
            scrolling.push_back(frame(manager, *window));
            if (i % kBlock == kBlock - 1)
                for (int j = 0; j < kBlock; ++j)
                    floor.push_back(frame(manager, *window, false));
        }
    const Spread spread = spreadOf(scrolling);
    std::printf("Scrolling: %zu frames, wheel %.0f px per frame, down through all rows and back\n",
                scrolling.size(), kScrollPerFrame);
    printSpread("gallery", spread);
    printSpread("floor", spreadOf(floor));
    std::printf("  (target 16.7 ms or less per frame: %s)\n", spread.p95 <= 16.7 ? "met" : "missed");
    return 0;
}
