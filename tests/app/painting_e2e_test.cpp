// A user's whole session with the real program on the test's X server, driven with real
// pointer and key events: first start, the gallery with the examples, a new artwork, a
// stroke, saving, opening again, exporting and quitting. Each stage leaves a screenshot
// (its path is printed) so that a failure can be seen.

#include "ArtworkFile.h"
#include "appdriver.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const QString kDialogTitle = "Mirovane Projects Path";

// The interface at scale 1 (96 dpi, as on the test's X server) in the first-start window
// of 1300 x 900.
constexpr int kWindowW = 1300;
constexpr int kToolbarHeight = 45 + 30;  // buttons of 0.9 x 50 with 15 above and below
constexpr int kTile = 300;
const QPoint kNewButton(15 + 22, 15 + 22);
const QPoint kHdRow(150, 50 + 2 * 40 + 18);  // third row of the new-artwork panel
const QPoint kOverflowMenu(kWindowW / 2 + 260 - 50 + 25, 5 + 25);
const QPoint kExportOption(kOverflowMenu.x(), kOverflowMenu.y() + 56);

QString dataFolder()
{
    return testenv::homePath() + "/.local/share/Tallowgate/Mirovane";
}

QString projectsFolder()
{
    return testenv::homePath() + "/Art";
}

QStringList galleryFiles()
{
    return QDir(projectsFolder() + "/Gallery").entryList({"*.mrv"}, QDir::Files);
}

void pause(int ms)
{
    QThread::msleep(ms);
}

// The tile's centre in the window when the gallery is scrolled to the top: the gallery
// shows the folder's listing (sorted by name) from the last entry to the first.
QPoint tileCentre(const QString& fileName)
{
    std::vector<std::string> names;
    for (const QString& entry : QDir(projectsFolder() + "/Gallery").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        names.push_back(entry.toStdString());
    std::sort(names.begin(), names.end());
    const auto found = std::find(names.begin(), names.end(), fileName.toStdString());
    const int tile = int(names.end() - found) - 1;
    const int columns = kWindowW / kTile;
    const int left = kWindowW / 2 - columns * kTile / 2;
    const int x = left + (tile % columns) * kTile;
    const int y = kToolbarHeight + 10 + (tile / columns) * kTile;
    return QPoint(x + kTile / 2, y + kTile / 2);
}

std::string zipEntry(const QString& archivePath, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(archivePath.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string content;
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
        char chunk[4096];
        zip_int64_t count = 0;
        while ((count = zip_fread(file, chunk, sizeof chunk)) > 0)
            content.append(chunk, std::size_t(count));
        zip_fclose(file);
    }
    zip_discard(archive);
    return content;
}

// Pixels that differ clearly from black.
int paintedPixels(const ofPixels& pixels)
{
    int count = 0;
    const unsigned char* data = pixels.getData();
    for (std::size_t i = 0; i + 2 < pixels.size(); i += pixels.getNumChannels())
        if (data[i] + data[i + 1] + data[i + 2] > 60)
            ++count;
    return count;
}

double meanDifference(const ofPixels& a, const ofPixels& b)
{
    if (a.size() != b.size() || a.size() == 0)
        return 255.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a.getData()[i]) - int(b.getData()[i]));
    return sum / double(a.size());
}

} // namespace

TEST(PaintingEndToEnd, NewArtworkPaintedSavedOpenedAgainExportedAndStateKept)
{
    AppDriver app;
    const QString dialog = app.waitForWindow(kDialogTitle);
    ASSERT_FALSE(dialog.isEmpty()) << app.standardError().toStdString();
    app.sendKeys(dialog, {"ctrl+a", "BackSpace"});
    xdotool({"type", "--window", dialog, projectsFolder()});
    app.sendKeys(dialog, {"Return"});

    const QString window = app.waitForWindow("");
    ASSERT_FALSE(window.isEmpty());
    // The splash comes and goes; on a first start the help screen then lies over the gallery.
    pause(9000);
    app.screenshot(window, "painting-1-help-over-gallery");
    const QStringList examples = QDir(MIROVANE_SOURCE_DIR "/data/examples").entryList({"*.mrv"}, QDir::Files);
    ASSERT_FALSE(examples.isEmpty());
    EXPECT_EQ(galleryFiles(), examples);

    app.click(window, kWindowW / 2, 450);  // closes the help screen
    pause(1000);
    app.screenshot(window, "painting-2-gallery");

    app.click(window, kNewButton.x(), kNewButton.y());
    pause(1000);
    app.screenshot(window, "painting-3-new-artwork-panel");
    app.click(window, kHdRow.x(), kHdRow.y());
    pause(3000);
    app.drag(window, {{450, 450}, {650, 380}, {850, 560}, {700, 650}});
    pause(1500);
    app.screenshot(window, "painting-4-painted");

    app.sendKeys(window, {"Escape"});
    pause(3000);
    app.screenshot(window, "painting-5-saved-gallery");
    QStringList created = galleryFiles();
    for (const QString& example : examples)
        created.removeAll(example);
    ASSERT_EQ(created.size(), 1) << galleryFiles().join(' ').toStdString();
    const QString artwork = projectsFolder() + "/Gallery/" + created.first();
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}(_\\d+)?\\.mrv$").match(created.first()).hasMatch());

    const QString number = "-?[0-9.e+-]+";
    const QRegularExpression xml(
        "^<\\?xml version='1.0' encoding='UTF-8'\\?>\n"
        "<mirovane_artwork version=\"0\">\n"
        "    <canvas filename=\"canvas.png\" />\n"
        "    <scene thumb=\"scene_thumb.png\" width=\"1280\" height=\"720\" bg_color=\"0, 0, 0, 255\" />\n"
        "    <viewport symmetry_type=\"[A-Z_]+\" ang2=\"" + number + "\" ang3=\"" + number +
        "\" glow_intensity=\"" + number + "\" scalee_counter=\"" + number + "\" scalee_top_line=\"" + number +
        "\" scalee_wave_range=\"0.25\" scalee=\"" + number + "\" min_scalee=\"0.47\" max_scalee=\"1.5\" "
        "is_paused=\"false\" />\n"
        "</mirovane_artwork>\n$");
    const std::string xmlText = zipEntry(artwork, "artwork.xml");
    EXPECT_TRUE(xml.match(QString::fromStdString(xmlText)).hasMatch()) << xmlText;

    const LoadedArtwork saved = loadArtworkFile(artwork.toStdString(), 1 | 4);
    ASSERT_TRUE(saved.ok);
    ASSERT_TRUE(saved.canvas && saved.thumbnail);
    EXPECT_EQ(saved.canvas->getWidth(), 1080);
    EXPECT_EQ(saved.canvas->getHeight(), 1080);
    EXPECT_EQ(saved.canvas->getNumChannels(), 3);
    EXPECT_GT(paintedPixels(*saved.canvas), 2000);
    EXPECT_EQ(saved.thumbnail->getWidth(), 512);
    EXPECT_EQ(saved.thumbnail->getHeight(), 288);

    // Open it again from its tile and export the scene.
    const QPoint tile = tileCentre(created.first());
    app.click(window, tile.x(), tile.y());
    pause(3000);
    app.screenshot(window, "painting-6-opened-again");
    app.click(window, kOverflowMenu.x(), kOverflowMenu.y());
    pause(800);
    app.screenshot(window, "painting-7-overflow-menu");
    app.click(window, kExportOption.x(), kExportOption.y());
    pause(2000);
    app.screenshot(window, "painting-8-exported");
    const QFileInfoList exported = QDir(projectsFolder() + "/Pictures").entryInfoList({"*.png"}, QDir::Files);
    ASSERT_EQ(exported.size(), 1);
    ofPixels exportedPixels;
    ASSERT_TRUE(ofLoadImage(exportedPixels, exported.first().absoluteFilePath().toStdString()));
    EXPECT_EQ(exportedPixels.getWidth(), 1280);
    EXPECT_EQ(exportedPixels.getHeight(), 720);

    // Saving the opened artwork again keeps its paint.
    app.sendKeys(window, {"Escape"});
    pause(3000);
    const LoadedArtwork resaved = loadArtworkFile(artwork.toStdString(), 1);
    ASSERT_TRUE(resaved.ok && resaved.canvas);
    EXPECT_LT(meanDifference(*saved.canvas, *resaved.canvas), 1.0);
    EXPECT_EQ(resaved.info.width, 1280);

    app.sendKeys(window, {"q"});
    ASSERT_EQ(app.waitForExit(60000), 0) << app.standardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "/prefs/preferences.txt"));
    EXPECT_TRUE(testenv::readFile(dataFolder() + "/prefs/preferences.txt").endsWith("1.1.5\n"));
    EXPECT_TRUE(testenv::readFile(dataFolder() + "/Data/settings.xml").startsWith("<gallery_path>"));
    EXPECT_EQ(galleryFiles().size(), examples.size() + 1);
}
