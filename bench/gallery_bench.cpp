// The gallery with a given number of artworks (mirovane_gallery_bench 1000; 1000 by
// default) in a temporary "Gallery" folder, in a 1300 x 900 window:
//   - building it: the constructor, the layout and the frames until every thumbnail in
//     view is drawn, then until every file has been read and made a tile;
//   - the frame time while the wheel scrolls down through all the tiles and back, the
//     tiles passing under the pointer so that their labels and buttons fade in and out,
//     and how many frames a tile that comes into view waits for its thumbnail.
// A frame is the manager's update and animations, the drawing, the buffer swap and
// glFinish, as in the main loop without its wait. The floor, a frame that only clears the
// window, shows what the machine's software renderer costs before the gallery draws
// anything; the processor time (all threads) shows the work when the machine is busy.
// The run fails when not every artwork became a tile or no thumbnail was drawn.
//
// Targets: scrolling frames of 16.7 ms or less on average, the 95th percentile within 1.5
// times the floor's median, a tile's thumbnail within a few frames of coming into view.

#include "GUIStyle.h"
#include "TemporaryHome.h"
#include "WidgetGallery.h"
#include "gallery_folder.h"
#include "ofAppGLFWWindow.h"
#include "ofAppRunner.h"
#include "ofGLRenderer.h"
#include "ofGraphics.h"
#include "ofHeap.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

#include <GL/glew.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 1300;
constexpr int kWindowHeight = 900;
constexpr float kScrollPerFrame = 50.0f;  // window pixels the wheel moves in a frame: 3000 per second at 60
constexpr float kWheelStep = 50.0f;       // the gallery's pixels per wheel step

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

// Frames a tile waited in view for its thumbnail, counted while scrolling.
class ThumbnailWaits
{
public:
    // Counts the frame for every tile in view that has no thumbnail yet.
    void look(const WidgetGallery& gallery, float windowHeight)
    {
        const float top = gallery.getToolbar()->getRect().height;
        const float offset = gallery.getScrollY() + top;
        for (std::size_t i = 0; i < gallery.getTileCount(); ++i) {
            const auto tile = gallery.getTile(i);
            const float y = tile->getRect().y + offset;
            const bool inView = y < windowHeight && y + tile->getRect().height > top;
            if (!inView)
                mWaiting.erase(i);
            else if (tile->hasImageTexture())
                mWaiting[i] = 0;
            else
                mLongest = std::max(mLongest, ++mWaiting[i]);
        }
        ++mFrames;
    }
    int longest() const { return mLongest; }
    // A tile still waits after the last frame.
    bool anyWaiting() const
    {
        return std::any_of(mWaiting.begin(), mWaiting.end(), [](const auto& tile) { return tile.second > 0; });
    }

private:
    std::map<std::size_t, int> mWaiting;  // tile index: frames in view without thumbnail
    int mLongest = 0;
    int mFrames = 0;
};

// Runs frames until the condition holds; the time in milliseconds, or -1 after too many.
template <class Condition>
double framesUntil(GUIManager& manager, ofAppGLFWWindow& window, Condition condition)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 5000; ++i) {
        if (condition())
            return millisecondsSince(start);
        frame(manager, window);
    }
    return -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    useTemporaryHomeUntilExit("mirovane-bench");
    const int artworks = argc > 1 ? benchgallery::artworkCountOf(argv[1]) : 1000;
    if (artworks <= 0) {
        std::fprintf(stderr, "usage: %s [number of artworks]\n", argv[0]);
        return 2;
    }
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
    if (!benchgallery::writeArtworks(folder, artworks)) {
        std::fprintf(stderr, "could not write the artwork files into %s\n", folder.c_str());
        return 1;
    }
    ofTrueTypeFont font;
    font.load("fonts/Questrial-Regular.ttf", 14);
    GUIStyle::Instance().recompute();
    std::printf("Gallery of %d artworks (thumbnails 512 x 288), window %d x %d, load average %s\n\n", artworks,
                window->getWidth(), window->getHeight(), benchgallery::loadAverage().c_str());

    // Built as the interface construction builds it.
    GUIManager manager;
    Clock::time_point start = Clock::now();
    const auto gallery = std::make_shared<WidgetGallery>(&manager, &font, folder);
    manager.addLayer(gallery);
    gallery->setSize(window->getWidth(), window->getHeight());
    const double constructed = millisecondsSince(start);
    const double inView = constructed + framesUntil(manager, *window, [&] { return gallery->showsEveryThumbnailInView(); });
    const double allRead = inView + framesUntil(manager, *window, [&] { return !gallery->isReading(); });
    if (gallery->getTileCount() != std::size_t(artworks)) {
        std::printf("FAILED: %zu tiles for %d artworks\n", gallery->getTileCount(), artworks);
        return 1;
    }
    std::printf("Building: constructed and laid out %6.1f ms, every thumbnail in view drawn after %7.1f ms, "
                "every file read after %7.1f ms\n\n",
                constructed, inView, allRead);

    // A few frames at rest to warm up, then the wheel down to the last row and back up,
    // the pointer resting in the middle of the window while the tiles pass under it.
    // Blocks of floor frames alternate with the gallery's, so that a machine that gets
    // busier or quieter during the run weighs on both alike.
    for (int i = 0; i < 10; ++i)
        frame(manager, *window);
    const float visible = window->getHeight() - gallery->getToolbar()->getRect().height - 20.0f;
    const float travel = std::max(gallery->getContentHeight() - visible, 0.0f);
    const int framesEachWay = int(travel / kScrollPerFrame) + 30;  // and time to come to rest
    constexpr int kBlock = 10;
    constexpr int kFloorBlock = 5;
    std::vector<FrameTime> scrolling, floor;
    ThumbnailWaits waits;
    for (float direction : {-1.0f, 1.0f})
        for (int i = 0; i < framesEachWay; ++i) {
            offerWheel(manager, window->getWidth() * 0.4f, window->getHeight() * 0.5f,
                       direction * kScrollPerFrame / kWheelStep);
            scrolling.push_back(frame(manager, *window));
            waits.look(*gallery, float(window->getHeight()));
            if (i % kBlock == kBlock - 1)
                for (int j = 0; j < kFloorBlock; ++j)
                    floor.push_back(frame(manager, *window, false));
        }
    if (waits.anyWaiting() || !benchgallery::drawsThumbnailOnTile(*gallery, 0, window->getWidth(), window->getHeight())) {
        std::printf("FAILED: thumbnails missing at the end of the scrolling\n");
        return 1;
    }

    const Spread spread = spreadOf(scrolling);
    const Spread floorSpread = spreadOf(floor);
    std::printf("Scrolling: %zu frames, wheel %.0f px per frame, down through all rows and back\n",
                scrolling.size(), kScrollPerFrame);
    printSpread("gallery", spread);
    printSpread("floor", floorSpread);
    std::printf("  mean %.2f ms (target 16.7 ms or less: %s); 95th percentile %.2f times the floor's median "
                "(target 1.5: %s)\n",
                spread.mean, spread.mean <= 16.7 ? "met" : "missed", spread.p95 / floorSpread.median,
                spread.p95 <= 1.5 * floorSpread.median ? "met" : "missed");
    std::printf("  a tile in view waited at most %d frames for its thumbnail\n", waits.longest());
    std::printf("Peak memory %.0f MiB; load average at the end %s\n", benchgallery::peakResidentMegabytes(),
                benchgallery::loadAverage().c_str());
    return 0;
}
