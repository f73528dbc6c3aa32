// The gallery on real artwork files in the test's temporary home, with a real OpenGL
// context (a hidden window on the test's X server) for the tiles' textures and drawing.
//
// At scale 1 a tile takes 300 pixels (288 drawn), the toolbar is 75 pixels high, and a
// 1000 x 700 gallery holds three columns starting at x 50.

#include "ArtworkFile.h"
#include "GUIStyle.h"
#include "WidgetGallery.h"
#include "guitest.h"
#include "testenv.h"

#include "ofAppGLFWWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofFileUtils.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"
#include "gltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace guitest;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr float kToolbarHeight = 75.0f;

const ofColor kRed(255, 0, 0);

// An artwork whose scene (and so its thumbnail) is one colour; the folder is made.
void writeArtwork(const std::string& path, int width, int height, const ofColor& color = kRed)
{
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    ofPixels scene;
    scene.allocate(std::size_t(width), std::size_t(height), OF_IMAGE_COLOR);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scene.setColor(std::size_t(x), std::size_t(y), color);
    ofPixels canvas;
    canvas.allocate(8, 8, OF_IMAGE_COLOR);
    ASSERT_TRUE(saveArtworkFile(scene, canvas, ArtworkInfo(), path));
}

std::string home() { return testenv::homePath().toStdString(); }

// The files are read on other threads: runs the gallery's updates until every file is
// read and the tiles in view show their thumbnails.
void waitUntilRead(WidgetGallery& gallery)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((gallery.isReading() || !gallery.showsEveryThumbnailInView()) && std::chrono::steady_clock::now() < deadline) {
        gallery.update();
        std::this_thread::yield();
    }
    ASSERT_FALSE(gallery.isReading());
    ASSERT_TRUE(gallery.showsEveryThumbnailInView());
}

class Gallery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window's size is the gallery's, as in the program.
        mWindow = ofCreateWindow(gltest::hiddenWindowSettings(kWidth, kHeight));
        ASSERT_TRUE(mFont.load(std::string(MIROVANE_SOURCE_DIR) + "/data/fonts/Questrial-Regular.ttf", 14));
        GUIStyle::Instance().mScale = 1.0f;
        GUIStyle::Instance().recompute();
        ofSetDataPathRoot(home() + "/data");
        QDir().mkpath(QString::fromStdString(mFolder));
    }

    std::string fileInFolder(const std::string& name) const { return mFolder + "/" + name; }
    // n artworks "00.mrv" ... : tile i shows the file listed n - 1 - i.
    void writeArtworks(int count)
    {
        for (int i = 0; i < count; ++i)
            writeArtwork(fileInFolder(fileName(i)), 32, 18);
    }
    static std::string fileName(int index) { return (index < 10 ? "0" : "") + std::to_string(index) + ".mrv"; }

    // A new gallery on the folder, alone in a new manager.
    WidgetGallery& makeGallery(int width = kWidth, int height = kHeight, bool withReactions = true)
    {
        mGallery.reset();
        mManager = std::make_unique<GUIManager>();
        mGallery = std::make_shared<WidgetGallery>(mManager.get(), &mFont, mFolder);
        mManager->addLayer(mGallery);
        mGallery->setSize(width, height);
        waitUntilRead(*mGallery);
        if (!withReactions)
            return *mGallery;
        mGallery->setOnOpen([this](std::string path) { mOpened.push_back(path); });
        mGallery->setOnDuplicate([this](std::string path) { mDuplicated.push_back(path); });
        mGallery->setOnDeleted([this](std::string path) {
            EXPECT_FALSE(ofFile(path).exists());  // already removed
            mDeleted.push_back(path);
        });
        mGallery->setOnTrashFailed([this](std::string path) { mTrashFailed.push_back(path); });
        return *mGallery;
    }
    // The folder of this test alone, for the cases that change it between reloads.
    void useOwnFolder() { mFolder = mOwnFolder.path().toStdString() + "/Gallery"; }
    void reloadAndWait()
    {
        mGallery->reload();
        waitUntilRead(*mGallery);
    }
    // The colour in the middle of a tile as the gallery draws it now.
    ofColor tileCentreColor(std::size_t index)
    {
        const ofPixels pixels = gltest::render([&] { mManager->draw(); }, kWidth, kHeight);
        const ofVec2f centre = windowPoint(mGallery->getTile(index)->getRect());
        return pixels.getColor(std::size_t(centre.x), std::size_t(centre.y));
    }

    // The window point at the centre of a rectangle in content coordinates.
    ofVec2f windowPoint(const ofRectangle& contentRect) const
    {
        const ofPoint centre = contentRect.getCenter();
        return ofVec2f(centre.x, centre.y + kToolbarHeight + mGallery->getScrollY());
    }
    void tap(const ofVec2f& at)
    {
        for (PointerEvent event : {press(at.x, at.y), release(at.x, at.y)})
            mManager->onPointerEvent(event);
    }
    void wheel(float scrollY)
    {
        PointerEvent event = pointerEvent(PointerEventType::Scroll, 500, 400);
        event.scrollY = scrollY;
        mManager->onPointerEvent(event);
    }
    // Lets the scroll spring come to rest at its target.
    void settle()
    {
        for (int i = 0; i < 200; ++i)
            mGallery->update();
    }

    // Destroyed in reverse order: the gallery first, the window with its context last.
    std::shared_ptr<ofAppGLFWWindow> mWindow;
    ofTrueTypeFont mFont;
    std::unique_ptr<GUIManager> mManager;
    std::shared_ptr<WidgetGallery> mGallery;
    std::string mFolder = home() + "/Projects/Gallery";
    std::vector<std::string> mOpened, mDuplicated, mDeleted, mTrashFailed;
    QTemporaryDir mOwnFolder;
};

} // namespace

TEST_F(Gallery, ListsArtworksLastNameFirstAndSkipsOtherEntries)
{
    writeArtwork(fileInFolder("a.mrv"), 40, 30);
    writeArtwork(fileInFolder("b.mrv"), 2000, 1500);
    writeArtwork(fileInFolder("c.mrv"), 30, 40);
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(fileInFolder("notes.txt")), "not an artwork"));
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(fileInFolder("d.mrv")), "PK broken"));
    QDir().mkpath(QString::fromStdString(fileInFolder("e.mrv")));

    WidgetGallery& gallery = makeGallery();
    ASSERT_EQ(gallery.getTileCount(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"c.mrv", "30 x 40 px"}, {"b.mrv", "2000 x 1500 px"}, {"a.mrv", "40 x 30 px"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gallery.getTile(i)->mName, "GalleryTile_" + fileInFolder(expected[i].first));
        EXPECT_EQ(gallery.getTile(i)->getLabel().getText(), expected[i].second);
    }
}

TEST_F(Gallery, AnEmptyOrMissingFolderReceivesTheExamples)
{
    writeArtwork(home() + "/data/examples/one.mrv", 40, 30);
    writeArtwork(home() + "/data/examples/two.mrv", 40, 30);

    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        mFolder = home() + (missing ? "/missing/Gallery" : "/empty/Gallery");
        if (!missing)
            QDir().mkpath(QString::fromStdString(mFolder));
        WidgetGallery& gallery = makeGallery();
        EXPECT_EQ(gallery.getTileCount(), 2u);
        EXPECT_TRUE(ofFile(fileInFolder("one.mrv")).exists());
        EXPECT_TRUE(ofFile(fileInFolder("two.mrv")).exists());
    }
}

TEST_F(Gallery, TilesFillCentredColumnsBelowTheToolbar)
{
    writeArtworks(5);
    struct Case
    {
        int width;
        float left;
        int columns;  // 0: narrower than a tile, one tile per row at the middle
    };
    for (const Case& c : {Case{1300, 50, 4}, Case{1000, 50, 3}, Case{301, 0, 1}, Case{299, 149, 0}}) {
        SCOPED_TRACE(c.width);
        WidgetGallery& gallery = makeGallery(c.width, kHeight);
        const int perRow = c.columns > 0 ? c.columns : 1;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const ofRectangle rect = gallery.getTile(std::size_t(i))->getRect();
            EXPECT_FLOAT_EQ(rect.x, c.left + float(c.columns > 0 ? i % perRow : 0) * 300);
            EXPECT_FLOAT_EQ(rect.y, 10 + float(i / perRow) * 300);
            EXPECT_FLOAT_EQ(rect.width, 288);
            EXPECT_FLOAT_EQ(rect.height, 288);
        }
        EXPECT_FLOAT_EQ(gallery.getContentHeight(), 10 + float(4 / perRow) * 300 + 288);

        const WidgetGalleryToolbar& toolbar = *gallery.getToolbar();
        EXPECT_EQ(toolbar.getRect(), ofRectangle(0, 0, float(c.width), kToolbarHeight));
        EXPECT_EQ(toolbar.mNewButton->getRect().x, 15);
        EXPECT_EQ(toolbar.mExitButton->getRect().x, float(c.width) - 45 - 15);
    }
}

TEST_F(Gallery, TheTitleIsCentredInTheBar)
{
    WidgetGallery& gallery = makeGallery(0, 0);  // as built, before the window's size
    const std::shared_ptr<TextWidget> title = gallery.getToolbar()->mTitle;
    title->setFont(&mFont);
    title->setText("My Gallery");
    title->fitToText();
    gallery.setSize(kWidth, kHeight);
    EXPECT_NEAR(title->getRect().getCenter().x, kWidth / 2, 1.0);
    EXPECT_NEAR(title->getRect().getCenter().y, gallery.getToolbar()->mNewButton->getRect().getCenter().y, 1.0);
}

TEST_F(Gallery, WheelStepsAreClampedBetweenTopAndLastRow)
{
    // Seven tiles make three rows, 898 pixels of content: the last row is reached at
    // 700 - 75 - 20 - 898 = -293. Two tiles fit: the target stays at the top.
    struct Case
    {
        int tiles;
        float scrollY;
        float target;
    };
    for (const Case& c : {Case{7, -2, -100}, Case{7, -10, -293}, Case{7, 3, 0}, Case{2, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles, wheel " << c.scrollY);
        QDir(QString::fromStdString(mFolder)).removeRecursively();
        writeArtworks(c.tiles);
        makeGallery();
        wheel(c.scrollY);
        EXPECT_FLOAT_EQ(mGallery->getScrollTargetY(), c.target);
        settle();
        EXPECT_NEAR(mGallery->getScrollY(), c.target, 0.5);
    }
}

TEST_F(Gallery, ADragIsFollowedFreelyAndSpringsBackAfterTheRelease)
{
    writeArtworks(7);
    WidgetGallery& gallery = makeGallery();
    for (PointerEvent event : {press(500, 400), move(500, 350), move(500, 600)})
        mManager->onPointerEvent(event);
    EXPECT_FLOAT_EQ(gallery.getScrollTargetY(), 200);  // beyond the top, unclamped
    settle();
    EXPECT_NEAR(gallery.getScrollY(), 200, 0.5);

    PointerEvent up = release(500, 600);
    mManager->onPointerEvent(up);
    EXPECT_TRUE(up.consumed);  // a drag that moved taps nothing
    EXPECT_FLOAT_EQ(gallery.getScrollTargetY(), 0);
    gallery.update();
    EXPECT_LT(gallery.getScrollY(), 200);
    EXPECT_GT(gallery.getScrollY(), 0);
    settle();
    EXPECT_NEAR(gallery.getScrollY(), 0, 0.5);

    // The far end, from the top: 1000 pixels up ends at the last row.
    for (PointerEvent event : {press(500, 650), move(500, 0), release(500, -350)})
        mManager->onPointerEvent(event);
    EXPECT_FLOAT_EQ(gallery.getScrollTargetY(), -293);
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(Gallery, TapsOnTilesAndTheirButtons)
{
    writeArtworks(3);
    WidgetGallery& gallery = makeGallery();
    const auto tile = gallery.getTile(1);  // "01.mrv"
    const ofVec2f centre = windowPoint(tile->getRect());
    const std::string path = fileInFolder("01.mrv");

    tap(centre);
    EXPECT_EQ(mOpened, std::vector<std::string>{path});

    // Any move between press and release is a drag, even one pixel and back.
    mOpened.clear();
    for (PointerEvent event : {press(centre.x, centre.y), move(centre.x, centre.y + 1), release(centre.x, centre.y)})
        mManager->onPointerEvent(event);
    EXPECT_TRUE(mOpened.empty());

    // The buttons react while still invisible, and do not open the artwork.
    ASSERT_EQ(tile->mDuplicateButton->getAlpha(), 0.0);
    tap(windowPoint(tile->mDuplicateButton->getRect()));
    EXPECT_EQ(mDuplicated, std::vector<std::string>{path});
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(Gallery, TapsWithoutReactionsDoNothing)
{
    writeArtworks(1);
    WidgetGallery& gallery = makeGallery(kWidth, kHeight, false);
    const auto tile = gallery.getTile(0);
    tap(windowPoint(tile->mDuplicateButton->getRect()));
    tap(windowPoint(tile->getRect()));
    EXPECT_TRUE(gallery.isVisible());
    EXPECT_EQ(gallery.getTileCount(), 1u);
}

TEST_F(Gallery, DeleteRemovesTheFileTellsTheApplicationAndListsAgain)
{
    writeArtworks(7);
    WidgetGallery& gallery = makeGallery();
    wheel(-1);
    ASSERT_EQ(gallery.getScrollTargetY(), -50);

    tap(windowPoint(gallery.getTile(0)->mDeleteButton->getRect()));
    EXPECT_FALSE(ofFile(fileInFolder("06.mrv")).exists());
    EXPECT_EQ(mDeleted, std::vector<std::string>{fileInFolder("06.mrv")});
    ASSERT_EQ(gallery.getTileCount(), 6u);
    EXPECT_EQ(gallery.getTile(0)->mName, "GalleryTile_" + fileInFolder("05.mrv"));
    EXPECT_EQ(gallery.getScrollTargetY(), -50);  // a reload keeps the scroll
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(Gallery, DeleteSurvivesOtherFilesVanishingMeanwhile)
{
    // The delete button of the last tile runs first in the walk; after the reload only one
    // tile is left, so the walk's next indices lie beyond the new list.
    writeArtworks(5);
    WidgetGallery& gallery = makeGallery();
    const ofVec2f deleteButton = windowPoint(gallery.getTile(4)->mDeleteButton->getRect());
    for (int i : {1, 2, 3})
        ofFile::removeFile(fileInFolder(fileName(i)), false);

    tap(deleteButton);
    EXPECT_FALSE(ofFile(fileInFolder("00.mrv")).exists());
    ASSERT_EQ(gallery.getTileCount(), 1u);
    EXPECT_EQ(gallery.getTile(0)->mName, "GalleryTile_" + fileInFolder("04.mrv"));
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(Gallery, TheToolbarShieldsTilesScrolledBeneathIt)
{
    writeArtworks(7);
    WidgetGallery& gallery = makeGallery();
    wheel(-2);  // 100 pixels down: the first row's delete buttons lie under the bar
    settle();
    const auto tile = gallery.getTile(0);
    const ofVec2f deleteButton = windowPoint(tile->mDeleteButton->getRect());
    ASSERT_LT(deleteButton.y, kToolbarHeight);
    ASSERT_GT(deleteButton.y, 0);

    tap(deleteButton);
    tap(ofVec2f(deleteButton.x - 100, kToolbarHeight - 1));
    EXPECT_TRUE(ofFile(fileInFolder("06.mrv")).exists());
    EXPECT_TRUE(mDeleted.empty());
    EXPECT_TRUE(mOpened.empty());

    tap(ofVec2f(deleteButton.x - 100, kToolbarHeight + 1));  // just below the bar
    EXPECT_EQ(mOpened, std::vector<std::string>{fileInFolder("06.mrv")});
}

TEST_F(Gallery, LabelAndButtonsFadeInAndOutOverSixUpdates)
{
    writeArtworks(1);
    WidgetGallery& gallery = makeGallery();
    const auto tile = gallery.getTile(0);
    const auto visibility = [&] { return tile->mDeleteButton->getAlpha(); };
    const auto stepAndCheck = [&](double afterThree, double afterSix) {
        for (int i = 0; i < 3; ++i)
            gallery.update();
        EXPECT_NEAR(visibility(), afterThree, 0.01);
        for (int i = 0; i < 3; ++i)
            gallery.update();
        EXPECT_NEAR(visibility(), afterSix, 0.01);
        EXPECT_EQ(tile->mDuplicateButton->getAlpha(), visibility());
        EXPECT_EQ(tile->getLabel().getAlpha(), visibility());
    };

    gallery.update();
    EXPECT_EQ(visibility(), 0.0);
    const ofVec2f centre = windowPoint(tile->getRect());
    PointerEvent over = move(centre.x, centre.y);
    mManager->onPointerEvent(over);
    stepAndCheck(0.5, 1.0);
    PointerEvent away = move(centre.x + 400, centre.y);
    mManager->onPointerEvent(away);
    stepAndCheck(0.5, 0.0);
}

TEST_F(Gallery, DrawsTilesUnderAnOpaqueToolbar)
{
    // The whole window, and a part of it (whose background is drawn otherwise).
    writeArtworks(7);
    for (int width : {kWidth, kWidth - 100}) {
        SCOPED_TRACE(width);
        WidgetGallery& gallery = makeGallery(width, kHeight);
        wheel(-2);
        settle();
        gallery.setAlpha(0.5);  // the bar and the background stay opaque

        const ofPixels pixels = gltest::render([&] { mManager->draw(); }, kWidth, kHeight);
        const auto colorAt = [&](float x, float y) { return pixels.getColor(std::size_t(x), std::size_t(y)); };
        const ofColor grey(30, 30, 30);
        const ofRectangle first = gallery.getTile(0)->getRect();
        EXPECT_EQ(colorAt(first.getCenter().x, 40), grey);    // tile beneath the bar
        EXPECT_EQ(colorAt(first.getRight() + 6, 300), grey);  // between two tiles
        const ofVec2f centre = windowPoint(first);
        const ofColor thumbnail = colorAt(centre.x, centre.y);  // red, faded with the gallery
        EXPECT_GT(thumbnail.r, 100);
        EXPECT_LT(thumbnail.r, 160);
        EXPECT_LT(thumbnail.g, 20);
        EXPECT_EQ(colorAt(kWidth - 1, kHeight - 1), width == kWidth ? grey : ofColor(0, 0, 0));
    }
}

TEST_F(Gallery, ShowsExactlyWhatItsTilesDrawOverTheGrey)
{
    // The gallery spares the renderer the tiles' black squares where it can; the picture
    // must stay that of every tile drawn whole over the grey background, edges included.
    // At this scale the tiles' edges lie between pixels, the scroll spring stops between
    // them too, and the buffer is multisampled like the window.
    GUIStyle::Instance().mScale = 0.9f;
    GUIStyle::Instance().recompute();
    writeArtworks(20);
    WidgetGallery& gallery = makeGallery();
    const auto tilesOverGrey = [&] {
        ofClear(ofColor(30.0f, 255.0f));
        ofPushMatrix();
        ofTranslate(0.0f, gallery.getScrollY() + gallery.getToolbar()->getRect().height, 0.0f);
        for (std::size_t i = 0; i < gallery.getTileCount(); ++i)
            gallery.getTile(i)->draw();
        ofPopMatrix();
        gallery.getToolbar()->draw();
    };
    constexpr int kSamples = 4;
    const ofRectangle hovered = gallery.getTile(4)->getRect();
    PointerEvent over = move(hovered.getCenter().x, 400.0f);
    mManager->onPointerEvent(over);

    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        wheel(-1);
        for (int i = 0; i < 3; ++i)
            gallery.update();
        ASSERT_NE(gallery.getScrollY(), std::round(gallery.getScrollY()));
        const ofPixels shown = gltest::render([&] { mManager->draw(); }, kWidth, kHeight, GL_RGBA, kSamples);
        EXPECT_TRUE(shown == gltest::render(tilesOverGrey, kWidth, kHeight, GL_RGBA, kSamples));
    }
}

TEST_F(Gallery, AReloadShowsWhatAFreshBuildShows)
{
    // Enough files for many rows, some of them no artworks, so that the reading runs on
    // several threads at once and only the rows near the view get thumbnails.
    useOwnFolder();
    for (int i = 0; i < 30; ++i)
        writeArtwork(fileInFolder(fileName(i)), 32 + i, 18, ofColor(8 * i, 255 - 8 * i, 100));
    for (const char* other : {"05a.txt", "12a.mrv", "20a.mrv"})
        ASSERT_TRUE(testenv::writeFile(QString::fromStdString(fileInFolder(other)), "PK not an artwork"));
    QDir().mkpath(QString::fromStdString(fileInFolder("25a.mrv")));
    makeGallery();
    ASSERT_EQ(mGallery->getTileCount(), 30u);

    // Between the reloads: a new file, a changed one, a vanished one, a broken one.
    writeArtwork(fileInFolder("40.mrv"), 64, 64, ofColor(0, 0, 255));
    writeArtwork(fileInFolder(fileName(28)), 20, 40, ofColor(0, 255, 0));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fileInFolder(fileName(27)))));
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(fileInFolder(fileName(26))), "PK broken now"));
    reloadAndWait();
    const ofPixels reloaded = gltest::render([&] { mManager->draw(); }, kWidth, kHeight);

    GUIManager freshManager;
    const auto fresh = std::make_shared<WidgetGallery>(&freshManager, &mFont, mFolder);
    freshManager.addLayer(fresh);
    fresh->setSize(kWidth, kHeight);
    waitUntilRead(*fresh);
    ASSERT_EQ(mGallery->getTileCount(), 29u);
    ASSERT_EQ(fresh->getTileCount(), 29u);
    for (std::size_t i = 0; i < fresh->getTileCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mGallery->getTile(i)->mName, fresh->getTile(i)->mName);
        EXPECT_EQ(mGallery->getTile(i)->getLabel().getText(), fresh->getTile(i)->getLabel().getText());
        EXPECT_EQ(mGallery->getTile(i)->getRect(), fresh->getTile(i)->getRect());
        EXPECT_EQ(mGallery->getTile(i)->hasImageTexture(), fresh->getTile(i)->hasImageTexture());
    }
    EXPECT_EQ(mGallery->getTile(0)->mName, "GalleryTile_" + fileInFolder("40.mrv"));
    EXPECT_EQ(mGallery->getTile(1)->getLabel().getText(), "61 x 18 px");   // 29.mrv
    EXPECT_EQ(mGallery->getTile(2)->getLabel().getText(), "20 x 40 px");   // 28.mrv, changed
    EXPECT_EQ(mGallery->getTile(3)->getLabel().getText(), "57 x 18 px");   // 25.mrv: 27 gone, 26 broken
    EXPECT_TRUE(reloaded == gltest::render([&] { freshManager.draw(); }, kWidth, kHeight));
}

TEST_F(Gallery, AFileChangedBetweenReloadsShowsItsNewThumbnail)
{
    // The same size (so most likely the same file size) or another; each save writes a
    // new file in the old one's place, as the program's own save does.
    struct Case
    {
        int width, height;
        ofColor color;
        const char* label;
    };
    useOwnFolder();
    writeArtwork(fileInFolder("00.mrv"), 32, 18, kRed);
    makeGallery();
    ASSERT_EQ(tileCentreColor(0), kRed);
    for (const Case& c : {Case{32, 18, ofColor(0, 0, 255), "32 x 18 px"}, Case{18, 32, ofColor(0, 255, 0), "18 x 32 px"}}) {
        SCOPED_TRACE(c.label);
        writeArtwork(fileInFolder("00.mrv"), c.width, c.height, c.color);
        reloadAndWait();
        ASSERT_EQ(mGallery->getTileCount(), 1u);
        EXPECT_EQ(mGallery->getTile(0)->getLabel().getText(), c.label);
        EXPECT_EQ(tileCentreColor(0), c.color);
    }
}

TEST_F(Gallery, AFileThatVanishedOrBrokeBetweenReloadsDropsOut)
{
    useOwnFolder();
    writeArtworks(3);
    makeGallery();
    ASSERT_EQ(mGallery->getTileCount(), 3u);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(fileInFolder("02.mrv"))));
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(fileInFolder("00.mrv")), "PK broken"));
    reloadAndWait();
    ASSERT_EQ(mGallery->getTileCount(), 1u);
    EXPECT_EQ(mGallery->getTile(0)->mName, "GalleryTile_" + fileInFolder("01.mrv"));
}

TEST_F(Gallery, OnlyTilesNearTheViewHoldTheirThumbnails)
{
    // Forty tiles in three columns make fourteen rows; two and a bit are in view.
    useOwnFolder();
    writeArtworks(40);
    WidgetGallery& gallery = makeGallery();
    const auto withThumbnail = [&] {
        std::vector<std::size_t> tiles;
        for (std::size_t i = 0; i < gallery.getTileCount(); ++i)
            if (gallery.getTile(i)->hasImageTexture())
                tiles.push_back(i);
        return tiles;
    };
    std::vector<std::size_t> shown = withThumbnail();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0u);
    EXPECT_LT(shown.back(), 15u);  // the view's rows and a row below

    wheel(-100);  // to the last row
    settle();
    waitUntilRead(gallery);
    shown = withThumbnail();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 39u);
    EXPECT_GT(shown.front(), 15u);  // the top rows let theirs go
    EXPECT_EQ(tileCentreColor(39), kRed);
}

TEST_F(Gallery, DeleteMovesTheFileToTheTrash)
{
    useOwnFolder();
    writeArtwork(fileInFolder("to-the-trash.mrv"), 32, 18);
    writeArtwork(fileInFolder("kept.mrv"), 32, 18);
    const QByteArray bytes = testenv::readFile(QString::fromStdString(fileInFolder("to-the-trash.mrv")));
    WidgetGallery& gallery = makeGallery();
    ASSERT_EQ(gallery.getTile(0)->mName, "GalleryTile_" + fileInFolder("to-the-trash.mrv"));

    tap(windowPoint(gallery.getTile(0)->mDeleteButton->getRect()));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fileInFolder("to-the-trash.mrv"))));
    const QString trash = testenv::homePath() + "/.local/share/Trash";
    EXPECT_EQ(testenv::readFile(trash + "/files/to-the-trash.mrv"), bytes);
    EXPECT_TRUE(testenv::readFile(trash + "/info/to-the-trash.mrv.trashinfo").contains("to-the-trash.mrv"));
    EXPECT_EQ(mDeleted, std::vector<std::string>{fileInFolder("to-the-trash.mrv")});
    ASSERT_EQ(gallery.getTileCount(), 1u);
    EXPECT_EQ(gallery.getTile(0)->mName, "GalleryTile_" + fileInFolder("kept.mrv"));
}

namespace {

// A data folder whose trash cannot be made (a file stands where its folder belongs), and
// a working folder of its own, for as long as the object lives.
class BrokenTrash
{
public:
    BrokenTrash() : mDataHome(std::getenv("XDG_DATA_HOME")), mWorking(QDir::currentPath())
    {
        testenv::writeFile(mDir.path() + "/data/Trash", "not a folder");
        QDir().mkpath(mDir.path() + "/work");
        setenv("XDG_DATA_HOME", (mDir.path() + "/data").toLocal8Bit().constData(), 1);
        QDir::setCurrent(mDir.path() + "/work");
    }
    ~BrokenTrash()
    {
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        QDir::setCurrent(mWorking);
    }
    QString workingFolder() const { return mDir.path() + "/work"; }

private:
    QTemporaryDir mDir;
    std::string mDataHome;
    QString mWorking;
};

} // namespace

TEST_F(Gallery, AFileTheTrashCannotTakeStaysWhereItIs)
{
    useOwnFolder();
    writeArtwork(fileInFolder("00.mrv"), 32, 18);
    const QByteArray bytes = testenv::readFile(QString::fromStdString(fileInFolder("00.mrv")));
    WidgetGallery& gallery = makeGallery();
    const BrokenTrash brokenTrash;

    tap(windowPoint(gallery.getTile(0)->mDeleteButton->getRect()));
    EXPECT_EQ(testenv::readFile(QString::fromStdString(fileInFolder("00.mrv"))), bytes);
    EXPECT_EQ(mTrashFailed, std::vector<std::string>{fileInFolder("00.mrv")});
    EXPECT_TRUE(mDeleted.empty());
    EXPECT_EQ(gallery.getTileCount(), 1u);
    // Nothing left behind where the program runs.
    EXPECT_TRUE(QDir(brokenTrash.workingFolder()).isEmpty()) << QDir(brokenTrash.workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(" ").toStdString();
}

TEST_F(Gallery, AResizeKeepsTheScrollWithinTheRows)
{
    // Scrolled to the last of three rows (898 pixels of content), then made larger.
    struct Case
    {
        int width, height;
        float target;
    };
    useOwnFolder();
    writeArtworks(7);
    for (const Case& c : {Case{kWidth, 900, -93}, Case{kWidth, 1200, 0}, Case{1300, kHeight, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        WidgetGallery& gallery = makeGallery();
        wheel(-10);
        settle();
        ASSERT_NEAR(gallery.getScrollY(), -293, 0.5);
        gallery.setSize(c.width, c.height);
        EXPECT_FLOAT_EQ(gallery.getScrollTargetY(), c.target);
        settle();
        EXPECT_NEAR(gallery.getScrollY(), c.target, 0.5);
    }
}

namespace {

// Runs the main loop for a third of a second after a tap on the gallery's first tile, so
// that the fade started by the tap runs through the manager's animations.
class TapInLoopApp : public ofBaseApp
{
public:
    TapInLoopApp(ofTrueTypeFont* font, std::string folder, bool reshowOnOpen)
        : mFont(font), mFolder(std::move(folder)), mReshowOnOpen(reshowOnOpen) {}

    void setup() override
    {
        gallery = std::make_shared<WidgetGallery>(&mManager, mFont, mFolder);
        mManager.addLayer(gallery);
        gallery->setSize(kWidth, kHeight);
        waitUntilRead(*gallery);
        gallery->setOnOpen([this](std::string path) {
            opened = path;
            if (mReshowOnOpen)
                gallery->show();  // as a failed open brings the gallery back
        });
        const ofPoint centre = gallery->getTile(0)->getRect().getCenter();
        for (PointerEvent event : {press(centre.x, centre.y + kToolbarHeight), release(centre.x, centre.y + kToolbarHeight)})
            mManager.onPointerEvent(event);
        mStart = ofGetElapsedTimef();
    }
    void update() override
    {
        mManager.update();
        mManager.updateAnimations();
        if (ofGetElapsedTimef() - mStart > 0.35f)
            ofExit();
    }
    void draw() override { mManager.draw(); }

    std::shared_ptr<WidgetGallery> gallery;
    std::string opened;

private:
    ofTrueTypeFont* mFont;
    std::string mFolder;
    bool mReshowOnOpen;
    GUIManager mManager;
    float mStart = 0.0f;
};

} // namespace

TEST(GalleryInLoop, ATapHidesTheGalleryBeforeTheApplicationOpensTheFile)
{
    const std::string folder = home() + "/Gallery";
    writeArtwork(folder + "/00.mrv", 32, 18);
    for (bool reshow : {false, true}) {
        SCOPED_TRACE(reshow);
        ofCreateWindow(gltest::hiddenWindowSettings());
        const auto app = std::make_shared<TapInLoopApp>(nullptr, folder, reshow);
        ofRunApp(app);
        EXPECT_EQ(app->opened, folder + "/00.mrv");
        // Shown again by the application, the gallery stays: the tap's hide came first.
        EXPECT_EQ(app->gallery->isVisible(), reshow);
    }
}
