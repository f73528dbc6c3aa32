// Mirovane's entry: Qt identity, the projects-folder dialog, the window from the settings
// file, then the painting application in the main loop.

#include "dialoggallerypath.h"
#include "startup.h"

#include "GUIStyle.h"
#include "SettingsFile.h"
#include "application.h"
#include "applicationinfo.h"
#include "dbg.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofxXmlSettings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <GL/glew.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// Shows the OpenGL failure text in a system alert and ends the process with status 1, so callers
// need no path after it.
[[noreturn]] void showOpenGLFailureAndExit()
{
    ofSystemAlertDialog(openGLFailureText().toStdString());
    std::exit(1);
}

// The static Qt setters run before the QApplication exists; the application name and version come
// from the ApplicationInfo singleton.
void setQtIdentity()
{
    const detail::ApplicationInfo& info = detail::ApplicationInfo::Instance();
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setOrganizationDomain("tallowgate.org");
    QCoreApplication::setApplicationName(info.GetApplicationName());
    QCoreApplication::setApplicationVersion(info.GetVersionString());
}

} // namespace

int main(int argc, char* argv[])
{
    ofKeepWorkingMemoryBetweenFrames();
    Dbg::Instance().enabled = true;
    setQtIdentity();
    // Sets the default locale for QLocale objects made afterwards, so formatting does not follow
    // the system locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The QApplication must exist before any widget, such as the projects-folder dialog below, is
    // created.
    auto application = std::make_unique<QApplication>(argc, argv);

    // The settings file can only be saved into an existing "Data" folder.
    QDir().mkpath(Application::GetDataLocation() + "/Data");
    // A settings file without a readable projects folder is kept aside; the start then
    // asks for the folder as a first start does.
    setAsideDamagedSettingsFile(settingsFilePath());

    // The dialog lives to the end of main even when it is never shown, because the gallery path
    // handed to the app is read from it after the window is made.
    auto dialog = std::make_unique<DialogGalleryPath>();
    if (dialog->IsSettingsFileMissing() || argumentsAskForResetPath(QCoreApplication::arguments()))
        dialog->exec();

    auto windowSettings = std::make_unique<ofGLFWWindowSettings>();
    auto settings = std::make_unique<ofxXmlSettings>();
    settings->load(settingsFilePath());
    // Window size, mode and position come from storedWindow on the freshly loaded settings.
    const StoredWindow stored = storedWindow(*settings);
    windowSettings->width = stored.width;
    windowSettings->height = stored.height;
    windowSettings->windowMode = ofWindowMode(stored.windowMode);
    // Asks for an OpenGL 3.0 context with 4 samples for multisampling.
    windowSettings->setGLVersion(3, 0);
    windowSettings->numSamples = 4;

    std::shared_ptr<ofAppGLFWWindow> window;
    // A window that fails with an exception and one that leaves a pending GL error both end in the
    // same alert and exit.
    try {
        window = ofCreateWindow(*windowSettings);
    } catch (const std::exception&) {
        showOpenGLFailureAndExit();
    }
    if (glGetError() != GL_NO_ERROR)
        showOpenGLFailureAndExit();

    // A stored position wins; otherwise the window is centred from the screen size and the
    // requested window size.
    const QPoint position = stored.hasPosition
                                ? stored.position
                                : centredWindowPosition(ofGetScreenWidth(), ofGetScreenHeight(),
                                                        windowSettings->width, windowSettings->height);
    ofSetWindowPosition(position.x(), position.y());

    // openFrameworks resolves its relative data paths under the data folder next to the
    // executable.
    const std::string dataPath = Application::GetApplicationDirPath().toStdString() + "/data";
    ofLogNotice() << "ofSetDataPathRoot():" << dataPath;
    ofSetDataPathRoot(dataPath);

    GUIStyle::Instance().updateScaleForScreen();

    // ofRunApp runs the main loop with this app and returns only when the loop ends.
    auto* app = new ofApp();
    app->setGalleryPath(dialog->GetPath().toStdString());
    ofRunApp(app);

    // Teardown runs in a fixed order: window first, then the settings objects and the dialog, and
    // the QApplication last, since Qt widgets must go before it.
    window.reset();
    settings.reset();
    windowSettings.reset();
    dialog.reset();
    application.reset();
    return 0;
}
