// Time from the start of the program to its first drawn gallery frame, with 100 artworks
// in the gallery: the window, the application's set-up (shaders, font, the interface and
// the gallery reading every file's description and thumbnail) and the first frame.
//
// Target: under 1.5 s.

#include "ArtworkFile.h"
#include "GUIStyle.h"
#include "ofApp.h"
#include "ofMain.h"

#include <GL/glew.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kArtworks = 100;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A canvas with some structure, so that its PNG is neither trivial nor noise.
ofPixels patternPixels(int width, int height, int seed)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(width), std::size_t(height), 3);
    unsigned char* data = pixels.getData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = data + (std::size_t(y) * width + x) * 3;
            p[0] = (unsigned char)((x * 3 + seed * 17) & 0xff);
            p[1] = (unsigned char)((y * 2 + x / 7) & 0xff);
            p[2] = (unsigned char)(((x ^ y) + seed) & 0xff);
        }
    }
    return pixels;
}

// Writes the artworks as "HD" paintings (canvas 1080 x 1080, scene 1280 x 720).
bool writeGallery(const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    for (int i = 0; i < kArtworks; ++i) {
        ArtworkInfo info;
        info.version = 0;
        char name[64];
        std::snprintf(name, sizeof name, "/20260101-%06d.mrv", i);
        if (!saveArtworkFile(patternPixels(1280, 720, i), patternPixels(1080, 1080, i), info, folder + name))
            return false;
    }
    return true;
}

// When the first frame with the gallery drawn ended; the main loop destroys the
// application, so the time is kept outside it.
Clock::time_point gSetupStart;
Clock::time_point gSetupEnd;
Clock::time_point gFirstGalleryFrame;
bool gGalleryDrawn = false;

// The application, stopping the main loop after its first frame with the gallery drawn.
class StartupBenchApp : public ofApp
{
public:
    void setup() override
    {
        gSetupStart = Clock::now();
        ofApp::setup();
        gSetupEnd = Clock::now();
    }

    void draw() override
    {
        ofApp::draw();
        if (!gGalleryDrawn && isGalleryShown()) {
            glFinish();
            gFirstGalleryFrame = Clock::now();
            gGalleryDrawn = true;
            ofExit(0);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    ofKeepWorkingMemoryBetweenFrames();
    // The program keeps its state under the user's data folder: use a fresh one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QApplication application(argc, argv);
    QTemporaryDir projects;
    const std::string gallery = projects.path().toStdString() + "/Gallery";
    std::printf("Start to first gallery frame with %d artworks in the gallery\n", kArtworks);
    if (!writeGallery(gallery)) {
        std::printf("  could not write the artworks\n");
        return 1;
    }

    // The program's own start, from here on.
    const Clock::time_point start = Clock::now();
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 1300;
    settings.height = 900;
    settings.numSamples = 4;
    ofCreateWindow(settings);
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    GUIStyle::Instance().updateScaleForScreen();

    auto* app = new StartupBenchApp();
    app->setGalleryPath(projects.path().toStdString());
    ofRunApp(app);

    if (!gGalleryDrawn) {
        std::printf("  the gallery was never drawn\n");
        return 1;
    }
    const double ms = millisecondsBetween(start, gFirstGalleryFrame);
    std::printf("  window %.0f ms, set-up (interface and gallery) %.0f ms, first frame %.0f ms\n",
                millisecondsBetween(start, gSetupStart), millisecondsBetween(gSetupStart, gSetupEnd),
                millisecondsBetween(gSetupEnd, gFirstGalleryFrame));
    std::printf("  %.0f ms in all (target under 1500 ms: %s)\n", ms, ms < 1500.0 ? "met" : "missed");
    return 0;
}
