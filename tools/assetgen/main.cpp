// mirovane_assetgen: draws the program's embedded icons and images into the resources
// folder. scripts/generate-assets.sh fetches its inputs (the Tabler Icons package) and runs
// it; the generated files are committed, so building the program never needs it.
//
//   mirovane_assetgen --tabler <@tabler/icons>/icons --tabler-version <version>
//                     --font <Questrial-Regular.ttf> --out <resources folder>

#include "icons.h"
#include "painting.h"
#include "screens.h"
#include "sprites.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <map>

using namespace assetgen;

namespace {

bool writeText(const QString& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    file.write(text.toUtf8());
    return true;
}

bool writeIcons(const std::map<QString, QImage>& icons, const QString& folder,
                const QString& tablerVersion)
{
    bool ok = true;
    for (const auto& [fileName, image] : icons)
        ok = savePng(image, folder + "/" + fileName) && ok;
    return writeText(iconSourcesMarkdown(tablerVersion), folder + "/SOURCES.md") && ok;
}

bool writeImages(const std::map<QString, QImage>& icons, const QString& folder)
{
    // Sizes: the circle sprite and the wheel are shrunk by the program to what it draws, so
    // they are drawn large; the track keeps the 6.5 : 1 shape of the picker's slider.
    const QImage logo = drawLogo(512);
    bool ok = true;
    ok = savePng(drawCircleSprite(256), folder + "/circle.png") && ok;
    ok = savePng(drawHueSaturationWheel(1024), folder + "/hsvCircle.png") && ok;
    ok = savePng(drawBrightnessTrack(1300, 200), folder + "/valueSlider.png") && ok;
    ok = savePng(logo, folder + "/mirovane_logo.png") && ok;
    ok = savePng(drawSplashScreen(logo), folder + "/splashScreen_iPhone.png") && ok;
    ok = savePng(drawHelpScreen(logo, icons), folder + "/helpScreen_desktop.png") && ok;
    ok = savePng(drawCreditsScreen(logo), folder + "/creditsScreen_desktop.png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws Mirovane's embedded icons and images.");
    parser.addHelpOption();
    const QCommandLineOption tablerOption("tabler", "The icons folder of @tabler/icons.", "dir");
    const QCommandLineOption versionOption("tabler-version", "Its version, for SOURCES.md.",
                                           "version");
    const QCommandLineOption fontOption("font", "The interface font file.", "ttf");
    const QCommandLineOption outOption("out", "The resources folder to write into.", "dir");
    parser.addOptions({tablerOption, versionOption, fontOption, outOption});
    parser.process(application);
    for (const QCommandLineOption& option : {tablerOption, versionOption, fontOption, outOption}) {
        if (!parser.isSet(option)) {
            std::fprintf(stderr, "assetgen: --%s is required\n",
                         qPrintable(option.names().first()));
            return 2;
        }
    }

    if (!loadInterfaceFont(parser.value(fontOption)))
        return 1;

    const QString out = parser.value(outOption);
    const QString iconFolder = out + "/icons";
    const QString imageFolder = out + "/images";
    if (!QDir().mkpath(iconFolder) || !QDir().mkpath(imageFolder)) {
        std::fprintf(stderr, "assetgen: cannot create the folders in %s\n", qPrintable(out));
        return 1;
    }

    std::map<QString, QImage> icons;
    if (!renderAllIcons(parser.value(tablerOption), icons))
        return 1;
    bool ok = writeIcons(icons, iconFolder, parser.value(versionOption));
    ok = writeImages(icons, imageFolder) && ok;
    return ok ? 0 : 1;
}
