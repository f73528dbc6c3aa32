/*
 * Drives ofxXmlSettings against real files in the test's home folder. Keys split on colons into
 * nested elements, values are read with a default, and a save rewrites the file in a fixed
 * indented layout while keeping content it does not own. settingsFile and fileText write and read
 * the one settings.xml that most tests use. Later cases cover damaged, missing, oversized and
 * non-regular files, a save that runs out of space, and links in place of the file. Each checks
 * that the old file and its folder stay as they were.
 */
#include "ofxXmlSettings.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

namespace {

// A settings file with the given content in this test's home; returns its path.
std::string settingsFile(const QByteArray& content)
{
    // Each call overwrites the same settings.xml, so a test that calls it twice works on one file.
    const QString path = testenv::homePath() + "/settings.xml";
    testenv::writeFile(path, content);
    return path.toStdString();
}

std::string fileText(const std::string& path)
{
    return testenv::readFile(QString::fromStdString(path)).toStdString();
}

} // namespace

TEST(SettingsFile, WritesTheEightLineLayout)
{
    // An empty file gives the save a known path.
    const std::string path = settingsFile("");
    ofxXmlSettings settings;
    settings.setValue("gallery_path", std::string("/home/u/Pictures/Mirovane"));
    // "window:windowMode" is the element windowMode inside window.
    settings.setValue("window:windowMode", 0);
    settings.setValue("window:width", 1300);
    settings.setValue("window:height", 900);
    settings.setValue("window:x", -20);
    settings.setValue("window:y", 45);
    ASSERT_TRUE(settings.save(path));
    // Keys appear in the order they were set, children are indented by four spaces, and each line
    // ends with a newline.
    EXPECT_EQ(fileText(path),
              "<gallery_path>/home/u/Pictures/Mirovane</gallery_path>\n"
              "<window>\n"
              "    <windowMode>0</windowMode>\n"
              "    <width>1300</width>\n"
              "    <height>900</height>\n"
              "    <x>-20</x>\n"
              "    <y>45</y>\n"
              "</window>\n");
}

TEST(SettingsFile, EscapesTextAndReadsItBackUnchanged)
{
    // A path holding every character that needs escaping, with two control characters added.
    const std::string folder = "/a&b/<c>/\"d\"/'e'/&#x41;/\x01tab\tend";
    const std::string path = settingsFile("");
    {
        ofxXmlSettings settings;
        settings.setValue("gallery_path", folder);
        ASSERT_TRUE(settings.save(path));
    }
    // Markup characters get named entities. The literal text "&#x41;" is escaped to &amp;#x41;, so
    // it reads back as written and is not decoded. The byte 0x01 and the tab become hexadecimal
    // references.
    EXPECT_EQ(fileText(path),
              "<gallery_path>/a&amp;b/&lt;c&gt;/&quot;d&quot;/&apos;e&apos;/&amp;#x41;/"
              "&#x01;tab&#x09;end</gallery_path>\n");
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.load(path));
    EXPECT_EQ(settings.getValue("gallery_path", std::string("default")), folder);
}

TEST(SettingsFile, ReadingRules)
{
    struct Case
    {
        const char* content;
        const char* key;
        int expected;     // read with the default 77
        bool keyExists;
    };
    // Integer text is read the same way as ofToInt, so non-numeric text gives 0 and overflow gives
    // 2147483647. An element that is empty, or holds a child or a comment, gives the default 77
    // but still counts as present. The first of several matching elements wins. Empty key
    // segments, as in "::window::x:", are skipped. An empty file holds no keys.
    const Case cases[] = {
        {"<window><x>  -12px</x></window>", "window:x", -12, true},
        {"<window><x>+8</x></window>", "window:x", 8, true},
        {"<window><x>wide</x></window>", "window:x", 0, true},
        {"<window><x></x></window>", "window:x", 77, true},
        {"<window><x><sub>3</sub></x></window>", "window:x", 77, true},
        {"<window><x><!-- note -->5</x></window>", "window:x", 77, true},
        {"<window><x>1</x><x>2</x></window>", "window:x", 1, true},
        {"<window><x>1</x></window><window><x>2</x></window>", "window:x", 1, true},
        {"<window><y>4</y></window>", "window:x", 77, false},
        {"<window><x>3</x></window>", "::window::x:", 3, true},
        {"<window><x>99999999999</x></window>", "window:x", 2147483647, true},
        {"", "window:x", 77, false},
    };
    for (const Case& c : cases) {
        ofxXmlSettings settings;
        // The result of load is not checked, because an empty file is one of the cases.
        settings.load(settingsFile(c.content));
        EXPECT_EQ(settings.getValue(c.key, 77), c.expected) << c.content;
        EXPECT_EQ(settings.tagExists(c.key), c.keyExists) << c.content;
    }
}

TEST(SettingsFile, TextBlanksAreCondensedWhenRead)
{
    ofxXmlSettings settings;
    settings.load(settingsFile("<gallery_path>  /my   projects  </gallery_path>"));
    // Blanks at either end are trimmed, and inner runs of blanks collapse to a single space.
    EXPECT_EQ(settings.getValue("gallery_path", std::string()), "/my projects");
}

TEST(SettingsFile, AnEmptyTextIsReadBackAsAbsent)
{
    const std::string path = settingsFile("");
    {
        ofxXmlSettings settings;
        // An empty value is saved but then reads as missing, so the default is returned.
        settings.setValue("gallery_path", std::string());
        ASSERT_TRUE(settings.save(path));
    }
    ofxXmlSettings settings;
    settings.load(path);
    EXPECT_EQ(settings.getValue("gallery_path", std::string("fallback")), "fallback");
}

TEST(SettingsFile, WritingKeepsEverythingElseInPlace)
{
    // A declaration, a comment and an unknown element with an attribute, none of which the
    // settings set.
    const std::string path = settingsFile(
        "<?xml version=\"1.0\" ?>\n"
        "<!-- kept by hand -->\n"
        "<window>\n"
        "    <custom a=\"1\">x</custom>\n"
        "    <width>10</width>\n"
        "</window>\n"
        "<gallery_path>/p</gallery_path>\n");
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.load(path));
    settings.setValue("window:width", 1300);
    settings.setValue("window:y", 5);
    settings.setValue("extra:deep:key", 1);
    ASSERT_TRUE(settings.save(path));
    // width is changed where it stands, and the new y goes after the last child of window. The new
    // key extra:deep:key is added after the last top-level element, indented four spaces per
    // level.
    EXPECT_EQ(fileText(path),
              "<?xml version=\"1.0\" ?>\n"
              "<!-- kept by hand -->\n"
              "<window>\n"
              "    <custom a=\"1\">x</custom>\n"
              "    <width>1300</width>\n"
              "    <y>5</y>\n"
              "</window>\n"
              "<gallery_path>/p</gallery_path>\n"
              "<extra>\n"
              "    <deep>\n"
              "        <key>1</key>\n"
              "    </deep>\n"
              "</extra>\n");
}

TEST(SettingsFile, DamagedFileKeepsWhatCameBeforeTheDamage)
{
    // The file breaks off inside the width element of window.
    const std::string path = settingsFile("<gallery_path>/kept</gallery_path>\n<window><width>5</wi");
    ofxXmlSettings settings;
    // load reports the damage, yet keys read before it stay readable, while the keys after it give
    // their defaults.
    EXPECT_FALSE(settings.load(path));
    EXPECT_EQ(settings.getValue("gallery_path", std::string()), "/kept");
    EXPECT_EQ(settings.getValue("window:height", 900), 900);
}

TEST(SettingsFile, ByteOrderMarkIsKeptOnlyWhenTheFileHadOne)
{
    // A file that starts with the UTF-8 byte order mark.
    const std::string withMark = settingsFile("\xEF\xBB\xBF<a>1</a>");
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.load(withMark));
    EXPECT_EQ(settings.getValue("a", 0), 1);
    ASSERT_TRUE(settings.save(withMark));
    // Saving after loading such a file writes the mark again.
    EXPECT_EQ(fileText(withMark), "\xEF\xBB\xBF<a>1</a>\n");

    // An object that never loaded a file writes no mark, even over a file that had one.
    ofxXmlSettings fresh;
    fresh.setValue("a", 1);
    ASSERT_TRUE(fresh.save(withMark));
    EXPECT_EQ(fileText(withMark), "<a>1</a>\n");
}

TEST(SettingsFile, MissingFileAndMissingFolder)
{
    ofxXmlSettings settings;
    EXPECT_FALSE(settings.load((testenv::homePath() + "/none/settings.xml").toStdString()));
    EXPECT_EQ(settings.getValue("window:width", 1300), 1300);
    settings.setValue("window:width", 5);
    // save does not create missing folders.
    EXPECT_FALSE(settings.save((testenv::homePath() + "/none/settings.xml").toStdString()));
    EXPECT_FALSE(QDir(testenv::homePath() + "/none").exists());
}

TEST(SettingsFile, WhatCannotBeReadReadsAsAMissingFileAndOnlyTheStartOfALargeOneIsRead)
{
    const std::string folder = (testenv::homePath() + "/reading").toStdString();
    // A folder with an .xml name, a link to an endless device, a named pipe with no writer, and a
    // missing file. Each one fails to load, gives defaults and produces empty text.
    QDir().mkpath(QString::fromStdString(folder + "/a-folder.xml"));
    std::filesystem::create_symlink("/dev/zero", folder + "/endless.xml");
    ASSERT_EQ(mkfifo((folder + "/pipe.xml").c_str(), 0600), 0);
    for (const char* name : {"a-folder.xml", "endless.xml", "pipe.xml", "missing.xml"}) {
        ofxXmlSettings settings;
        EXPECT_FALSE(settings.load(folder + "/" + name)) << name;
        EXPECT_EQ(settings.getValue("window:width", 1300), 1300) << name;
        EXPECT_EQ(settings.toString(), "") << name;
    }

    // Keys at the start of a file beyond the limit are read; the rest is not.
    const std::string large = settingsFile("<gallery_path>/art</gallery_path>\n<!--" +
                                           QByteArray(int(ofxXmlSettings::kMaxSettingsBytes), 'x') +
                                           "-->\n<window><width>640</width></window>\n");
    ofxXmlSettings settings;
    settings.load(large);
    EXPECT_EQ(settings.getValue("gallery_path", std::string()), "/art");
    EXPECT_EQ(settings.getValue("window:width", 1300), 1300);
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileByteIdentical)
{
    const QByteArray before = "<gallery_path>/home/u/Art</gallery_path>\n<window>\n    <width>700</width>\n</window>\n";
    const std::string path = settingsFile(before);
    ofxXmlSettings settings;
    ASSERT_TRUE(settings.load(path));
    // The new value makes the file to be written longer than the old one.
    settings.setValue("gallery_path", std::string(4000, 'p'));

    // The disk takes no more than the old file's size, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // The soft limit is set to the old file's size, and the hard limit is kept.
    const rlimit limit{rlim_t(before.size()), previous.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool saved = settings.save(path);
    // The limit is restored before any expectation runs.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(testenv::readFile(QString::fromStdString(path)), before);
    // The only file left in the folder is settings.xml, so nothing written along the way is left
    // behind.
    EXPECT_EQ(QDir(testenv::homePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
}

TEST(SettingsFile, ALinkOrDeviceInThePlaceOfTheFileIsNeverWrittenThrough)
{
    const QString folder = testenv::homePath() + "/links";
    ASSERT_TRUE(testenv::writeFile(folder + "/elsewhere.xml", "<kept>1</kept>\n"));
    const std::string link = (folder + "/settings.xml").toStdString();
    // settings.xml is a link to another file, and device.xml is a link to /dev/null.
    std::filesystem::create_symlink((folder + "/elsewhere.xml").toStdString(), link);
    const std::string device = (folder + "/device.xml").toStdString();
    std::filesystem::create_symlink("/dev/null", device);

    ofxXmlSettings settings;
    settings.setValue("window:width", 640);
    EXPECT_FALSE(settings.save(link));
    EXPECT_FALSE(settings.save(device));
    // Both saves fail, the linked file's content is unchanged, both links are still links, and
    // /dev/null is still a character device.
    EXPECT_EQ(testenv::readFile(folder + "/elsewhere.xml"), "<kept>1</kept>\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(device));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}
