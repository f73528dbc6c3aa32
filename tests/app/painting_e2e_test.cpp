// A user's whole session with the real program on the test's X server, driven with real
// pointer and key events: first start, the gallery with the examples, a new artwork, a
// stroke, saving, opening again, exporting and quitting. Each stage leaves a screenshot
// (its path is printed) so that a failure can be seen.

#include "ArtworkFile.h"
#include "ofImage.h"
#include "appdriver.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const QString kDialogTitle = "Mirovane Projects Path";

// Where the controls are, from the interface scale the program takes from the screen's
// dots per inch (96 dpi is scale 1) in the first-start window of 1300 x 900.
struct Layout
{
    static constexpr int kWindowW = 1300;
    double scale = 1.0;
    int button = 50;      // the button size
    int toolbarHeight = 0;
    double tile = 300.0;  // the gallery's tile pitch

    Layout()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpi = int((screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()) * 0.5);
        scale = dpi / 96.0;
        button = int(50 * scale);
        toolbarHeight = int(0.9 * button + 30);
        tile = 300 * scale;
    }
    QPoint newButton() const { return QPoint(int(15 * scale + 0.45 * button), int(15 + 0.45 * button)); }
    // Row i of the new-artwork panel, on its label.
    QPoint newArtworkRow(int i) const
    {
        return QPoint(int(75 * scale) + 50, int(50 * scale) + i * int(40 * scale) + int(18 * scale));
    }
    QPoint overflowMenu() const
    {
        const int x = kWindowW / 2 + int(260 * scale) - button;
        const int top = int(6 * scale) - 1;
        return QPoint(x + button / 2, top + button / 2);
    }
    // The first option opens right below the menu.
    QPoint exportOption() const { return overflowMenu() + QPoint(0, button + 6); }
    // Tile i (the first tile top left) when the gallery is scrolled to the top.
    QPoint tileCentre(int i) const
    {
        const int columns = int(kWindowW / tile);
        const double left = kWindowW / 2 - columns * tile * 0.5;
        const double x = left + (i % columns) * tile;
        const double y = toolbarHeight + 10 + (i / columns) * tile;
        return QPoint(int(x + tile * 0.48), int(y + tile * 0.48));
    }
};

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

// Waits until the predicate holds; false when it does not within the time.
bool waitUntil(const std::function<bool()>& holds, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!holds()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The window's top-left corner: the gallery's toolbar is grey 30 there, the painting view's
// frame grey 20.
const QPoint kCorner(5, 5);
constexpr int kGalleryGrey = 30;
constexpr int kPaintingGrey = 20;

// Wait until the painting view or the gallery shows alone: a screen that is still fading
// out takes the pointer.
bool waitForThePaintingView(AppDriver& app, const QString& window)
{
    return app.waitForGrey(window, kCorner, kPaintingGrey, 60000, 0);
}

bool waitForTheGallery(AppDriver& app, const QString& window)
{
    return app.waitForGrey(window, kCorner, kGalleryGrey, 60000, 0);
}

// A first start up to the gallery: the projects folder typed into the dialog, the splash
// (on grey 30) coming and going, and the help screen (on black) that then lies over the
// gallery closed. Returns the window; empty when a stage did not come.
QString startUpToTheGallery(AppDriver& app)
{
    const QString dialog = app.waitForWindow(kDialogTitle);
    if (dialog.isEmpty())
        return {};
    app.sendKeys(dialog, {"ctrl+a", "BackSpace"});
    xdotool({"type", "--window", dialog, projectsFolder()});
    app.sendKeys(dialog, {"Return"});
    if (!app.waitForWindowGone(dialog))
        return {};
    const QString window = app.waitForWindow("");
    // The splash, then the help screen shown in full: a click while it fades in is lost.
    if (window.isEmpty() || !app.waitForGrey(window, kCorner, 30) || !app.waitForGrey(window, kCorner, 0, 60000, 0))
        return {};
    app.screenshot(window, "help-over-gallery");
    app.click(window, Layout::kWindowW / 2, 450);  // closes the help screen
    return waitForTheGallery(app, window) ? window : QString();
}

// Nothing of an earlier case of this program in the HOME, so that the next start is a
// first start.
void forgetEarlierStarts()
{
    QDir(dataFolder()).removeRecursively();
    QDir(projectsFolder()).removeRecursively();
}

// The tile of the file: the gallery shows the folder's listing (sorted by name) from the
// last entry to the first.
int tileIndex(const QString& fileName)
{
    std::vector<std::string> names;
    for (const QString& entry : QDir(projectsFolder() + "/Gallery").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        names.push_back(entry.toStdString());
    std::sort(names.begin(), names.end());
    const auto found = std::find(names.begin(), names.end(), fileName.toStdString());
    return int(names.end() - found) - 1;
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

// A drag leaves at least this many painted pixels. How many more follows from how many
// frames saw the drag, fewer on a loaded machine, where one frame takes several steps.
constexpr int kPaintedByADrag = 500;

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

// The file that is in the gallery now and was not before; empty when there is none.
QString newGalleryFile(const QStringList& before)
{
    for (const QString& name : galleryFiles()) {
        if (!before.contains(name))
            return name;
    }
    return {};
}

// Clicks the new-artwork button and, once its panel shows, the row; returns the name of
// the artwork file that the program then makes at once, empty when none comes.
QString newArtwork(AppDriver& app, const QString& window, const Layout& layout, int row)
{
    const QStringList before = galleryFiles();
    app.click(window, layout.newButton().x(), layout.newButton().y());
    const QPoint rowPoint = layout.newArtworkRow(row);
    if (!app.waitForGrey(window, QPoint(int(225 * layout.scale), rowPoint.y()), 60, 60000, 0))  // the panel's row, shown in full
        return {};
    app.screenshot(window, "painting-3-new-artwork-panel");
    app.click(window, rowPoint.x(), rowPoint.y());
    QString created;
    waitUntil([&] { return !(created = newGalleryFile(before)).isEmpty(); });
    return created;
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
    const Layout layout;
    forgetEarlierStarts();
    AppDriver app;
    const QString window = startUpToTheGallery(app);
    ASSERT_FALSE(window.isEmpty()) << app.standardError().toStdString();
    const QStringList examples = QDir(MIROVANE_SOURCE_DIR "/data/examples").entryList({"*.mrv"}, QDir::Files);
    ASSERT_FALSE(examples.isEmpty());
    EXPECT_EQ(galleryFiles(), examples);
    app.screenshot(window, "painting-2-gallery");

    // A new "HD" artwork: its file is made at once, empty, and the painting view shows.
    const QString created = newArtwork(app, window, layout, 2);
    ASSERT_FALSE(created.isEmpty()) << galleryFiles().join(' ').toStdString();
    const QString artwork = projectsFolder() + "/Gallery/" + created;
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}(_\\d+)?\\.mrv$").match(created).hasMatch());
    ASSERT_TRUE(waitForThePaintingView(app, window));
    app.drag(window, {{450, 450}, {650, 380}, {850, 560}, {700, 650}});
    app.screenshot(window, "painting-4-painted");

    // Esc saves the painting and shows the gallery again.
    app.sendKeys(window, {"Escape"});
    ASSERT_TRUE(waitForTheGallery(app, window));
    ASSERT_TRUE(waitUntil([&] { return loadArtworkFile(artwork.toStdString(), 1 | 4).ok; }))
        << "the painting was not saved";
    app.screenshot(window, "painting-5-saved-gallery");
    EXPECT_EQ(galleryFiles().size(), examples.size() + 1);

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
    EXPECT_GT(paintedPixels(*saved.canvas), kPaintedByADrag);
    EXPECT_EQ(saved.thumbnail->getWidth(), 512);
    EXPECT_EQ(saved.thumbnail->getHeight(), 288);

    // Open it again from its tile and export the scene.
    const QPoint tile = layout.tileCentre(tileIndex(created));
    app.click(window, tile.x(), tile.y());
    ASSERT_TRUE(waitForThePaintingView(app, window));
    app.screenshot(window, "painting-6-opened-again");
    // The menu is open when the option's round button, beside its icon, shows lighter than
    // the frame's grey 20 under it.
    const QPoint exportOption = layout.exportOption();
    app.click(window, layout.overflowMenu().x(), layout.overflowMenu().y());
    const bool menuOpen = app.waitForPixel(window, exportOption - QPoint(int(20 * layout.scale), 0),
                                           [](const QColor& colour) { return colour.red() >= kPaintingGrey + 5; });
    ASSERT_TRUE(menuOpen);
    app.screenshot(window, "painting-7-overflow-menu");
    app.click(window, exportOption.x(), exportOption.y());
    const QDir pictures(projectsFolder() + "/Pictures");
    ofPixels exportedPixels;
    ASSERT_TRUE(waitUntil([&] {
        const QFileInfoList exported = pictures.entryInfoList({"*.png"}, QDir::Files);
        return exported.size() == 1 && ofLoadImage(exportedPixels, exported.first().absoluteFilePath().toStdString());
    })) << pictures.entryList().join(' ').toStdString();
    app.screenshot(window, "painting-8-exported");
    EXPECT_EQ(pictures.entryList({"*.png"}, QDir::Files).size(), 1);
    EXPECT_EQ(exportedPixels.getWidth(), 1280);
    EXPECT_EQ(exportedPixels.getHeight(), 720);

    // Saving the opened artwork again keeps its paint.
    app.sendKeys(window, {"Escape"});
    ASSERT_TRUE(waitForTheGallery(app, window));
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

TEST(PaintingEndToEnd, AQuitAfterAFailedSaveKeepsThePaintingUntilTheUserHasActed)
{
    const Layout layout;
    forgetEarlierStarts();
    AppDriver app;
    const QString window = startUpToTheGallery(app);
    ASSERT_FALSE(window.isEmpty()) << app.standardError().toStdString();

    // A new "HD" artwork: its file is made at once, empty.
    const QString created = newArtwork(app, window, layout, 2);
    ASSERT_FALSE(created.isEmpty());
    const QString artwork = projectsFolder() + "/Gallery/" + created;
    ASSERT_TRUE(waitForThePaintingView(app, window));
    app.drag(window, {{450, 450}, {650, 380}, {850, 560}, {700, 650}});

    // Something that is no file takes the artwork's place: the save at quit fails, and
    // the quit is held with the message shown.
    ASSERT_TRUE(QFile::remove(artwork));
    ASSERT_TRUE(QDir().mkpath(artwork));
    // Keys are handled in order: once the window has gone full screen on the 'f' after
    // the 'q', the program has handled the quit and is still there.
    app.sendKeys(window, {"q", "f"});
    EXPECT_TRUE(waitUntil([&] { return app.windowGeometry(window).size() == QSize(1920, 1080); }))
        << "the painting was dropped without a word";
    ASSERT_TRUE(app.isRunning());

    // The user clears the way and quits again: the painting is saved.
    ASSERT_TRUE(QDir().rmdir(artwork));
    app.sendKeys(window, {"q"});
    ASSERT_EQ(app.waitForExit(60000), 0) << app.standardError().toStdString();
    const LoadedArtwork saved = loadArtworkFile(artwork.toStdString(), ARTWORK_CANVAS);
    ASSERT_TRUE(saved.ok);
    EXPECT_GT(paintedPixels(*saved.canvas), kPaintedByADrag);
}
