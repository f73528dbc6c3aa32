/*
 * Tests how AssetManager imports ZIP asset packs into the user's data folder. It covers which top
 * folders are taken, how clashing names get a number, how unsafe entry names are dropped, and how
 * damaged, empty, oversized, crowded or unwritable imports fail without announcing anything. The
 * fixture points XDG_DATA_HOME into the test home before asking Application for the data location.
 * It builds each pack with makeZip and snapshots the whole home before and after, so a file
 * written anywhere, not only in the data folder, shows up. A QSignalSpy records each
 * AssetFilesUpdated emission and its int argument; BeginUpdate and EndUpdate group imports into
 * one emission. SafeEntryParts, which splits entry names, is checked directly on a table of names.
 */
#include "application.h"
#include "assetinfo.h"
#include "assetmanager.h"
#include "assettestutils.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>

using assettest::changes;
using assettest::makeZip;
using assettest::snapshot;
using assettest::ZipEntry;
using Files = QMap<QString, QByteArray>;

namespace {

// The asset folders live in a data folder deep inside the test's home, so that a path
// that climbs out of them is still seen by a snapshot of the home.
class AssetPacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable must be set before GetDataLocation is called so that the location resolves
        // inside the sandbox. The assertion makes sure the data folder really lies below it.
        qputenv("XDG_DATA_HOME", (home + "/sandbox/data").toUtf8());
        data = Application::GetDataLocation();
        ASSERT_TRUE(data.startsWith(home + "/sandbox/data/"));
        QDir().mkpath(data);
        QDir().mkpath(home + "/packs");
    }

    // Packs are written under home/packs, beside the data folder, and HomeFiles leaves them out.
    // The path is returned even when makeZip fails, in which case the failure is already recorded.
    QString Pack(const QString& name, const std::vector<ZipEntry>& entries)
    {
        const QString path = home + "/packs/" + name;
        EXPECT_TRUE(makeZip(path, entries));
        return path;
    }

    // Files under the data folder, relative to it; the packs folder is left out.
    Files DataFiles() const { return snapshot(data); }
    // Iterating over a copy of the keys lets entries be removed from the map during the loop.
    Files HomeFiles() const
    {
        Files files = snapshot(home);
        for (const QString& key : files.keys()) {
            if (key.startsWith("packs/"))
                files.remove(key);
        }
        return files;
    }

    const QString home = testenv::homePath();
    QString data;
    AssetManager manager;
    // Each emission is stored as a list of its arguments, so updates.at(n).at(0) is the int of the
    // n-th announcement.
    QSignalSpy updates{&manager, SIGNAL(AssetFilesUpdated(int))};
};

} // namespace

TEST_F(AssetPacks, ImportsColourSetsAndStencilsWithOneAnnouncement)
{
    // Only the colors and stencils entries should land. The bare folder entry, the top-level
    // readme and the brushes and other folders are all skipped.
    const QString pack = Pack("mixed.zip", {{"colors/", ""},
                                            {"colors/Warm.png", "warm"},
                                            {"stencils/Shapes/Star.png", "star"},
                                            {"readme.txt", "hello"},
                                            {"brushes/quenmar/Soft.qm-brush.png", "brush"},
                                            {"other/Thing.png", "thing"}});
    const Files before = HomeFiles();
    EXPECT_TRUE(manager.ImportPackage(pack));
    ASSERT_EQ(updates.count(), 1);
    // A pack touching colors and stencils announces 12; elsewhere, papers alone give 1, colors
    // alone give 4, and both in one batch give 5.
    EXPECT_EQ(updates.at(0).at(0).toInt(), 12);

    // This is the data folder's path relative to home, which is the form that keys of a home
    // snapshot take.
    const QString prefix = data.mid(home.size() + 1) + "/";
    EXPECT_EQ(changes(before, HomeFiles()),
              (Files{{prefix + "colors/Warm.png", "warm"}, {prefix + "stencils/Shapes/Star.png", "star"}}));
}

TEST_F(AssetPacks, PapersNeedASetFolderAndTopFoldersIgnoreCase)
{
    // A paper lying directly in papers/ is refused. The import returns false, emits nothing and
    // writes nothing.
    EXPECT_FALSE(manager.ImportPackage(Pack("loose.zip", {{"papers/Rough.png", "rough"}})));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(DataFiles().isEmpty());

    EXPECT_TRUE(manager.ImportPackage(Pack("set.zip", {{"papers/Set/Rough.png", "rough"}})));
    // An upper-case top folder is accepted, and the file is kept under that same spelling.
    EXPECT_TRUE(manager.ImportPackage(Pack("upper.zip", {{"COLORS/x.png", "x"}})));
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(updates.at(0).at(0).toInt(), 1);
    EXPECT_EQ(updates.at(1).at(0).toInt(), 4);
    EXPECT_EQ(DataFiles(), (Files{{"papers/Set/Rough.png", "rough"}, {"COLORS/x.png", "x"}}));
}

TEST_F(AssetPacks, ExistingFilesAreNeverReplaced)
{
    // Rose.png already exists, so each import takes the next free numbered name: first "Rose 2",
    // then "Rose 3".
    ASSERT_TRUE(testenv::writeFile(data + "/colors/Rose.png", "mine"));
    const QString pack = Pack("rose.zip", {{"colors/Rose.png", "pack"}});
    EXPECT_TRUE(manager.ImportPackage(pack));
    EXPECT_TRUE(manager.ImportPackage(pack));
    EXPECT_EQ(DataFiles(),
              (Files{{"colors/Rose.png", "mine"}, {"colors/Rose 2.png", "pack"}, {"colors/Rose 3.png", "pack"}}));

    // Names differing only in letter case count as taken too.
    EXPECT_TRUE(manager.ImportPackage(Pack("case.zip", {{"colors/ROSE.png", "upper"}})));
    // ROSE clashes with Rose, Rose 2 and Rose 3, so it is given number 4.
    EXPECT_EQ(DataFiles().value("colors/ROSE 4.png"), "upper");
}

TEST_F(AssetPacks, EntriesOfTheSameNameAreReadInTurn)
{
    // Two entries of one name in the same archive clash with each other as well: the second
    // becomes "Dup 2".
    EXPECT_TRUE(manager.ImportPackage(Pack("dup.zip", {{"colors/Dup.png", "first"}, {"colors/Dup.png", "second"}})));
    EXPECT_EQ(DataFiles(), (Files{{"colors/Dup.png", "first"}, {"colors/Dup 2.png", "second"}}));
}

// Entry names are outside input: none of them writes outside the asset folders.
TEST_F(AssetPacks, HostileNamesStayInsideTheAssetFolders)
{
    // The numbered entries must all be skipped. A leading slash is dropped and backslashes split
    // folders, so only the last three are written; because some entries succeed, the import still
    // returns true.
    const std::vector<ZipEntry> entries = {
        {"../evil.png", "1"},
        {"colors/../../evil.png", "2"},
        {"colors/../../../../evil.png", "3"},
        {"colors\\..\\..\\evil.png", "4"},
        {"colors/..\\..\\evil.png", "5"},
        {"colors/.. /evil.png", "6"},
        {"colors/.../evil.png", "7"},
        {"C:/colors/evil.png", "8"},
        {"colors/C:evil.png", "9"},
        {QString("colors/ev") + QChar(1) + "il.png", "10"},
        {QString("colors/evil\n.png"), "11"},
        {"colors/" + QString(300, 'e') + ".png", "12"},
        {"colors/" + QString(100, 'd') + "/" + QString(100, 'd') + "/" + QString(100, 'd') + "/"
             + QString(100, 'd') + "/" + QString(100, 'd') + "/evil.png",
         "13"},
        {"/colors/Rooted.png", "rooted"},
        {"colors\\Windows\\Style.png", "windows"},
        {"colors/Good.png", "good"},
    };
    const QString pack = Pack("hostile.zip", entries);
    const Files before = HomeFiles();
    EXPECT_TRUE(manager.ImportPackage(pack));
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toInt(), 4);

    const QString prefix = data.mid(home.size() + 1) + "/";
    // Comparing changes across the whole home, and not just the data folder, catches any entry
    // that climbed out of the asset folders.
    EXPECT_EQ(changes(before, HomeFiles()), (Files{{prefix + "colors/Rooted.png", "rooted"},
                                                   {prefix + "colors/Windows/Style.png", "windows"},
                                                   {prefix + "colors/Good.png", "good"}}));
}

TEST_F(AssetPacks, DamagedEntriesAreReportedNotAnnounced)
{
    // A stored entry with one byte changed fails its checksum.
    const QByteArray content = "PAYLOAD-PAYLOAD-PAYLOAD-PAYLOAD";
    // Bad.png is stored uncompressed, so its content can be found verbatim in the archive and one
    // byte changed, which breaks its CRC.
    const QString pack = Pack("crc.zip", {{"colors/Good.png", "good"}, {"colors/Bad.png", content, true}});
    QByteArray archive = testenv::readFile(pack);
    const int at = archive.indexOf(content);
    ASSERT_GE(at, 0);
    archive[at + 3] = 'X';
    ASSERT_TRUE(testenv::writeFile(pack, archive));

    EXPECT_FALSE(manager.ImportPackage(pack));
    EXPECT_EQ(updates.count(), 0);
    // What came before the damaged entry stays; the damaged one is not kept.
    EXPECT_EQ(DataFiles(), (Files{{"colors/Good.png", "good"}}));
}

TEST_F(AssetPacks, AnEmptyEntryStopsTheImport)
{
    // The empty B entry ends the import. A stays, C is never written, and no update is announced.
    EXPECT_FALSE(manager.ImportPackage(
        Pack("empty.zip", {{"colors/A.png", "a"}, {"colors/B.png", ""}, {"colors/C.png", "c"}})));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(DataFiles(), (Files{{"colors/A.png", "a"}}));
}

TEST_F(AssetPacks, OversizedEntriesAreRefused)
{
    // The entry is one byte over the limit; it is refused and nothing is written.
    const QByteArray huge(int(AssetManager::maxEntryBytes + 1), '\0');
    EXPECT_FALSE(manager.ImportPackage(Pack("huge.zip", {{"colors/Huge.png", huge}})));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(AssetPacks, ArchivesWithTooManyEntriesAreRefused)
{
    std::vector<ZipEntry> entries;
    // The loop runs from 0 to maxEntryCount inclusive, which gives one entry more than allowed.
    // Nothing at all is written, so the count is refused before any entry is extracted.
    for (int i = 0; i <= AssetManager::maxEntryCount; ++i)
        entries.push_back({QString("colors/%1.png").arg(i), "c", true});
    EXPECT_FALSE(manager.ImportPackage(Pack("many.zip", entries)));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(AssetPacks, FailedWritesAreReported)
{
    // The files of this process may grow to 64 KiB only; a larger write fails.
    const QString pack = Pack("big.zip", {{"colors/Small.png", "small"}, {"colors/Big.png", QByteArray(200000, 'b')}});
    // Without ignoring SIGXFSZ, a write past the file size limit would kill the test process
    // instead of failing with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit previous = limit;
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool imported = manager.ImportPackage(pack);
    // The limit is restored at once so that later writes by this process are not capped.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(imported);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(DataFiles(), (Files{{"colors/Small.png", "small"}}));
}

TEST_F(AssetPacks, FolderThatCannotBeMadeStopsTheImport)
{
    // A plain file occupies the path where the stencils folder would go, so the folder cannot be
    // created.
    ASSERT_TRUE(testenv::writeFile(data + "/stencils", "a file, not a folder"));
    EXPECT_FALSE(manager.ImportPackage(Pack("stencil.zip", {{"stencils/Star.png", "star"}})));
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(AssetPacks, ArchivesThatDoNotOpen)
{
    // Both a missing file and a file that is not a ZIP make ImportPackage return false.
    EXPECT_FALSE(manager.ImportPackage(home + "/packs/missing.zip"));
    ASSERT_TRUE(testenv::writeFile(home + "/packs/text.zip", "not an archive"));
    EXPECT_FALSE(manager.ImportPackage(home + "/packs/text.zip"));
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(AssetPacks, BatchesAnnounceOnce)
{
    // While a batch is open, imports emit nothing. The failed c.zip adds nothing, and EndUpdate
    // emits once with the combined value. A second EndUpdate, and an empty batch, emit nothing.
    manager.BeginUpdate();
    EXPECT_TRUE(manager.ImportPackage(Pack("a.zip", {{"colors/A.png", "a"}})));
    EXPECT_TRUE(manager.ImportPackage(Pack("b.zip", {{"papers/Set/B.png", "b"}})));
    EXPECT_FALSE(manager.ImportPackage(Pack("c.zip", {{"papers/C.png", "c"}})));
    EXPECT_EQ(updates.count(), 0);
    manager.EndUpdate();
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toInt(), 5);
    manager.EndUpdate();
    EXPECT_EQ(updates.count(), 1);

    manager.BeginUpdate();
    manager.EndUpdate();  // nothing changed: nothing said
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(AssetPacks, SingleImagesChangeNothing)
{
    // The image carries stencil asset info, yet no single-image route imports it. ImportImageFile
    // returns false, ImportImageData returns 0, a top-level entry in a pack is refused, and the
    // home stays unchanged.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    AssetInfo("leaf", AssetType::VARNELO_STENCIL).WriteToImage(image);
    const QString path = home + "/packs/leaf.png";
    ASSERT_TRUE(image.save(path));

    const Files before = HomeFiles();
    EXPECT_FALSE(manager.ImportImageFile(path));
    EXPECT_FALSE(manager.ImportImageFile(home + "/packs/none.png"));
    EXPECT_EQ(manager.ImportImageData(testenv::readFile(path), "leaf.png", home), 0);
    EXPECT_FALSE(manager.ImportPackage(Pack("top.zip", {{"leaf.png", testenv::readFile(path)}})));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(HomeFiles(), before);
}

TEST(AssetPackNames, SafePartsTable)
{
    struct Case
    {
        QString name;
        QStringList parts;
    };
    // An empty list means the name is refused. Both separators split the name and empty parts are
    // dropped. Names with "." or ".." parts, a part ending in " .", a drive letter, a colon, or
    // the control characters 0x7f or 0x85 are refused. Non-ASCII letters are kept, and a part may
    // have 255 characters but not 256.
    const Case cases[] = {
        {"colors/Warm.png", {"colors", "Warm.png"}},
        {"colors\\sub\\Warm.png", {"colors", "sub", "Warm.png"}},
        {"//colors///Warm.png", {"colors", "Warm.png"}},
        {"colors/../Warm.png", {}},
        {"colors/./Warm.png", {}},
        {"colors/ ./Warm.png", {}},
        {"D:/colors/Warm.png", {}},
        {"colors/Warm.png:stream", {}},
        {QString("colors/Wa") + QChar(0x7f) + "rm.png", {}},
        {QString("colors/Wa") + QChar(0x85) + "rm.png", {}},
        {"colors/Wärme.png", {"colors", "Wärme.png"}},
        {"colors/" + QString(255, 'a'), {"colors", QString(255, 'a')}},
        {"colors/" + QString(256, 'a'), {}},
        {QString(AssetManager::maxEntryNameLength + 1, 'a'), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetManager::SafeEntryParts(c.name), c.parts) << c.name.toStdString();
}
