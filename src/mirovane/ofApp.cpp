/*
 * Sets up the painting program and drives its frame loop. setup fixes the data paths and project
 * folders, clears leftovers of cut saves, loads presets, shaders and the symmetry models, then
 * builds the GUI. update advances the stroke and renders glow and scene while the gallery is
 * hidden, and draw shows that scene centred and scaled. The stored state is loaded once, inside
 * draw, only after setup and the first frames have run. exit saves the state, the window settings
 * and, unless already saved for quit, the artwork, then joins the canvas save thread.
 */
#include "ofApp.h"

#include "DrawingHelpers.h"
#include "ArtworkFile.h"
#include "GUIStyle.h"
#include "SettingsFile.h"
#include "application.h"
#include "dbg.h"
#include "imageloading.h"
#include "ofxXmlSettings.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

const char* const kShaderAlert =
    "Mirovane wasn't able to initialize OpenGL shaders. Please, try to update your graphics card driver. "
    "Minimum required OpenGL version is 3.0.\n\nFor more info, please contact us at support@tallowgate.org";

// The start palette.
const std::vector<ofColor> kDefaultPalette = {
    {5, 0, 204}, {153, 0, 204}, {204, 0, 115}, {204, 54, 7}, {201, 204, 0}};

} // namespace

void ofApp::setGalleryPath(const std::string& path)
{
    // Takes effect only when called before setup, which derives the Gallery, Pictures and Videos
    // paths from it.
    mGalleryPath = path;
}

void ofApp::setup()
{
    // Read first: loadFont sizes the font as 17 times this scale.
    mGuiScale = GUIStyle::Instance().mScale;

    const std::string prefs = (Application::GetDataLocation() + "/prefs").toStdString();
    // An absolute path, created with any missing parents.
    ofDirectory::createDirectory(prefs, false, true);
    mCanvasImagePath = prefs + "/canvas.png";
    mPreferencesPath = prefs + "/preferences.txt";
    mStatsPath = prefs + "/stats.txt";

    if (mGalleryPath.empty())
        mGalleryPath = (Application::GetPicturesLocation() + "/Mirovane").toStdString();
    mGalleryFolder = mGalleryPath + "/Gallery";
    mPicturesFolder = mGalleryPath + "/Pictures";
    mVideosFolder = mGalleryPath + "/Videos";
    createProjectFolders();
    // Runs once the Gallery folder exists, so the folder it scans is the one saves will use.
    removeLeftoversOfCutSaves(mGalleryFolder);

    loadBrushPresets(buildBrushPresets());
    createCanvas({100, 100}, false);
    mCanvasSaveThread.startThread();
    loadGlowShaders();
    setPalette(kDefaultPalette, true);

    loadImageWithResources(":/images/circle.png", circleSprite());
    buildUnitQuad(sharedUnitPlane());

    // One model per symmetry type, each set up at the current paint size and stored under its
    // type, so that currentKaleidoModel can find it by mSymmetryType.
    for (int type : {KALEIDO_HEXAGON, KALEIDO_SQUARE, CIRCLE, HEXAGON, SQUARE}) {
        auto model = std::make_shared<KaleidoModel>(type);
        model->setup(mPaintW, mPaintH, 0, 0, -1);
        mKaleidoModels[type] = model;
    }

    loadFont();
    prepareGUI();
    refreshColorButtons();
    selectColorIndex(2);
    setBackgroundColor(mBackgroundColor, false, true, true);

    // Esc is the application's own key (see keyPressed).
    ofSetEscapeQuitsApp(false);
    windowResized(ofGetWidth(), ofGetHeight());
}

// The projects folder with its "Gallery" and "Pictures" folders; a failure is shown and
// set-up goes on.
void ofApp::createProjectFolders()
{
    // Only these three are made, parents included; the Videos folder is not created here.
    for (const std::string& folder : {mGalleryPath, mGalleryFolder, mPicturesFolder}) {
        ofDirectory directory(folder);
        if (directory.exists())
            continue;
        ofLogNotice() << "Creating directory " << folder;
        if (!directory.create(true))
            ofSystemAlertDialog("ERROR: unable to create directory:" + folder);
    }
}

// Without both glow shaders the program cannot draw its scene: it says so and ends.
void ofApp::loadGlowShaders()
{
    const bool blurX = mBlurXShader.load("shadersGL3/blurX");
    DBG_WRITE_LINE("blurX ok:" + std::to_string(int(blurX)));
    const bool blurY = mBlurYShader.load("shadersGL3/blurY");
    DBG_WRITE_LINE("blurY ok:" + std::to_string(int(blurY)));
    if (blurX && blurY)
        return;
    ofSystemAlertDialog(kShaderAlert);
    // Ends the process with status 1 once the alert returns.
    std::exit(1);
}

void ofApp::loadFont()
{
    std::string path = ofToDataPath("fonts/Questrial-Regular.ttf");
    // Without the bundled font file, the font is loaded by the generic name instead.
    if (!ofFile(path).exists())
        path = "sans-serif";
    mFont.load(path, int(17 * mGuiScale), true, true, false, 0.3f, 0);
}

std::shared_ptr<KaleidoModel> ofApp::currentKaleidoModel()
{
    // at throws when mSymmetryType has no model; setup fills all five types.
    return mKaleidoModels.at(mSymmetryType);
}

bool ofApp::isGalleryShown() const
{
    // False both before the gallery exists and while it is hidden.
    return mGallery && mGallery->isVisible();
}

void ofApp::update()
{
    GUIStyle::Instance().updateIfWindowMoved();
    mGUIManager.update();
    mGUIManager.updateAnimations();
    updateStroke();
    // The stroke advances either way; the glow and scene buffers are rendered only while the scene
    // is visible.
    if (!isGalleryShown()) {
        drawGlow();
        drawScene(mSceneFbo);
    }
    // The only point at which Qt serves its events while the window is open.
    QCoreApplication::processEvents();
}

void ofApp::draw()
{
    // From the 24th frame on, once: the splash and the stored state.
    if (!mFirstFrameDone && ofGetFrameNum() > 22) {
        showSplashScreen();
        mFirstFrameDone = true;
        loadAppState();
        selectBrushType(mBrushType);
        loadStats();
        mAppStateLoaded = true;
    }

    ofBackground(20, 255);

    if (!isGalleryShown()) {
        // The scene centred in the window at the display scale.
        ofPushMatrix();
        // Integer halves: with a 1001 by 801 canvas the scene is shifted by 500 and 400 after
        // scaling, so its centre lands on the window centre.
        ofTranslate(float(mWindowW / 2), float(mWindowH / 2));
        ofScale(mCanvasScale, mCanvasScale, 1.0f);
        ofTranslate(float(-(mCanvasW / 2)), float(-(mCanvasH / 2)));
        ofSetColor(255, 255, 255, 255);
        mSceneFbo.getTexture().draw(0, 0);
        ofPopMatrix();
    }

    mGUIManager.draw();

    // Cleared at the end of every draw, after the GUI has drawn.
    mStrokeStarting = false;
    mMouseReleased = false;
}

void ofApp::drawGui()
{
    mGUIManager.draw();
}

void ofApp::exit()
{
    // The thread is joined last, so a save it still runs can finish before exit returns.
    saveAppState(false);
    saveWindowSettings();
    if (!mArtworkSavedForQuit)
        saveCurrentArtwork();
    mCanvasSaveThread.waitForThread(true, ofThread::INFINITE_JOIN_TIMEOUT);
}

void ofApp::saveWindowSettings()
{
    const std::string path = settingsFilePath();
    ofxXmlSettings settings;
    // Loading first keeps the other keys, such as gallery_path, in the rewritten file.
    settings.load(path);
    const ofWindowMode mode = ofGetWindowMode();
    settings.setValue("window:windowMode", int(mode), 0);
    // An iconified window reports no useful size or place; the last good ones stay.
    auto window = ofGetCurrentWindow();
    const bool iconified = window && window->isIconified();
    // Size and place are written only for a visible window in windowed mode; otherwise the last
    // such values stay for the next run.
    if (mode == OF_WINDOW && !iconified) {
        settings.setValue("window:width", ofGetWindowWidth(), 0);
        settings.setValue("window:height", ofGetWindowHeight(), 0);
        settings.setValue("window:x", ofGetWindowPositionX(), 0);
        settings.setValue("window:y", ofGetWindowPositionY(), 0);
    }
    settings.save(path);
}
