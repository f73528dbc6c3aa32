// The artwork operations, the overlays and the state kept between runs, on the real
// application object in a hidden window with real files in the test's HOME. Most tests
// call the operations directly; those that watch fades run the real main loop, because
// animations advance only by the loop's frame time.

#include "AppStateFiles.h"
#include "ArtworkFile.h"
#include "gltest.h"

#include <GLFW/glfw3.h>
#include "ofApp.h"
#include "testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <ctime>
#include <deque>
#include <limits>

namespace {

// The application with its members in reach, and a script of steps that the real main
// loop runs one per frame once the stored state has been loaded.
class ArtworkApp : public ofApp
{
public:
    using ofApp::isGalleryShown;
    using ofApp::mAng2;
    using ofApp::mAng3;
    using ofApp::mAppStateLoaded;
    using ofApp::mArtworkClock;
    using ofApp::mArtworkPath;
    using ofApp::mArtworkSavedForQuit;
    using ofApp::mQuitHeld;
    using ofApp::mayQuit;
    using ofApp::windowCloseRequested;
    using ofApp::mArtworkVersion;
    using ofApp::mBackgroundColor;
    using ofApp::mBrushLayer;
    using ofApp::mBrushMenu;
    using ofApp::mBrushPresets;
    using ofApp::mBrushType;
    using ofApp::mCanvasFbo;
    using ofApp::mCanvasH;
    using ofApp::mCanvasImagePath;
    using ofApp::mCanvasW;
    using ofApp::mColorIndex;
    using ofApp::mColorMenu;
    using ofApp::mColorModeButton;
    using ofApp::mCreditsAnimation;
    using ofApp::mCreditsLayer;
    using ofApp::mCustomBackgroundOption;
    using ofApp::mGallery;
    using ofApp::mGalleryFolder;
    using ofApp::mGlowIntensity;
    using ofApp::mGlowSlider;
    using ofApp::mGUIManager;
    using ofApp::mHelpAnimation;
    using ofApp::mHelpLayer;
    using ofApp::mIsPaused;
    using ofApp::mMainLayer;
    using ofApp::mMainMenu;
    using ofApp::mPaintW;
    using ofApp::mPalettePicker;
    using ofApp::mPauseButton;
    using ofApp::mPreferencesPath;
    using ofApp::mRotationSpeed;
    using ofApp::mSaveCounter;
    using ofApp::mScalee;
    using ofApp::mScaleeCounter;
    using ofApp::mScaleeTopLine;
    using ofApp::mScaleeWaveRange;
    using ofApp::mStartTime;
    using ofApp::mSymmetryMenu;
    using ofApp::mSymmetryType;
    using ofApp::mToast;

    // A step returns true when it is done; the loop ends after the last one.
    std::deque<std::function<bool()>> script;
    bool timedOut = false;

    // Every key that reached keyPressed, in order.
    std::vector<int> keysPressed;
    void keyPressed(int key) override
    {
        keysPressed.push_back(key);
        ofApp::keyPressed(key);
    }

    void update() override
    {
        ofApp::update();
        if (ofGetFrameNum() <= 24)
            return;  // the stored state is loaded in frame 23
        while (!script.empty() && script.front()())
            script.pop_front();
        if (script.empty())
            ofExit(0);
        else if (ofGetElapsedTimef() > 60.0f)
            timedOut = true, ofExit(1);
    }
};

// A step that waits until the condition holds.
std::function<bool()> until(std::function<bool()> condition)
{
    return condition;
}

// A step that lets the given number of frames pass.
std::function<bool()> frames(int count)
{
    auto left = std::make_shared<int>(count);
    return [left] { return --*left < 0; };
}

// A step that runs once.
std::function<bool()> once(std::function<void()> action)
{
    return [action] {
        action();
        return true;
    };
}

ofPixels pixelsOf(const ofFbo& fbo)
{
    ofPixels pixels;
    fbo.readToPixels(pixels);
    return pixels;
}

::testing::AssertionResult samePixels(const ofPixels& a, const ofPixels& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.getNumChannels() != b.getNumChannels())
        return ::testing::AssertionFailure() << "sizes differ";
    const unsigned char* pa = a.getData();
    const unsigned char* pb = b.getData();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(int(pa[i]) - int(pb[i])) > 1)
            return ::testing::AssertionFailure() << "byte " << i << ": " << int(pa[i]) << " vs " << int(pb[i]);
    }
    return ::testing::AssertionSuccess();
}

// Some paint that is not the background: a rectangle and an antialiased disc.
void paintSomething(ofFbo& canvas)
{
    canvas.begin();
    ofSetColor(200, 30, 90);
    ofDrawRectangle(10, 12, 50, 20);
    ofSetColor(20, 220, 60);
    ofDrawCircle(100, 80, 25);
    canvas.end();
    ofSetColor(255);
}

bool fileExists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

QByteArray bytesOf(const std::string& path)
{
    return testenv::readFile(QString::fromStdString(path));
}

std::string artPath()
{
    return (testenv::homePath() + "/Art").toStdString();
}

class ArtworkOps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
        mWindow = ofCreateWindow(gltest::hiddenWindowSettings(400, 300));
        mApp = makeApp();
    }
    void TearDown() override { mApp.reset(); }

    static std::shared_ptr<ArtworkApp> makeApp()
    {
        auto app = std::make_shared<ArtworkApp>();
        app->setGalleryPath(artPath());
        return app;
    }

    // Set up for direct calls, with saving of the state allowed as after the first frame.
    void setUpDirectly()
    {
        mApp->setup();
        mApp->mAppStateLoaded = true;
    }

    // Runs the real main loop (set-up, frames, exit) through the app's script.
    void runLoop()
    {
        ofRunApp(std::static_pointer_cast<ofBaseApp>(mApp));
        EXPECT_FALSE(mApp->timedOut);
    }

    std::string galleryFile(const std::string& name) const { return artPath() + "/Gallery/" + name; }

    std::shared_ptr<ofAppGLFWWindow> mWindow;
    std::shared_ptr<ArtworkApp> mApp;
};

} // namespace

TEST_F(ArtworkOps, NewArtworksAreNamedByTheTimeAndWrittenByTheNextSave)
{
    setUpDirectly();
    const QStringList before = QDir(QString::fromStdString(mApp->mGalleryFolder)).entryList({"*.mrv"});

    // Nothing open: saving writes nothing and succeeds.
    EXPECT_TRUE(mApp->saveCurrentArtwork());
    EXPECT_EQ(QDir(QString::fromStdString(mApp->mGalleryFolder)).entryList({"*.mrv"}), before);

    // The clock stands at 31 January 2024, 17:45:02 local time, and a file already has
    // that second's name.
    const QDateTime now(QDate(2024, 1, 31), QTime(17, 45, 2));
    mApp->mArtworkClock = [&] { return std::time_t(now.toSecsSinceEpoch()); };
    const std::string taken = galleryFile("20240131-174502.mrv");
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(taken), "older artwork"));

    mApp->createNewArtwork({1920, 1080});
    EXPECT_EQ(mApp->mCanvasW, 1920);
    EXPECT_EQ(mApp->mCanvasH, 1080);
    EXPECT_EQ(mApp->mPaintW, 1620);
    EXPECT_EQ(mApp->mArtworkVersion, 0);
    const std::string first = mApp->mArtworkPath;
    EXPECT_EQ(first, mApp->mGalleryFolder + "/20240131-174502_2.mrv");
    // The name is taken at once by an empty file; the painting comes with the first save.
    EXPECT_EQ(bytesOf(first), QByteArray()) << "written before the first save";

    ASSERT_TRUE(mApp->saveCurrentArtwork());
    const LoadedArtwork saved = loadArtworkFile(first, ARTWORK_CANVAS);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.info.width, 1920);
    EXPECT_EQ(saved.info.height, 1080);
    EXPECT_EQ(saved.canvas->getWidth(), 1620u);

    // A second one in the same second gets the next number; the first file stays.
    mApp->createNewArtwork({1080, 1920});
    EXPECT_EQ(mApp->mArtworkPath, mApp->mGalleryFolder + "/20240131-174502_3.mrv");
    EXPECT_EQ(mApp->mCanvasW, 1080);
    ASSERT_TRUE(mApp->saveCurrentArtwork());
    EXPECT_EQ(loadArtworkFile(first, 0).info.width, 1920);
    EXPECT_EQ(testenv::readFile(QString::fromStdString(taken)), "older artwork");

    // A size that cannot be made says so and gives the previous size back, empty.
    mApp->createNewArtwork({100000, 100});
    EXPECT_EQ(mApp->mToast->getText(), "Can't create artwork with size 100000x100");
    EXPECT_EQ(mApp->mCanvasW, 1080);
    EXPECT_EQ(mApp->mCanvasH, 1920);
}

TEST_F(ArtworkOps, SaveThenOpenRestoresTheArtwork)
{
    setUpDirectly();
    mApp->createNewArtwork({640, 480});
    mApp->setBackgroundColor(ofColor::white, false, true, true);
    mApp->mSymmetryMenu->selectOption(3, true);  // KALEIDO_SQUARE
    mApp->mGlowSlider->setValue(8);
    mApp->mAng2 = 33.5;
    mApp->mAng3 = -12.25;
    mApp->mScaleeCounter = 1.5;
    mApp->mScaleeTopLine = 1.2;
    mApp->mScaleeWaveRange = 0.3;
    mApp->mScalee = 1.1;
    mApp->mPauseButton->setIndex(1);
    paintSomething(mApp->mCanvasFbo);
    const ofPixels painted = pixelsOf(mApp->mCanvasFbo);
    const std::string path = mApp->mArtworkPath;
    ASSERT_TRUE(mApp->saveCurrentArtwork());

    // Something else entirely, then the file again.
    mApp->createNewArtwork({320, 240});
    mApp->setBackgroundColor(ofColor::black, false, true, true);
    mApp->mSymmetryMenu->selectOption(1, true);
    mApp->mGlowSlider->setValue(2);
    mApp->mPauseButton->setIndex(0);
    mApp->mAng2 = mApp->mAng3 = 0.0;
    mApp->openArtwork(path);

    EXPECT_EQ(mApp->mArtworkPath, path);
    EXPECT_EQ(mApp->mArtworkVersion, 0);
    EXPECT_EQ(mApp->mCanvasW, 640);
    EXPECT_EQ(mApp->mCanvasH, 480);
    EXPECT_EQ(mApp->mSymmetryType, KALEIDO_SQUARE);
    EXPECT_EQ(mApp->mSymmetryMenu->getSelectedIndex(), 3);
    EXPECT_EQ(mApp->mAng2, 33.5);
    EXPECT_EQ(mApp->mAng3, -12.25);
    // The file's glow, although the background changed from black to white.
    EXPECT_EQ(mApp->mGlowSlider->getValue(), 8);
    EXPECT_FLOAT_EQ(mApp->mGlowIntensity, 1.6f);
    EXPECT_DOUBLE_EQ(mApp->mScaleeCounter, 1.5);
    EXPECT_DOUBLE_EQ(mApp->mScaleeTopLine, 1.2);
    EXPECT_DOUBLE_EQ(mApp->mScaleeWaveRange, 0.3);
    EXPECT_DOUBLE_EQ(mApp->mScalee, 1.1);
    EXPECT_TRUE(mApp->mIsPaused);
    EXPECT_EQ(mApp->mPauseButton->getIndex(), 1);
    EXPECT_EQ(mApp->mRotationSpeed->getValue(), 0.0);
    EXPECT_EQ(mApp->mBackgroundColor, ofColor::white);
    EXPECT_TRUE(samePixels(pixelsOf(mApp->mCanvasFbo), painted));
}

TEST_F(ArtworkOps, FileValuesAreBroughtIntoTheEnginesRange)
{
    setUpDirectly();
    ofPixels scene, canvas;
    scene.allocate(64, 48, OF_IMAGE_COLOR);
    canvas.allocate(72, 72, OF_IMAGE_COLOR);
    std::fill(scene.getData(), scene.getData() + scene.size(), 0);
    std::fill(canvas.getData(), canvas.getData() + canvas.size(), 0);

    struct Case
    {
        double glow, angle, topLine, waveRange, scalee;
        int slider;          // expected glow slider position
        double glowExpected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1e308, 1e308, 1e9, 50.0, 1e300, 10, 2.0},
        {-5.0, -inf, -1e9, -2.0, -7.0, 0, 0.0},
        {nan, nan, nan, nan, nan, 0, 0.0},
    };
    for (const Case& c : cases) {
        ArtworkInfo info;
        info.glowIntensity = c.glow;
        info.ang2 = info.ang3 = c.angle;
        info.scaleeCounter = c.angle;
        info.scaleeTopLine = c.topLine;
        info.scaleeWaveRange = c.waveRange;
        info.scalee = c.scalee;
        info.bgColor = ofColor::black;
        info.version = 1;
        const std::string path = galleryFile("odd.mrv");
        ASSERT_TRUE(saveArtworkFile(scene, canvas, info, path));

        mApp->openArtwork(path);
        ASSERT_EQ(mApp->mArtworkPath, path) << c.glow;
        EXPECT_EQ(mApp->mArtworkVersion, 1);
        EXPECT_EQ(mApp->mGlowSlider->getValue(), c.slider) << c.glow;
        EXPECT_FLOAT_EQ(mApp->mGlowIntensity, float(c.glowExpected)) << c.glow;
        for (double angle : {mApp->mAng2, mApp->mAng3}) {
            EXPECT_TRUE(std::isfinite(angle)) << c.angle;
            EXPECT_LE(std::fabs(angle), 360.0);
        }
        EXPECT_TRUE(std::isfinite(mApp->mScaleeCounter));
        EXPECT_GE(mApp->mScaleeTopLine, 0.47);
        EXPECT_LE(mApp->mScaleeTopLine, 1.5);
        EXPECT_GE(mApp->mScaleeWaveRange, 0.0);
        EXPECT_LE(mApp->mScaleeWaveRange, 1.0);
        EXPECT_GE(mApp->mScalee, 0.47);
        EXPECT_LE(mApp->mScalee, 1.5);
    }
}

TEST_F(ArtworkOps, FailedOpensAndSavesKeepThePreviousArtworkAndItsFile)
{
    std::string previous;
    QByteArray previousBytes;
    ofPixels previousCanvas;
    const auto checkNothingChanged = [&](const std::string& damaged) {
        EXPECT_EQ(mApp->mToast->getText(), "Can't open artwork") << damaged;
        EXPECT_EQ(mApp->mArtworkPath, previous) << damaged;
        EXPECT_EQ(mApp->mCanvasW, 640) << damaged;
        EXPECT_TRUE(samePixels(pixelsOf(mApp->mCanvasFbo), previousCanvas)) << damaged;
        EXPECT_EQ(bytesOf(previous), previousBytes) << damaged;
    };

    mApp->script = {
        once([&] {
            mApp->createNewArtwork({640, 480});
            paintSomething(mApp->mCanvasFbo);
            previous = mApp->mArtworkPath;
            ASSERT_TRUE(mApp->saveCurrentArtwork());
            previousBytes = bytesOf(previous);
            previousCanvas = pixelsOf(mApp->mCanvasFbo);
        }),
        until([&] { return !mApp->isGalleryShown(); }),  // the gallery fades out to paint
        once([&] {
            // Not an archive; half an archive; an archive without its settings.
            const std::string garbage = galleryFile("garbage.mrv");
            const std::string truncated = galleryFile("truncated.mrv");
            ASSERT_TRUE(testenv::writeFile(QString::fromStdString(garbage), QByteArray(500, 'x')));
            ASSERT_TRUE(testenv::writeFile(QString::fromStdString(truncated),
                                           previousBytes.left(previousBytes.size() / 2)));
            for (const std::string& damaged : {garbage, truncated, galleryFile("missing.mrv")}) {
                mApp->openArtwork(damaged);
                checkNothingChanged(damaged);
            }
        }),
        // The gallery comes back after a failed open (the loop times out when it does not).
        until([&] { return mApp->isGalleryShown(); }),
    };
    runLoop();
    // Exit saved the previous artwork again: still the same painting.
    const LoadedArtwork after = loadArtworkFile(previous, ARTWORK_CANVAS);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.info.width, 640);
}

TEST_F(ArtworkOps, AFailedSaveSaysSoAndKeepsThePaintingShown)
{
    ASSERT_TRUE(testenv::writeFile(testenv::homePath() + "/plain-file", "not a folder"));
    bool saved = true;
    mApp->script = {
        once([&] { mApp->createNewArtwork({320, 240}); }),
        until([&] { return !mApp->isGalleryShown(); }),  // faded out
        once([&] {
            mApp->mArtworkPath = (testenv::homePath() + "/plain-file/x.mrv").toStdString();
            saved = mApp->saveCurrentArtwork();
            EXPECT_EQ(mApp->mToast->getText(), "Can't save artwork");
            mApp->mToast->setText("");
            mApp->saveAndShowGallery();
            EXPECT_EQ(mApp->mToast->getText(), "Can't save artwork");
        }),
        frames(3),  // a gallery asked to show would be fading in by now
        once([&] {
            EXPECT_FALSE(mApp->isGalleryShown());
            mApp->mArtworkPath.clear();  // nothing for exit to fail on
        }),
    };
    runLoop();
    EXPECT_FALSE(saved);
}

TEST_F(ArtworkOps, AQuitAfterAFailedSaveIsHeldOnceAndTheNextQuitEnds)
{
    setUpDirectly();
    mApp->createNewArtwork({320, 240});
    paintSomething(mApp->mCanvasFbo);
    const std::string path = mApp->mArtworkPath;
    // Something that is no file stands where the artwork goes: the save cannot be made.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));

    // The window's close button and the quit keys ask the same question.
    EXPECT_FALSE(mApp->windowCloseRequested()) << "the painting would be lost without a word";
    EXPECT_EQ(mApp->mToast->getText(), "Can't save artwork");
    EXPECT_TRUE(mApp->mayQuit()) << "the second quit ends the program";

    // When the user makes room before quitting again, the painting is saved.
    mApp->mQuitHeld = false;
    mApp->mArtworkSavedForQuit = false;
    EXPECT_FALSE(mApp->mayQuit());
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(path)));
    EXPECT_TRUE(mApp->mayQuit());
    const LoadedArtwork saved = loadArtworkFile(path, ARTWORK_CANVAS);
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(samePixels(*saved.canvas, pixelsOf(mApp->mCanvasFbo)));

    // exit does not write the artwork a second time.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    mApp->exit();
    EXPECT_FALSE(fileExists(path));
}

TEST_F(ArtworkOps, AGalleryFolderThatVanishedIsMadeAgain)
{
    setUpDirectly();
    mApp->createNewArtwork({320, 240});
    ASSERT_TRUE(QDir(QString::fromStdString(artPath())).removeRecursively());
    EXPECT_TRUE(mApp->saveCurrentArtwork());
    EXPECT_TRUE(loadArtworkFile(mApp->mArtworkPath, 0).ok);

    // Gone before a new artwork is made: the folder is made for the new name as well.
    ASSERT_TRUE(QDir(QString::fromStdString(artPath())).removeRecursively());
    mApp->createNewArtwork({320, 240});
    EXPECT_TRUE(fileExists(mApp->mArtworkPath));
    mApp->mArtworkPath.clear();
}

TEST_F(ArtworkOps, ANewArtworkWhoseNameCouldNotBeTakenTakesAFreeOneAtItsFirstSave)
{
    setUpDirectly();
    const QString gallery = QString::fromStdString(artPath() + "/Gallery");
    // No file can be made in the gallery now: something that is no folder stands there.
    ASSERT_TRUE(QDir(gallery).removeRecursively());
    ASSERT_TRUE(testenv::writeFile(gallery, "not a folder"));
    mApp->createNewArtwork({320, 240});
    paintSomething(mApp->mCanvasFbo);
    const std::string intended = mApp->mArtworkPath;
    EXPECT_FALSE(fileExists(intended));

    // The way is clear again, but another window has taken the name meanwhile.
    ASSERT_TRUE(QFile::remove(gallery));
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(intended), "another window's artwork"));
    ASSERT_TRUE(mApp->saveCurrentArtwork());
    EXPECT_EQ(bytesOf(intended), "another window's artwork");
    EXPECT_NE(mApp->mArtworkPath, intended);
    const LoadedArtwork saved = loadArtworkFile(mApp->mArtworkPath, ARTWORK_CANVAS);
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(samePixels(*saved.canvas, pixelsOf(mApp->mCanvasFbo)));
}

TEST_F(ArtworkOps, SetUpRemovesWhatCutSavesLeftInTheGallery)
{
    const QString gallery = QString::fromStdString(artPath() + "/Gallery");
    ASSERT_TRUE(testenv::writeFile(gallery + "/a.mrv", "artwork"));
    ASSERT_TRUE(testenv::writeFile(gallery + "/a.mrv.Qx81Lm", "half a save"));
    ASSERT_TRUE(testenv::writeFile(gallery + "/b.mrv.Qx81Lm", "no artwork b.mrv"));
    for (const char* name : {"/a.mrv.Qx81Lm", "/b.mrv.Qx81Lm"}) {
        QFile file(gallery + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    setUpDirectly();
    EXPECT_FALSE(QFile::exists(gallery + "/a.mrv.Qx81Lm"));
    EXPECT_TRUE(QFile::exists(gallery + "/b.mrv.Qx81Lm"));
    EXPECT_TRUE(QFile::exists(gallery + "/a.mrv"));
}

TEST_F(ArtworkOps, CopiesTakeTheNextFreeNumberOfTheBaseName)
{
    setUpDirectly();
    for (const char* name : {"a.mrv", "a_5.mrv"})
        ASSERT_TRUE(testenv::writeFile(QString::fromStdString(galleryFile(name)), name));

    const struct
    {
        const char* source;
        const char* copy;
    } cases[] = {{"a.mrv", "a_2.mrv"}, {"a.mrv", "a_3.mrv"}, {"a_5.mrv", "a_4.mrv"}, {"a_2.mrv", "a_6.mrv"}};
    for (const auto& c : cases) {
        mApp->copyArtwork(galleryFile(c.source));
        EXPECT_EQ(bytesOf(galleryFile(c.copy)), bytesOf(galleryFile(c.source))) << c.source << " -> " << c.copy;
    }

    const int count = QDir(QString::fromStdString(mApp->mGalleryFolder)).entryList({"a*.mrv"}).size();
    mApp->copyArtwork(galleryFile("gone.mrv"));
    EXPECT_EQ(mApp->mToast->getText(), "Can't copy artwork");
    EXPECT_EQ(QDir(QString::fromStdString(mApp->mGalleryFolder)).entryList({"*.mrv"}).filter("gone").size(), 0);
    EXPECT_EQ(QDir(QString::fromStdString(mApp->mGalleryFolder)).entryList({"a*.mrv"}).size(), count);
}

TEST_F(ArtworkOps, DeletingTheOpenArtworkLeavesNothingForExitToWrite)
{
    setUpDirectly();
    mApp->createNewArtwork({320, 240});
    ASSERT_TRUE(mApp->saveCurrentArtwork());
    const std::string open = mApp->mArtworkPath;

    // Another file's deletion changes nothing; the open one's, under another spelling of
    // the same path, forgets it.
    mApp->forgetDeletedArtwork(galleryFile("other.mrv"));
    EXPECT_EQ(mApp->mArtworkPath, open);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(open)));
    mApp->forgetDeletedArtwork(artPath() + "/./Gallery/" + QFileInfo(QString::fromStdString(open)).fileName().toStdString());
    EXPECT_TRUE(mApp->mArtworkPath.empty());

    mApp->exit();
    EXPECT_FALSE(fileExists(open));
}

TEST_F(ArtworkOps, HeldCommandKeysActOncePerPress)
{
    // Keys go through the window's own key callback, as GLFW delivers them: a press, the
    // keyboard's auto-repeats while the key is held, a release.
    const auto send = [this](int key, int action, int times = 1) {
        GLFWwindow* window = mWindow->getGLFWWindow();
        const GLFWkeyfun onKey = glfwSetKeyCallback(window, nullptr);
        glfwSetKeyCallback(window, onKey);
        for (int i = 0; i < times; ++i)
            onKey(window, key, glfwGetKeyScancode(key), action, 0);
    };
    ofWindowMode windowed = OF_WINDOW;
    bool nextFrameRan = false;
    mApp->script = {
        // Esc pressed in the painting view: the gallery fades in.
        once([&] {
            mApp->mGallery->setVisible(false);
            send(GLFW_KEY_ESCAPE, GLFW_PRESS);
        }),
        [&] { return mApp->isGalleryShown(); },
        once([&] {
            // Esc still held over the gallery, and the repeats of a 'q' held since before:
            // no quit.
            send(GLFW_KEY_ESCAPE, GLFW_REPEAT, 3);
            send(GLFW_KEY_ESCAPE, GLFW_RELEASE);
            send(GLFW_KEY_Q, GLFW_REPEAT, 3);
            send(GLFW_KEY_Q, GLFW_RELEASE);

            // Full screen toggles once per press.
            windowed = mWindow->getWindowMode();
            send(GLFW_KEY_F, GLFW_PRESS);
            send(GLFW_KEY_F, GLFW_REPEAT, 3);
            send(GLFW_KEY_F, GLFW_RELEASE);
            EXPECT_NE(mWindow->getWindowMode(), windowed);
            send(GLFW_KEY_F11, GLFW_PRESS);
            send(GLFW_KEY_F11, GLFW_REPEAT, 4);
            send(GLFW_KEY_F11, GLFW_RELEASE);
            EXPECT_EQ(mWindow->getWindowMode(), windowed);

            // Other keys repeat as before.
            send(GLFW_KEY_A, GLFW_PRESS);
            send(GLFW_KEY_A, GLFW_REPEAT, 2);
            send(GLFW_KEY_A, GLFW_RELEASE);
            EXPECT_EQ(mApp->keysPressed, (std::vector<int>{OF_KEY_ESC, 'f', OF_KEY_F11, 'a', 'a', 'a'}));
        }),
        // A quit asked for in the frame above would end the loop before this step.
        once([&] { nextFrameRan = true; }),
    };
    runLoop();
    EXPECT_TRUE(nextFrameRan);
}

TEST_F(ArtworkOps, ToastFadesInHoldsAndFadesOut)
{
    setUpDirectly();
    mApp->showToast("Hello there");
    EXPECT_EQ(mApp->mToast->getText(), "Hello there");
    EXPECT_GT(mApp->mToast->getRect().width, 0.0f);
    EXPECT_EQ(mApp->mToast->getAlpha(), 0.0);

    // Frames of 0.1 s: 0.4 s in, 4 s held, 0.4 s out.
    const double step = 0.1;
    double time = 0.0;
    bool fadedIn = false, fadedOut = false;
    while (time < 6.0) {
        mApp->mGUIManager.updateAnimations(step);
        time += step;
        const double alpha = mApp->mToast->getAlpha();
        fadedIn = fadedIn || (time < 0.4 && alpha > 0.0 && alpha < 1.0);
        fadedOut = fadedOut || (time > 4.2 && alpha > 0.0 && alpha < 1.0);
        // A frame's worth of leeway where one stage hands over to the next.
        if (time > 0.55 && time < 4.25) {
            EXPECT_EQ(alpha, 1.0) << "at " << time << " s";
        } else if (time > 4.95) {
            EXPECT_EQ(alpha, 0.0) << "at " << time << " s";
        }
    }
    EXPECT_TRUE(fadedIn);
    EXPECT_TRUE(fadedOut);
}

TEST_F(ArtworkOps, HelpAndCreditsFadeFromWhereTheyAre)
{
    setUpDirectly();
    mApp->mHelpLayer->setAlpha(0.0);
    mApp->mHelpLayer->setVisible(false);

    mApp->setHelpScreenVisible(true);
    mApp->mHelpAnimation->update(0.1);
    EXPECT_NEAR(mApp->mHelpLayer->getAlpha(), 0.5, 1e-9);
    EXPECT_TRUE(mApp->mHelpLayer->isVisible());
    // Closing half-way fades back from 0.5 in 0.1 s.
    mApp->setHelpScreenVisible(false);
    mApp->mHelpAnimation->update(0.05);
    EXPECT_NEAR(mApp->mHelpLayer->getAlpha(), 0.25, 1e-9);
    mApp->mHelpAnimation->update(0.05);
    EXPECT_EQ(mApp->mHelpLayer->getAlpha(), 0.0);
    EXPECT_FALSE(mApp->mHelpLayer->isVisible());

    mApp->setCreditsScreenVisible(true);
    mApp->mCreditsAnimation->update(0.2);
    EXPECT_EQ(mApp->mCreditsLayer->getAlpha(), 1.0);
    EXPECT_TRUE(mApp->mCreditsLayer->isVisible());
    EXPECT_EQ(mApp->mMainLayer->getAlpha(), 0.0);
    EXPECT_TRUE(mApp->mMainLayer->isVisible());
    mApp->setCreditsScreenVisible(false);
    mApp->mCreditsAnimation->update(0.2);
    EXPECT_FALSE(mApp->mCreditsLayer->isVisible());
    EXPECT_EQ(mApp->mMainLayer->getAlpha(), 1.0);
}

TEST_F(ArtworkOps, PreferencesComeBackThroughTheControls)
{
    setUpDirectly();
    mApp->mGlowSlider->setValue(3);
    mApp->mPalettePicker->setColorsHsb({{10, 200, 180}, {60, 150, 200}, {120, 100, 220}, {180, 250, 90}, {240, 80, 160}});
    mApp->setPalette(mApp->mPalettePicker->getColors(), true);
    mApp->selectColorIndex(6);
    mApp->setBackgroundColor(ofColor(40, 50, 60), false, false, true);
    mApp->mMainMenu->getOption(mApp->mCustomBackgroundOption)->setBackgroundColor(ofColor(70, 80, 90));
    mApp->mBrushMenu->selectOption(3, true);
    mApp->mBrushMenu->selectOption(5, true);  // the brush settings, after the brush type
    mApp->mSymmetryMenu->selectOption(2, true);
    mApp->mPauseButton->setIndex(1);
    mApp->mColorModeButton->setIndex(1);
    mApp->mAng2 = 45.5;
    mApp->mAng3 = 100.25;
    mApp->mScaleeCounter = 3.14159;
    mApp->mScaleeTopLine = 1.25;
    mApp->mBrushPresets[2].size = 7.5f;
    mApp->saveAppState(true);
    const std::vector<MultipleColorPicker::Hsb> palette = mApp->mPalettePicker->getColorsHsb();
    mApp.reset();

    mApp = makeApp();
    mApp->setup();
    // The prefs canvas image, when there is one, is drawn over the whole paint buffer.
    ofPixels red;
    red.allocate(4, 4, OF_IMAGE_COLOR);
    for (std::size_t i = 0; i < red.size(); i += 3)
        red.getData()[i] = 255;
    ASSERT_TRUE(ofSaveImage(red, mApp->mCanvasImagePath));
    testing::internal::CaptureStdout();
    mApp->loadAppState();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("App state loading finished with 0 errors."),
              std::string::npos);
    EXPECT_FLOAT_EQ(mApp->mGlowIntensity, 0.6f);
    EXPECT_EQ(mApp->mPalettePicker->getColorsHsb(), palette);
    EXPECT_EQ(mApp->mColorIndex, 6);
    EXPECT_EQ(mApp->mBackgroundColor, ofColor(40, 50, 60));
    EXPECT_EQ(mApp->mMainMenu->getOption(mApp->mCustomBackgroundOption)->getBackgroundColor(), ofColor(70, 80, 90));
    EXPECT_EQ(mApp->mBrushType, 3);
    EXPECT_FALSE(mApp->mBrushLayer->isVisible());
    EXPECT_EQ(mApp->mSymmetryMenu->getSelectedIndex(), 2);
    EXPECT_EQ(mApp->mSymmetryType, SQUARE);
    EXPECT_TRUE(mApp->mIsPaused);
    EXPECT_EQ(mApp->mColorModeButton->getIndex(), 1);
    EXPECT_EQ(mApp->mAng2, 45.5);
    EXPECT_EQ(mApp->mAng3, 100.25);
    EXPECT_DOUBLE_EQ(mApp->mScaleeCounter, 3.14159);
    EXPECT_DOUBLE_EQ(mApp->mScaleeTopLine, 1.25);
    EXPECT_FLOAT_EQ(mApp->mBrushPresets[2].size, 7.5f);
    EXPECT_FALSE(mApp->checkAppStateVersion());
    const ofPixels canvas = pixelsOf(mApp->mCanvasFbo);
    EXPECT_EQ(canvas.getColor(std::size_t(mApp->mPaintW - 1), 0), ofColor(255, 0, 0));
}

TEST_F(ArtworkOps, StoredMenuIndicesOutsideTheLiveMenusAreRefused)
{
    setUpDirectly();
    const int symmetryBefore = mApp->mSymmetryMenu->getSelectedIndex();
    const int colorBefore = mApp->mColorIndex;

    AppState state;
    state.paletteHsb = {{{10, 200, 180}, {60, 150, 200}, {120, 100, 220}, {180, 250, 90}, {240, 80, 160}}};
    std::copy(std::begin(mApp->mBrushPresets), std::end(mApp->mBrushPresets), state.brushPresets.begin());
    state.colorOption = mApp->mColorMenu->getOptionCount();        // one past the last option
    state.brushOption = 5;                                         // the brush settings: no brush
    state.symmetryOption = mApp->mSymmetryMenu->getOptionCount();  // one past the last option
    state.pauseIndex = 2;
    state.ang2 = 12.0;
    ASSERT_TRUE(saveAppStateFile(mApp->mPreferencesPath, state));

    testing::internal::CaptureStdout();
    mApp->loadAppState();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("App state loading finished with 4 errors."),
              std::string::npos);
    EXPECT_EQ(mApp->mSymmetryMenu->getSelectedIndex(), symmetryBefore);
    EXPECT_EQ(mApp->mColorIndex, colorBefore);
    EXPECT_EQ(mApp->mBrushType, 0);
    EXPECT_FALSE(mApp->mBrushLayer->isVisible());
    EXPECT_EQ(mApp->mPauseButton->getIndex(), 0);
    EXPECT_EQ(mApp->mAng2, 12.0);  // the sound groups are taken
}

TEST_F(ArtworkOps, UsageRecordKeepsDatesBeyond2038)
{
    setUpDirectly();
    const std::int64_t year2100 = 4102444800;  // 1 January 2100, past the 32-bit limit
    mApp->mStartTime = year2100;
    mApp->mSaveCounter = 7;
    mApp->saveStats();
    mApp->mStartTime = 0;
    mApp->mSaveCounter = 0;
    mApp->loadStats();
    EXPECT_EQ(mApp->mStartTime, year2100);
    EXPECT_EQ(mApp->mSaveCounter, 7);

    const std::int64_t now = std::time(nullptr);
    const std::int64_t day = 86400;
    const struct
    {
        int counter;
        std::int64_t start;
        bool due;
    } cases[] = {{10, now - 4 * day, true}, {9, now - 4 * day, false}, {10, now - 2 * day, false}, {10, year2100, false}};
    for (const auto& c : cases) {
        mApp->mSaveCounter = c.counter;
        mApp->mStartTime = c.start;
        EXPECT_EQ(mApp->shouldShowRatingRequest(), c.due) << c.counter << " exports since " << c.start;
    }

    mApp->mSaveCounter = 10;
    mApp->mStartTime = now - 4 * day;
    mApp->incrementSaveCounter();
    EXPECT_EQ(mApp->mSaveCounter, 11);
    mApp->showRatingRequest();
    EXPECT_EQ(mApp->mSaveCounter, 0);
    EXPECT_GE(mApp->mStartTime, now);
    mApp->mSaveCounter = 5;
    mApp->loadStats();
    EXPECT_EQ(mApp->mSaveCounter, 0);
}
