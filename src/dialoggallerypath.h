#pragma once

// The small modal dialog in which the user types or browses for the projects folder.
// It reads the stored folder when it is built and stores a confirmed one.

#include <QDialog>
#include <QString>

class Ui_DialogGalleryPath;

class DialogGalleryPath : public QDialog
{
    Q_OBJECT

public:
    explicit DialogGalleryPath(QWidget* parent = nullptr);
    ~DialogGalleryPath() override;

    // True when no settings file exists yet (a first start).
    bool IsSettingsFileMissing() const;
    // The stored or default folder, or the one confirmed with OK.
    QString GetPath() const;

private slots:
    void on_buttonBrowse_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    void LoadPath();

    Ui_DialogGalleryPath* ui;
    QString mSettingsPath;
    QString mPath;
};
