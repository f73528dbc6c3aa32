// The settings file as start-up finds it: where it is, and what counts as damaged.

#include "SettingsFile.h"
#include "application.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <filesystem>

TEST(SettingsFileAtStart, LivesInTheDataFolder)
{
    // The expected path is settings.xml inside the Data subfolder of
    // Application::GetDataLocation().
    EXPECT_EQ(settingsFilePath(), (Application::GetDataLocation() + "/Data/settings.xml").toStdString());
}

TEST(SettingsFileAtStart, OnlyAFileWithoutAReadableFolderIsSetAside)
{
    const QString folder = testenv::homePath() + "/damage";
    const std::string path = (folder + "/settings.xml").toStdString();
    struct Case
    {
        const char* what;
        QByteArray content;
        bool damaged;
    };
    // The expected rule: an empty file, noise, or a file cut before or inside gallery_path is set
    // aside; a file cut after it, one without gallery_path, and one storing an empty folder all
    // stay.
    const Case cases[] = {
        {"empty", "", true},
        {"noise", QByteArray("\x01\xff\x13 noise \x7f", 12), true},
        {"cut before the folder", "<window><width>640</width></window>\n<gallery_pa", true},
        {"cut inside the folder", "<window><width>640</width></window>\n<gallery_path>/x", true},
        {"cut after the folder", "<gallery_path>/art</gallery_path>\n<window><wid", false},
        {"only the window (dialog cancelled)", "<window><width>640</width></window>\n", false},
        {"a stored empty folder", "<gallery_path></gallery_path>\n", false},
        {"sound", "<gallery_path>/art</gallery_path>\n", false},
    };
    for (const Case& c : cases) {
        // Clearing the folder first keeps an earlier case's .damaged file from taking the name, so
        // every damaged case can expect exactly settings.xml.damaged.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(testenv::writeFile(QString::fromStdString(path), c.content));
        EXPECT_EQ(setAsideDamagedSettingsFile(path), c.damaged) << c.what;
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)), !c.damaged) << c.what;
        if (c.damaged)
            EXPECT_EQ(testenv::readFile(folder + "/settings.xml.damaged"), c.content) << c.what;
    }

    // A folder or a link to an endless device: moved aside as they are (a link stays a
    // link); a second damaged file finds the first one's name taken.
    QDir(folder).removeRecursively();
    // mkpath on the file's own path leaves a directory named settings.xml.
    QDir().mkpath(QString::fromStdString(path));
    EXPECT_TRUE(setAsideDamagedSettingsFile(path));
    EXPECT_TRUE(QFileInfo(folder + "/settings.xml.damaged").isDir());
    std::filesystem::create_symlink("/dev/zero", path);
    // settings.xml.damaged is already the moved directory, so the link must land at the -2 name;
    // is_symlink shows the link itself moved, not the device it points to.
    EXPECT_TRUE(setAsideDamagedSettingsFile(path));
    EXPECT_TRUE(std::filesystem::is_symlink((folder + "/settings.xml.damaged-2").toStdString()));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    // With nothing at the path the call returns false.
    EXPECT_FALSE(setAsideDamagedSettingsFile(path)) << "nothing there";
}
