/*
 * Checks the toolkit's folder and file helpers against the real file system inside the test's
 * temporary HOME. It covers creating and listing folders, resolving relative paths through the
 * data folder, copying and removing files, and writing through an atomic file that replaces its
 * target only on commit. Each test builds its files with the local writeFile helper, which goes
 * through testenv. It then checks the outcome twice: through the toolkit call and independently
 * through Qt's QDir and QFileInfo. Several tests expect their paths, such as home()/Gallery, to be
 * absent when they start.
 */
#include "ofFileUtils.h"
#include "ofUtils.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {

// Converted to std::string because the toolkit calls under test take std::string paths, while
// testenv works in QString.
std::string home()
{
    return testenv::homePath().toStdString();
}

QString qt(const std::string& path)
{
    return QString::fromStdString(path);
}

// ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test; the
// path is streamed so the message names the file that could not be written.
void writeFile(const std::string& path, const QByteArray& content)
{
    ASSERT_TRUE(testenv::writeFile(qt(path), content)) << path;
}

// Empty both for a missing file and for an empty one, so the tests compare against known non-empty
// content.
QByteArray readFile(const std::string& path)
{
    return testenv::readFile(qt(path));
}

// Every entry of the folder, hidden ones included, sorted.
QStringList allEntries(const std::string& folder)
{
    // Hidden entries are included and the . and .. entries left out, so a leftover work file
    // starting with a dot would still show in the comparison.
    return QDir(qt(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

} // namespace

TEST(Directory, CreatesFoldersAndReportsWhetherTheyExist)
{
    // The accented folder names check that paths pass through the toolkit without being mangled in
    // their encoding.
    const std::string nested = home() + "/Bilder/Galería ünï/Gallery";
    EXPECT_FALSE(ofDirectory(nested).exists());

    // Without recursion a missing parent makes the creation fail.
    EXPECT_FALSE(ofDirectory::createDirectory(nested, false, false));
    // Checked through Qt, so a failed creation that still left a folder behind would show.
    EXPECT_FALSE(QFileInfo::exists(qt(nested)));

    EXPECT_TRUE(ofDirectory::createDirectory(nested, false, true));
    EXPECT_TRUE(QFileInfo(qt(nested)).isDir());
    EXPECT_TRUE(ofDirectory(nested).exists());
    // An existing folder counts as success.
    EXPECT_TRUE(ofDirectory::createDirectory(nested, false, false));

    // The trailing slash is dropped by path(), as the EXPECT_EQ below shows.
    ofDirectory pictures(home() + "/Bilder/Pictures/");
    EXPECT_FALSE(pictures.exists());
    EXPECT_TRUE(pictures.create(false));
    EXPECT_TRUE(pictures.exists());
    EXPECT_EQ(pictures.path(), home() + "/Bilder/Pictures");

    // A file in the way is not a folder.
    writeFile(home() + "/taken", "x");
    EXPECT_FALSE(ofDirectory(home() + "/taken").exists());
    // Recursion does not help: the file blocks both making that path a folder and making anything
    // below it.
    EXPECT_FALSE(ofDirectory::createDirectory(home() + "/taken", false, true));
    EXPECT_FALSE(ofDirectory::createDirectory(home() + "/taken/below", false, true));
}

TEST(Directory, RelativePathsAreTakenInsideTheDataFolder)
{
    // The data root is set before its folder exists; createDirectory with its second argument true
    // is then expected to make "examples" under HOME/data.
    ofSetDataPathRoot(home() + "/data");
    QDir(testenv::homePath()).mkdir("data");
    EXPECT_TRUE(ofDirectory::createDirectory("examples", true, false));
    EXPECT_TRUE(QFileInfo(qt(home() + "/data/examples")).isDir());
    // ofDirectory resolves the same relative name against the data root without any flag.
    EXPECT_EQ(ofDirectory("examples").path(), home() + "/data/examples");

    writeFile(home() + "/data/fonts/Questrial-Regular.ttf", "font");
    // ofFile resolves relative names against the data root as well.
    EXPECT_TRUE(ofFile("fonts/Questrial-Regular.ttf").exists());
    EXPECT_FALSE(ofFile("fonts/Missing.ttf").exists());
}

TEST(Directory, ListsEntriesSortedByName)
{
    const std::string folder = home() + "/Gallery";
    // The names make byte order differ from a case-insensitive or locale order: the expected
    // listing puts "Zeta" before the lower-case names and "é" last, and ".hidden" is left out.
    for (const char* name : {"b.mrv", "Zeta.mrv", "a_2.mrv", "é.mrv", "a.mrv", ".hidden"})
        writeFile(folder + "/" + name, "x");
    QDir(qt(folder)).mkdir("sub");

    ofDirectory dir(folder + "/");
    // Six entries: the five visible files plus the "sub" folder; the hidden file is not counted.
    ASSERT_EQ(dir.listDir(), 6u);
    const std::vector<std::string> expected = {"Zeta.mrv", "a.mrv", "a_2.mrv", "b.mrv", "sub", "é.mrv"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dir.getName(i), expected[i]);
        EXPECT_EQ(dir.getPath(i), folder + "/" + expected[i]);
    }
    // Index 6 is one past the end; out-of-range indices give empty strings rather than failing.
    EXPECT_EQ(dir.getPath(6), "");
    EXPECT_EQ(dir.getName(6), "");

    // Listing another path replaces the listing; a missing folder lists nothing.
    EXPECT_EQ(dir.listDir(folder + "/missing"), 0u);
    EXPECT_EQ(dir.size(), 0u);
    EXPECT_EQ(dir.getPath(0), "");
}

TEST(File, ExistsOnlyForFiles)
{
    writeFile(home() + "/a.txt", "a");
    EXPECT_TRUE(ofFile(home() + "/a.txt").exists());
    EXPECT_FALSE(ofFile(home()).exists());
    EXPECT_FALSE(ofFile(home() + "/b.txt").exists());
    EXPECT_FALSE(ofFile().exists());
}

TEST(File, CopiesWithoutOverwritingUnlessAsked)
{
    const std::string folder = home() + "/Gallery";
    const std::string source = folder + "/20240131-174502.mrv";
    const std::string copy = folder + "/20240131-174502_2.mrv";
    // sizeof counts the terminating null, so subtracting one keeps the embedded \0 and the bytes
    // after it; building the QByteArray from the plain pointer would stop at that \0.
    const char bytes[] = "PK\x03\x04 artwork \0 bytes";
    writeFile(source, QByteArray(bytes, sizeof bytes - 1));

    // The third argument is false in every copy here; the fourth decides whether an existing
    // destination may be replaced.
    ASSERT_TRUE(ofFile::copyFromTo(source, copy, false, false));
    EXPECT_EQ(readFile(copy), readFile(source));

    // An existing destination stops a copy without overwrite and stays as it was.
    writeFile(copy, "older");
    EXPECT_FALSE(ofFile::copyFromTo(source, copy, false, false));
    EXPECT_EQ(readFile(copy), "older");

    EXPECT_TRUE(ofFile::copyFromTo(source, copy, false, true));
    EXPECT_EQ(readFile(copy), readFile(source));
    // No work file is left beside the copies.
    EXPECT_EQ(allEntries(folder), QStringList({"20240131-174502.mrv", "20240131-174502_2.mrv"}));
}

TEST(File, RefusedCopiesChangeNothing)
{
    const std::string source = home() + "/source.mrv";
    const std::string target = home() + "/target.mrv";
    writeFile(source, "source");
    writeFile(target, "target");

    // A file copied onto itself, also with overwrite, keeps its content.
    EXPECT_TRUE(ofFile::copyFromTo(source, source, false, true));
    EXPECT_TRUE(ofFile::copyFromTo(source, home() + "/./source.mrv", false, true));
    EXPECT_EQ(readFile(source), "source");

    // A missing source and a folder as source both fail, and the target keeps its content each
    // time.
    EXPECT_FALSE(ofFile::copyFromTo(home() + "/missing.mrv", target, false, true));
    EXPECT_EQ(readFile(target), "target");
    EXPECT_FALSE(ofFile::copyFromTo(home(), target, false, true));
    EXPECT_EQ(readFile(target), "target");

    QDir(testenv::homePath()).mkdir("folder");
    // A folder as destination is refused and remains a folder.
    EXPECT_FALSE(ofFile::copyFromTo(source, home() + "/folder", false, true));
    EXPECT_TRUE(QFileInfo(qt(home() + "/folder")).isDir());

    // A copy does not create missing parent folders: even the first of them, "no", stays absent.
    EXPECT_FALSE(ofFile::copyFromTo(source, home() + "/no/such/folder/x.mrv", false, false));
    EXPECT_FALSE(QFileInfo::exists(qt(home() + "/no")));
}

TEST(File, RemovesFilesOnly)
{
    const std::string file = home() + "/Gallery/ärt.mrv";
    writeFile(file, "x");
    EXPECT_TRUE(ofFile::removeFile(file, true));
    EXPECT_FALSE(QFileInfo::exists(qt(file)));
    // The second removal fails because the file is already gone.
    EXPECT_FALSE(ofFile::removeFile(file, true));

    // removeFile refuses a folder and leaves it in place.
    EXPECT_FALSE(ofFile::removeFile(home() + "/Gallery", false));
    EXPECT_TRUE(QFileInfo(qt(home() + "/Gallery")).isDir());
}

TEST(AtomicFile, ThePathShowsTheOldContentUntilTheCommit)
{
    const std::string path = home() + "/state.txt";
    writeFile(path, "old");
    // Lists files including hidden ones, so any work file left beside state.txt would break the
    // comparisons below.
    const auto folderEntries = [] { return QDir(testenv::homePath()).entryList(QDir::Files | QDir::Hidden); };
    {
        // Opening does not touch the target yet: after the first write, the path still reads
        // "old".
        ofAtomicFile file(path, false);
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.write("new ", 4));
        EXPECT_EQ(readFile(path), "old");
        EXPECT_TRUE(file.write("content", 7));
        // Both writes become visible together, and only at the commit.
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(path), "new content");
    EXPECT_EQ(folderEntries(), QStringList{"state.txt"});

    // Given up without a commit: the old content stays and the new file goes.
    {
        ofAtomicFile file(path, false);
        ASSERT_TRUE(file.write("half", 4));
    }
    EXPECT_EQ(readFile(path), "new content");
    EXPECT_EQ(folderEntries(), QStringList{"state.txt"});

    // A folder in the file's place, or a missing folder: nothing is opened.
    ASSERT_TRUE(QDir().mkpath(qt(home() + "/folder")));
    // Each refused path yields an object that is not open; write and commit on it also return
    // false instead of acting.
    for (const std::string& refused : {home() + "/folder", home() + "/missing/state.txt"}) {
        ofAtomicFile file(refused, false);
        EXPECT_FALSE(file.isOpen()) << refused;
        EXPECT_FALSE(file.write("x", 1));
        EXPECT_FALSE(file.commit());
    }
}
