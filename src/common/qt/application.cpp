#include "application.h"

#include <QCoreApplication>
#include <QStandardPaths>

QString homeLocation() { return QStandardPaths::writableLocation(QStandardPaths::HomeLocation); }
QString tempLocation() { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }
QString picturesLocation() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }
QString documentsLocation() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString downloadLocation() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
QString applicationDirPath() { return QCoreApplication::applicationDirPath(); }
QString executableDirPath() { return QCoreApplication::applicationDirPath(); }

QString Application::GetDataLocation()
{
    // DataLocation is the per-application folder named after organisation and application.
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

QString Application::GetHomeLocation() { return homeLocation(); }
QString Application::GetTempLocation() { return tempLocation(); }
QString Application::GetPicturesLocation() { return picturesLocation(); }
QString Application::GetDocumentsLocation() { return documentsLocation(); }
QString Application::GetDownloadLocation() { return downloadLocation(); }
QString Application::GetApplicationDirPath() { return applicationDirPath(); }
QString Application::GetExecutableDirPath() { return executableDirPath(); }
