#include "ofApp.h"

#include "GUIStyle.h"
#include "application.h"
#include "ofxXmlSettings.h"

#include <QCoreApplication>

namespace {

std::string settingsFilePath()
{
    return (Application::GetDataLocation() + "/Data/settings.xml").toStdString();
}

} // namespace

void ofApp::setGalleryPath(const std::string& path)
{
    mGalleryPath = path;
}

void ofApp::setup()
{
    mGuiScale = GUIStyle::Instance().mScale;

    const std::string prefs = (Application::GetDataLocation() + "/prefs").toStdString();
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

    ofSetEscapeQuitsApp(false);
    windowResized(ofGetWidth(), ofGetHeight());
}

// The projects folder with its "Gallery" and "Pictures" folders; a failure is shown and
// set-up goes on.
void ofApp::createProjectFolders()
{
    for (const std::string& folder : {mGalleryPath, mGalleryFolder, mPicturesFolder}) {
        ofDirectory directory(folder);
        if (directory.exists())
            continue;
        ofLogNotice() << "Creating directory " << folder;
        if (!directory.create(true))
            ofSystemAlertDialog("ERROR: unable to create directory:" + folder);
    }
}

void ofApp::update()
{
    GUIStyle::Instance().updateIfWindowMoved();
    QCoreApplication::processEvents();
}

void ofApp::draw()
{
    ofBackground(20, 255);
}

void ofApp::exit()
{
    saveWindowSettings();
}

void ofApp::windowResized(int w, int h)
{
    (void)w;
    (void)h;
    mWindowW = ofGetWidth();
    mWindowH = ofGetHeight();
}

void ofApp::keyPressed(int key)
{
    switch (key) {
    case OF_KEY_ESC:
    case 'q':
        ofExit(0);
        break;
    case 'f':
    case OF_KEY_F11:
        ofToggleFullscreen();
        break;
    default:
        break;
    }
}

void ofApp::saveWindowSettings()
{
    const std::string path = settingsFilePath();
    ofxXmlSettings settings;
    settings.load(path);
    const ofWindowMode mode = ofGetWindowMode();
    settings.setValue("window:windowMode", int(mode), 0);
    // An iconified window reports no useful size or place; the last good ones stay.
    auto window = ofGetCurrentWindow();
    const bool iconified = window && window->isIconified();
    if (mode == OF_WINDOW && !iconified) {
        settings.setValue("window:width", ofGetWindowWidth(), 0);
        settings.setValue("window:height", ofGetWindowHeight(), 0);
        settings.setValue("window:x", ofGetWindowPositionX(), 0);
        settings.setValue("window:y", ofGetWindowPositionY(), 0);
    }
    settings.save(path);
}
