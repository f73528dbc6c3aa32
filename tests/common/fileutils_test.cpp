/*
 * Tests the file helpers cpDir, cpFile, writeTextFile, readTextFile, fileHash, fileHashHex and
 * makeUniqueName against real files under the test environment's home folder. makeExamples builds
 * a small tree with nested folders, non-ASCII names and binary content, and tree snapshots a
 * folder as a map from relative path to bytes, so whole copies compare in one step. The cases
 * cover the overwrite rule, missing sources, a failing entry, copying onto or into the source,
 * special files that open but cannot be read or written, digests, and the numbering of artwork
 * copy names.
 */
#include "fileutils.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

QString home()
{
    return testenv::homePath();
}

void write(const QString& path, const QByteArray& content)
{
    // An ASSERT in a void helper only returns from the helper; the calling test goes on after a
    // failed write.
    ASSERT_TRUE(testenv::writeFile(path, content)) << path.toStdString();
}

// Every file below the folder with its content, by path relative to the folder.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included; folders are not listed themselves, so an empty folder adds no
    // entry.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), testenv::readFile(path));
    }
    return files;
}

// A small examples folder: nested folders, non-ASCII names, binary content.
QString makeExamples()
{
    const QString examples = home() + "/data/examples";
    const char binary[] = "PK\x03\x04\0\xFF";
    // Subtracting one drops the terminating zero but keeps the embedded zero byte, which a
    // conversion from a C string would cut off.
    write(examples + "/Blüte.mrv", QByteArray(binary, sizeof binary - 1));
    write(examples + "/spiral.mrv", "spiral");
    write(examples + "/more/Ünter/deep.mrv", "deep");
    return examples;
}

} // namespace

TEST(FolderCopy, CopiesTheWholeTreeIntoANewFolder)
{
    const QString examples = makeExamples();
    const QString gallery = home() + "/Bilder/Mirovane/Gallery";
    // The target's parent folders do not exist yet, so cpDir has to create the whole path.
    EXPECT_TRUE(cpDir(examples, gallery, true));
    EXPECT_EQ(tree(gallery), tree(examples));
    // Three files: the two at the top and the one two levels down.
    EXPECT_EQ(tree(gallery).size(), 3);
}

TEST(FolderCopy, ExistingFilesAreReplacedOnlyWithOverwrite)
{
    const QString examples = makeExamples();
    const QString gallery = home() + "/Gallery";
    write(gallery + "/spiral.mrv", "mine");
    write(gallery + "/own.mrv", "own");

    // Without overwrite the user's spiral.mrv keeps its content, but files missing in the target
    // still arrive.
    EXPECT_TRUE(cpDir(examples, gallery, false));
    EXPECT_EQ(testenv::readFile(gallery + "/spiral.mrv"), "mine");
    EXPECT_EQ(testenv::readFile(gallery + "/more/Ünter/deep.mrv"), "deep");

    EXPECT_TRUE(cpDir(examples, gallery, true));
    EXPECT_EQ(testenv::readFile(gallery + "/spiral.mrv"), "spiral");
    // own.mrv, absent from the source, survives: copying adds and replaces, never deletes.
    EXPECT_EQ(testenv::readFile(gallery + "/own.mrv"), "own");
}

TEST(FolderCopy, AMissingSourceMakesAnEmptyTarget)
{
    // A missing source counts as success and still leaves the target folder, parents included.
    EXPECT_TRUE(cpDir(home() + "/missing", home() + "/a/b", false));
    EXPECT_TRUE(QFileInfo(home() + "/a/b").isDir());

    write(home() + "/file", "x");
    // A target below a regular file cannot be created, so this case fails.
    EXPECT_FALSE(cpDir(home() + "/missing", home() + "/file/b", false));
}

TEST(FolderCopy, AFailedEntryDoesNotStopTheOthers)
{
    const QString examples = makeExamples();
    const QString gallery = home() + "/Gallery";
    // A folder at spiral.mrv's path makes that single entry fail.
    QDir().mkpath(gallery + "/spiral.mrv");  // a folder where a file should go

    // The overall result is false, yet the other entries were still copied.
    EXPECT_FALSE(cpDir(examples, gallery, true));
    EXPECT_TRUE(QFileInfo(gallery + "/spiral.mrv").isDir());
    EXPECT_EQ(testenv::readFile(gallery + "/Blüte.mrv"), testenv::readFile(examples + "/Blüte.mrv"));
    EXPECT_EQ(testenv::readFile(gallery + "/more/Ünter/deep.mrv"), "deep");
}

TEST(FolderCopy, NeverHarmsTheSource)
{
    const QString examples = makeExamples();
    const QMap<QString, QByteArray> before = tree(examples);
    ASSERT_TRUE(QFile::link(examples, home() + "/link"));

    // Onto itself, also under another spelling, nothing changes.
    for (const QString& same : {examples, examples + "/../examples/", home() + "/link"})
        EXPECT_TRUE(cpDir(examples, same, true)) << same.toStdString();
    EXPECT_EQ(tree(examples), before);

    // Into itself would copy its own copy without end; it is refused.
    for (const QString& inside : {examples + "/more/copy", home() + "/link/copy"})
        EXPECT_FALSE(cpDir(examples, inside, true)) << inside.toStdString();
    EXPECT_EQ(tree(examples), before);
    EXPECT_FALSE(QFileInfo::exists(examples + "/more/copy"));
}

TEST(FileCopy, CopiesReplacesOrKeeps)
{
    write(home() + "/a.txt", "new");
    // The missing folders x and y are created for the target.
    EXPECT_TRUE(cpFile(home() + "/a.txt", home() + "/x/y/b.txt", false));
    EXPECT_EQ(testenv::readFile(home() + "/x/y/b.txt"), "new");

    write(home() + "/x/y/b.txt", "old");
    // Without overwrite an existing target is kept, and the call still succeeds.
    EXPECT_TRUE(cpFile(home() + "/a.txt", home() + "/x/y/b.txt", false));
    EXPECT_EQ(testenv::readFile(home() + "/x/y/b.txt"), "old");
    EXPECT_TRUE(cpFile(home() + "/a.txt", home() + "/x/y/b.txt", true));
    EXPECT_EQ(testenv::readFile(home() + "/x/y/b.txt"), "new");

    // A missing source fails and leaves no empty target behind.
    EXPECT_FALSE(cpFile(home() + "/nowhere/a.txt", home() + "/c.txt", false));
    EXPECT_FALSE(QFileInfo::exists(home() + "/c.txt"));
}

TEST(FileCopy, NeverLosesTheSourceOrTheOldTarget)
{
    write(home() + "/a.txt", "source");
    // A copy onto itself, plainly or through "./", succeeds without truncating the file.
    EXPECT_TRUE(cpFile(home() + "/a.txt", home() + "/a.txt", true));
    EXPECT_TRUE(cpFile(home() + "/a.txt", home() + "/./a.txt", true));
    EXPECT_EQ(testenv::readFile(home() + "/a.txt"), "source");

    // A source that opens but fails while it is read: the old target stays whole.
    write(home() + "/b.txt", "old target");
    EXPECT_FALSE(cpFile("/proc/self/mem", home() + "/b.txt", true));
    EXPECT_EQ(testenv::readFile(home() + "/b.txt"), "old target");
    // The listing also shows that no temporary file was left beside the target.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt", "b.txt"}));
}

TEST(TextFile, WritesAndReadsWholeTexts)
{
    const QString path = home() + "/notes.txt";
    const QString text = "first line\nsecond line\n";
    EXPECT_TRUE(writeTextFile(text, path));
    EXPECT_EQ(readTextFile(path), text);
    EXPECT_TRUE(writeTextFile("short", path));
    EXPECT_EQ(readTextFile(path), "short");

    // A missing file reads as an empty text.
    EXPECT_EQ(readTextFile(home() + "/missing.txt"), "");
    EXPECT_FALSE(writeTextFile(text, home() + "/no/folder/notes.txt"));
    // A device that is always full: the text cannot be written, which must not pass.
    EXPECT_FALSE(writeTextFile(text, "/dev/full"));
}

TEST(FileDigest, HashesFileBytes)
{
    write(home() + "/abc.png", "abc");
    // The digests are of the three bytes "abc", once as a hex string and once as raw bytes turned
    // into hex.
    EXPECT_EQ(fileHashHex(home() + "/abc.png", QCryptographicHash::Md5),
              "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(fileHash(home() + "/abc.png", QCryptographicHash::Sha1).toHex(),
              "a9993e364706816aba3e25717850c26c9cd0d89d");

    const QString empty = "d41d8cd98f00b204e9800998ecf8427e";
    // A missing file, a folder and an unreadable file all give the digest named empty, the same as
    // reading no bytes.
    EXPECT_EQ(fileHashHex(home() + "/missing.png", QCryptographicHash::Md5), empty);
    EXPECT_EQ(fileHashHex(home(), QCryptographicHash::Md5), empty);
    EXPECT_EQ(fileHashHex("/proc/self/mem", QCryptographicHash::Md5), empty);
}

namespace {

// The name of a copy of an artwork, as the gallery asks for it.
QString artworkCopyName(const QString& name, const QStringList& existing)
{
    // The suffix pattern strips an optional "_number" and the extension to find the base name, the
    // format rebuilds a name from base %1 and number %2, numbering starts at 2, case is ignored,
    // and an empty last argument excludes no name.
    return makeUniqueName(name, existing, "(_\\d+)?\\.mrv$", "%1_%2.mrv", 2, Qt::CaseInsensitive,
                          QString());
}

} // namespace

TEST(UniqueName, ArtworkCopies)
{
    struct Case
    {
        QString name;
        QStringList existing;
        QString expected;
    };
    // Traced: "a.mrv" among a, a_2 and a_4 gives a_3, the lowest free number from 2; "a_5.mrv"
    // alone gives a_2, as its own number is dropped; a_02 is read as 2, so it blocks a_2; "A.MRV"
    // keeps its base case and takes the format's extension.
    const Case cases[] = {
        {"20200507-120000.mrv", {"20200507-120000.mrv"}, "20200507-120000_2.mrv"},
        {"20200507-120000_2.mrv", {"20200507-120000.mrv", "20200507-120000_2.mrv"},
         "20200507-120000_3.mrv"},
        {"new.mrv", {"other.mrv", "other_2.mrv"}, "new.mrv"},
        {"a.mrv", {"a.mrv", "a_2.mrv", "a_4.mrv"}, "a_3.mrv"},
        {"a_5.mrv", {"a_5.mrv"}, "a_2.mrv"},
        {"a_2.mrv", {"a_02.mrv"}, "a_3.mrv"},
        {"A.MRV", {"a.mrv"}, "A_2.mrv"},
        // A "%1" or "%2" in the name stays as it is.
        {"50%1.mrv", {"50%1.mrv"}, "50%1_2.mrv"},
        {"x%2y.mrv", {"x%2y.mrv"}, "x%2y_2.mrv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(artworkCopyName(c.name, c.existing), c.expected)
            << c.name.toStdString() << " among " << c.existing.join(", ").toStdString();
    }
}

TEST(UniqueName, CaseRuleExclusionAndFormats)
{
    const QString suffix = "(_\\d+)?\\.mrv$";
    // With case-sensitive matching "A.mrv" does not block "a.mrv".
    EXPECT_EQ(makeUniqueName("a.mrv", {"A.mrv"}, suffix, "%1_%2.mrv", 2, Qt::CaseSensitive, ""),
              "a.mrv");
    // The excluded name matches case-insensitively and takes "a.mrv" out of the list, so the name
    // itself is free.
    EXPECT_EQ(makeUniqueName("a.mrv", {"a.mrv"}, suffix, "%1_%2.mrv", 2, Qt::CaseInsensitive, "A.MRV"),
              "a.mrv");
    // Another format with numbering from 1 gives "a (1).mrv".
    EXPECT_EQ(makeUniqueName("a.mrv", {"a.mrv"}, suffix, "%1 (%2).mrv", 1, Qt::CaseInsensitive, ""),
              "a (1).mrv");
    // Names that the suffix reads without a number still block their candidate.
    EXPECT_EQ(makeUniqueName("a.mrv", {"a.mrv", "a_2.mrv", "a_3.mrv"}, "\\.mrv$", "%1_%2.mrv", 2,
                             Qt::CaseInsensitive, ""),
              "a_4.mrv");
    // A format that cannot number its names finds no free name, and ends.
    EXPECT_EQ(makeUniqueName("a.mrv", {"a.mrv"}, suffix, "%1.mrv", 2, Qt::CaseInsensitive, ""), "");
    // A format without %2, or with a fixed number, gives the same taken candidate every time; an
    // empty result is returned instead of an endless search.
    EXPECT_EQ(makeUniqueName("a.mrv", {"a.mrv", "a_2.mrv"}, suffix, "%1_2.mrv", 2,
                             Qt::CaseInsensitive, ""),
              "");
}

TEST(UniqueName, CopyNamesInARealGalleryAreFree)
{
    const QString gallery = home() + "/Gallery";
    for (const char* name : {"20240131-174502.mrv", "20240131-174502_2.mrv", "20240131-174502_3.MRV"})
        write(gallery + "/" + name, "x");
    // QDir name filters ignore case by default, so the "_3.MRV" file is listed and blocks number
    // 3.
    const QStringList names = QDir(gallery).entryList({"*.mrv"});
    const QString copy = artworkCopyName("20240131-174502_2.mrv", names);
    EXPECT_EQ(copy, "20240131-174502_4.mrv");
    EXPECT_FALSE(QFileInfo::exists(gallery + "/" + copy));
}
