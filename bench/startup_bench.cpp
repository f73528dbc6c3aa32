// The program's start and its return from painting to the gallery, with a given number
// of artworks in the gallery (mirovane_startup_bench 10 1000; 10 and 1000 by default).
// Each number runs in a process of its own, the same program started again, so that the
// memory figures are those of that number alone; the ratios come from the same run.
//
// For each number:
//   - start: from the program's first step to the first frame that shows every thumbnail
//     in view (window, set-up with the interface and the gallery, frames until the
//     thumbnails in view have been read and drawn);
//   - Esc: the newest artwork is opened, then Esc saves it and goes back to the gallery;
//     the time from the key to the first frame that shows every thumbnail in view again,
//     with the changed file read anew;
//   - the largest resident memory of the process over all of it (the files are written
//     before, and the figure is reset after that).
// The run fails when the gallery did not end up with every artwork as a tile, did not
// draw thumbnails, or the Esc did not write the file.
//
// Targets: start with 1000 artworks within 1.3 times the start with 10, and under 1.5 s;
// Esc back to the drawn gallery of 1000 within 0.3 s; peak memory with 1000 within 1.3
// times that with 10.

#include "GUIStyle.h"
#include "GalleryReader.h"
#include "TemporaryHome.h"
#include "application.h"
#include "gallery_folder.h"
#include "ofApp.h"
#include "ofMain.h"

#include <GL/glew.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Frames the bench waits at most for the gallery to finish reading, or to come back.
constexpr std::uint64_t kFrameLimit = 3000;

// What one run records; the main loop destroys the application, so it lives outside.
struct Run
{
    Clock::time_point start, setupStart, setupEnd, firstGalleryFrame, thumbnailsInView;
    Clock::time_point escape, escapeReturned, galleryBack;
    std::vector<std::string> failures;
};

// The application, driven through its start, the opening of the newest artwork and Esc.
class StartupBenchApp : public ofApp
{
public:
    StartupBenchApp(int artworks, Run& run) : mArtworks(artworks), mRun(run) {}

    void setup() override
    {
        mRun.setupStart = Clock::now();
        ofApp::setup();
        mRun.setupEnd = Clock::now();
    }

    void update() override
    {
        if (mStage == Stage::Open && ofGetFrameNum() >= mNextStageFrame) {
            // As a tap on the first tile does.
            mOpened = mGallery->getTile(0)->mName.substr(std::strlen("GalleryTile_"));
            mOpenedStamp = regularFileStamp(mOpened);
            mGallery->hide();
            openArtwork(mOpened);
            next(Stage::Escape, 20);
        } else if (mStage == Stage::Escape && ofGetFrameNum() >= mNextStageFrame && !isGalleryShown()) {
            mRun.escape = Clock::now();
            keyPressed(OF_KEY_ESC);
            mRun.escapeReturned = Clock::now();
            next(Stage::Back, 0);
        }
        ofApp::update();
    }

    void draw() override
    {
        ofApp::draw();
        const bool complete = isGalleryShown() && mGallery->showsEveryThumbnailInView();
        if (mStage == Stage::Start) {
            if (isGalleryShown() && !mSeenGallery) {
                glFinish();
                mRun.firstGalleryFrame = Clock::now();
                mSeenGallery = true;
            }
            if (complete) {
                glFinish();
                mRun.thumbnailsInView = Clock::now();
                next(Stage::Open, 30);  // after the splash and the stored state came
            }
        } else if (mStage == Stage::Back && complete) {
            glFinish();
            mRun.galleryBack = Clock::now();
            next(Stage::AllRead, 0);
        } else if (mStage == Stage::AllRead && !mGallery->isReading()) {
            check();
            ofExit(0);
        }
        if (ofGetFrameNum() > kFrameLimit) {
            mRun.failures.push_back("stopped waiting at frame " + std::to_string(ofGetFrameNum()));
            ofExit(1);
        }
    }

private:
    enum class Stage { Start, Open, Escape, Back, AllRead };

    void next(Stage stage, std::uint64_t afterFrames)
    {
        mStage = stage;
        mNextStageFrame = ofGetFrameNum() + afterFrames;
    }

    // The work the times stand for was done.
    void check()
    {
        if (mGallery->getTileCount() != std::size_t(mArtworks))
            mRun.failures.push_back("the gallery shows " + std::to_string(mGallery->getTileCount()) + " tiles");
        if (regularFileStamp(mOpened) == mOpenedStamp)
            mRun.failures.push_back("Esc did not save " + mOpened);
        if (!benchgallery::drawsThumbnailOnTile(*mGallery, 0, ofGetWidth(), ofGetHeight()))
            mRun.failures.push_back("no thumbnail drawn on the first tile");
    }

    int mArtworks;
    Run& mRun;
    Stage mStage = Stage::Start;
    std::uint64_t mNextStageFrame = 0;
    bool mSeenGallery = false;
    std::string mOpened;
    std::optional<FileStamp> mOpenedStamp;
};

// One number of artworks, in this process. Prints its figures, and last a line for the
// process that started it.
int runOnce(int argc, char** argv, int artworks)
{
    ofKeepWorkingMemoryBetweenFrames();
    QApplication application(argc, argv);
    // As the program's start makes it: the exit saves the settings file into it.
    QDir().mkpath(Application::GetDataLocation() + "/Data");
    QTemporaryDir projects;
    if (!benchgallery::writeArtworks(projects.path().toStdString() + "/Gallery", artworks)) {
        std::printf("could not write the artworks\n");
        return 1;
    }
    benchgallery::resetPeakResident();

    // The program's own start, from here on.
    Run run;
    run.start = Clock::now();
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 1300;
    settings.height = 900;
    settings.numSamples = 4;
    ofCreateWindow(settings);
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    GUIStyle::Instance().updateScaleForScreen();
    auto* app = new StartupBenchApp(artworks, run);
    app->setGalleryPath(projects.path().toStdString());
    ofRunApp(app);

    for (const std::string& failure : run.failures)
        std::printf("FAILED with %d artworks: %s\n", artworks, failure.c_str());
    if (!run.failures.empty())
        return 1;
    const double start = millisecondsBetween(run.start, run.thumbnailsInView);
    const double escape = millisecondsBetween(run.escape, run.galleryBack);
    std::printf("%5d artworks: start %6.0f ms (window %4.0f, set-up %4.0f, first gallery frame after %4.0f, "
                "thumbnails in view after %4.0f); Esc %5.0f ms (saving and listing %4.0f); peak memory %5.0f MiB\n",
                artworks, start, millisecondsBetween(run.start, run.setupStart),
                millisecondsBetween(run.setupStart, run.setupEnd), millisecondsBetween(run.setupEnd, run.firstGalleryFrame),
                millisecondsBetween(run.setupEnd, run.thumbnailsInView), escape,
                millisecondsBetween(run.escape, run.escapeReturned), benchgallery::peakResidentMegabytes());
    std::printf("result %f %f %f\n", start, escape, benchgallery::peakResidentMegabytes());
    return 0;
}

struct Result
{
    int artworks = 0;
    double start = 0.0, escape = 0.0, peak = 0.0;
};

// Runs this program again for one number of artworks and passes its output on.
bool runChild(const char* self, int artworks, Result& result)
{
    const std::string command = std::string(self) + " --once " + std::to_string(artworks);
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    char line[1024];
    bool found = false;
    while (std::fgets(line, sizeof line, child)) {
        if (std::sscanf(line, "result %lf %lf %lf", &result.start, &result.escape, &result.peak) == 3)
            found = true;
        else
            std::fputs(line, stdout);
    }
    result.artworks = artworks;
    return pclose(child) == 0 && found;
}

const char* verdict(bool met) { return met ? "met" : "missed"; }

} // namespace

int main(int argc, char** argv)
{
    // The program keeps its state under the user's data folder: each process, the one
    // that measures included, has a fresh one.
    useTemporaryHomeUntilExit("mirovane-bench");
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        const int artworks = benchgallery::artworkCountOf(argv[2]);
        return artworks > 0 ? runOnce(argc, argv, artworks) : 2;
    }
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(benchgallery::artworkCountOf(argv[i]));
    if (counts.empty())
        counts = {10, 1000};
    std::printf("Start to the first gallery frame with every thumbnail in view, and Esc back to it "
                "(load average %s)\n", benchgallery::loadAverage().c_str());
    std::vector<Result> results;
    for (int count : counts) {
        Result result;
        if (count <= 0 || !runChild(argv[0], count, result)) {
            std::printf("the run with %d artworks failed\n", count);
            return 1;
        }
        results.push_back(result);
    }
    const Result& fewest = results.front();
    const Result& most = results.back();
    const double startRatio = most.start / fewest.start;
    const double peakRatio = most.peak / fewest.peak;
    std::printf("%d against %d artworks: start %.2f times (target 1.3: %s), %.0f ms (target under 1500 ms: %s); "
                "Esc %.0f ms (target under 300 ms: %s); peak memory %.2f times (target 1.3: %s)\n",
                most.artworks, fewest.artworks, startRatio, verdict(startRatio <= 1.3), most.start,
                verdict(most.start < 1500.0), most.escape, verdict(most.escape < 300.0), peakRatio,
                verdict(peakRatio <= 1.3));
    std::printf("load average at the end %s\n", benchgallery::loadAverage().c_str());
    return 0;
}
