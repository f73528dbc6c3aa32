/*
 * Tests for DialogGalleryPath, the dialog that picks the projects folder and records it under the
 * key gallery_path in the settings.xml of the application's data location. The anonymous helpers
 * build the settings path and the default folder under Pictures, and read the stored value back.
 * The fixture finds child widgets by object name and drives the modal exec() loop from timers. The
 * tests cover the form's texts, the first-start default, Ok and Cancel, a cancelled folder
 * chooser, and an empty settings file.
 */
#include "dialoggallerypath.h"

#include "application.h"
#include "ofxXmlSettings.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString settingsPath()
{
    return Application::GetDataLocation() + "/Data/settings.xml";
}

QString defaultFolder()
{
    return Application::GetPicturesLocation() + "/Mirovane";
}

std::string storedFolder()
{
    ofxXmlSettings settings;
    settings.load(settingsPath().toStdString());
    // The "<absent>" fallback tells a missing key apart from a stored empty path.
    return settings.getValue("gallery_path", std::string("<absent>"));
}

class DialogGalleryPathTest : public ::testing::Test
{
protected:
    // Creates the Data folder that settingsPath points into before each test.
    void SetUp() override { QDir().mkpath(Application::GetDataLocation() + "/Data"); }

    // Runs the dialog's modal loop; the action runs once the loop is up.
    static int execWith(DialogGalleryPath& dialog, std::function<void()> action)
    {
        // A zero-delay timer fires only once an event loop runs, so the action runs inside exec's
        // modal loop, after the dialog is up.
        QTimer::singleShot(0, action);
        return dialog.exec();
    }

    static QLineEdit* field(DialogGalleryPath& dialog)
    {
        return dialog.findChild<QLineEdit*>("lineeditPath");
    }

    static QPushButton* standardButton(DialogGalleryPath& dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
};

} // namespace

TEST_F(DialogGalleryPathTest, FormHasItsTextsAndControls)
{
    DialogGalleryPath dialog;
    EXPECT_EQ(dialog.objectName(), "DialogGalleryPath");
    EXPECT_EQ(dialog.windowTitle(), "Mirovane Projects Path");
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->text(),
              "Please, select a folder for your Mirovane projects:");
    EXPECT_EQ(dialog.findChild<QPushButton*>("buttonBrowse")->text(), "Browse ...");
    EXPECT_NE(standardButton(dialog, QDialogButtonBox::Ok), nullptr);
    EXPECT_NE(standardButton(dialog, QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(dialog.size(), QSize(400, 108));
}

TEST_F(DialogGalleryPathTest, FirstStartOffersTheDefaultFolder)
{
    DialogGalleryPath dialog;
    EXPECT_TRUE(dialog.IsSettingsFileMissing());
    EXPECT_EQ(field(dialog)->text(), defaultFolder());
    EXPECT_EQ(dialog.GetPath(), defaultFolder());
}

TEST_F(DialogGalleryPathTest, OkStoresTheTypedFolderAndKeepsTheWindowKeys)
{
    // Besides gallery_path the file holds a window block, which the Ok test expects to be written
    // back unchanged.
    testenv::writeFile(settingsPath(),
                       "<gallery_path>/old</gallery_path>\n<window>\n    <width>800</width>\n</window>\n");
    DialogGalleryPath dialog;
    EXPECT_FALSE(dialog.IsSettingsFileMissing());
    EXPECT_EQ(dialog.GetPath(), "/old");

    const int result = execWith(dialog, [&] {
        field(dialog)->setText("/new & <better>");
        standardButton(dialog, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetPath(), "/new & <better>");
    // The stored text is XML-escaped: "&" becomes "&amp;", "<" becomes "&lt;" and ">" becomes
    // "&gt;".
    EXPECT_EQ(testenv::readFile(settingsPath()),
              "<gallery_path>/new &amp; &lt;better&gt;</gallery_path>\n"
              "<window>\n    <width>800</width>\n</window>\n");
}

TEST_F(DialogGalleryPathTest, CancelStoresNothing)
{
    testenv::writeFile(settingsPath(), "<gallery_path>/stored</gallery_path>\n");
    DialogGalleryPath dialog;
    const int result = execWith(dialog, [&] {
        field(dialog)->setText("/typed");
        standardButton(dialog, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // After Rejected, both the dialog's path and the file still hold the value loaded at
    // construction.
    EXPECT_EQ(dialog.GetPath(), "/stored");
    EXPECT_EQ(storedFolder(), "/stored");
}

TEST_F(DialogGalleryPathTest, CancelledChooserEmptiesTheFieldAndOkStoresTheEmptyFolder)
{
    DialogGalleryPath dialog;
    execWith(dialog, [&] {
        // Close the folder chooser as soon as it shows, then confirm the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                chooser->reject();
            QTimer::singleShot(0, [&] { standardButton(dialog, QDialogButtonBox::Ok)->click(); });
        });
        dialog.findChild<QPushButton*>("buttonBrowse")->click();
    });
    EXPECT_EQ(dialog.GetPath(), "");
    DialogGalleryPath next;
    // The empty path stored by Ok reads back as the default folder in a new dialog.
    EXPECT_EQ(next.GetPath(), defaultFolder());
}

TEST_F(DialogGalleryPathTest, AnEmptySettingsFileCountsAsPresent)
{
    // An existing file without a gallery_path key is not missing, yet still yields the default
    // folder.
    testenv::writeFile(settingsPath(), "");
    DialogGalleryPath dialog;
    EXPECT_FALSE(dialog.IsSettingsFileMissing());
    EXPECT_EQ(dialog.GetPath(), defaultFolder());
}
