// Paints the example artworks that an empty gallery receives, through the real painting
// engine in a hidden window, and writes them as artwork files:
//
//   mirovane_examplegen [output folder [name part]]
//
// The output folder defaults to the source tree's data/examples; with a name part, only
// the examples whose file name contains it are painted.
//
// The engine keeps its state files under a temporary HOME, so running the generator
// leaves the user's own preferences and projects folder alone.

#include "ExamplePainter.h"
#include "ExampleRecipes.h"
#include "ofMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void setEnv(const char* name, const QString& value)
{
    setenv(name, value.toLocal8Bit().constData(), 1);
}

// Points HOME and the XDG folders at the temporary folder.
void useTemporaryHome(const QString& home)
{
    for (const char* folder : {".config", ".local/share", ".cache", "runtime"})
        QDir(home).mkpath(folder);
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + "/.config");
    setEnv("XDG_DATA_HOME", home + "/.local/share");
    setEnv("XDG_CACHE_HOME", home + "/.cache");
    setEnv("XDG_RUNTIME_DIR", home + "/runtime");
}

} // namespace

int main(int argc, char** argv)
{
    ofKeepWorkingMemoryBetweenFrames();
    QTemporaryDir home(QDir::tempPath() + "/mirovane-examplegen-XXXXXX");
    if (!home.isValid()) {
        std::fprintf(stderr, "Can't create a temporary folder\n");
        return 1;
    }
    useTemporaryHome(home.path());
    const std::string outputFolder = argc > 1 ? argv[1] : std::string(MIROVANE_SOURCE_DIR) + "/data/examples";
    const std::string namePart = argc > 2 ? argv[2] : std::string();
    if (!QDir().mkpath(QString::fromStdString(outputFolder))) {
        std::fprintf(stderr, "Can't create the folder %s\n", outputFolder.c_str());
        return 1;
    }

    QApplication application(argc, argv);
    ofSetDataPathRoot(std::string(MIROVANE_SOURCE_DIR) + "/data");
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = kExampleWindowWidth;
    settings.height = kExampleWindowHeight;
    settings.visible = false;
    const auto window = ofCreateWindow(settings);

    auto painter = std::make_unique<ExamplePainter>();
    painter->setGalleryPath((home.path() + "/Mirovane").toStdString());
    painter->setup();
    painter->hideInterface();

    int failures = 0;
    for (const ExampleRecipe& recipe : exampleRecipes()) {
        if (recipe.fileName.find(namePart) == std::string::npos)
            continue;
        const std::string path = outputFolder + "/" + recipe.fileName;
        painter->paint(recipe);
        if (painter->save(path)) {
            std::printf("%s  %lld bytes\n", path.c_str(), static_cast<long long>(QFileInfo(QString::fromStdString(path)).size()));
        } else {
            std::fprintf(stderr, "Can't write %s\n", path.c_str());
            ++failures;
        }
    }
    painter->exit();
    return failures == 0 ? 0 : 1;
}
