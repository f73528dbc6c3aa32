/*
 * Shows and stores the projects folder, kept under the key gallery_path in the XML settings file.
 * The constructor loads the stored folder into the line edit, or a Mirovane folder under the
 * pictures location when none is stored. Browse changes only the line edit. Only OK writes the
 * line edit back to the file and to mPath.
 */
#include "dialoggallerypath.h"

#include "ui_dialoggallerypath.h"

#include "SettingsFile.h"
#include "application.h"
#include "ofxXmlSettings.h"

#include <QFile>
#include <QFileDialog>

DialogGalleryPath::DialogGalleryPath(QWidget* parent)
    : QDialog(parent), ui(new Ui_DialogGalleryPath)
{
    ui->setupUi(this);
    mSettingsPath = QString::fromStdString(settingsFilePath());
    // Runs after setupUi, because it fills the line edit.
    LoadPath();
}

DialogGalleryPath::~DialogGalleryPath()
{
    delete ui;
}

bool DialogGalleryPath::IsSettingsFileMissing() const
{
    return !QFile::exists(mSettingsPath);
}

QString DialogGalleryPath::GetPath() const
{
    return mPath;
}

void DialogGalleryPath::LoadPath()
{
    ofxXmlSettings settings;
    settings.load(mSettingsPath.toStdString());
    const std::string defaultPath = Application::GetPicturesLocation().toStdString() + "/Mirovane";
    mPath = QString::fromStdString(settings.getValue("gallery_path", defaultPath));
    ui->lineeditPath->setText(mPath);
}

void DialogGalleryPath::on_buttonBrowse_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Mirovane Projects Path"), ui->lineeditPath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    ui->lineeditPath->setText(folder);
}

void DialogGalleryPath::on_buttonBox_accepted()
{
    mPath = ui->lineeditPath->text();
    ofxXmlSettings settings;
    // The file is loaded before the value is set, so its other settings are saved back unchanged.
    settings.load(mSettingsPath.toStdString());
    settings.setValue("gallery_path", mPath.toStdString());
    settings.save(mSettingsPath.toStdString());
    accept();
}

void DialogGalleryPath::on_buttonBox_rejected()
{
    reject();
}
