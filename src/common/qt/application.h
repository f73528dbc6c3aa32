#pragma once

// Standard folder locations. Each getter returns a path with '/' separators and no
// trailing separator, as Qt gives it, and creates no folder.

#include <QString>

class Application
{
public:
    static QString GetDataLocation();
    static QString GetHomeLocation();
    static QString GetTempLocation();
    static QString GetPicturesLocation();
    static QString GetDocumentsLocation();
    static QString GetDownloadLocation();
    static QString GetApplicationDirPath();
    static QString GetExecutableDirPath();
};

QString homeLocation();
QString tempLocation();
QString picturesLocation();
QString documentsLocation();
QString downloadLocation();
QString applicationDirPath();
QString executableDirPath();
