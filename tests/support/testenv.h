#pragma once

// Shared helpers of the tests: the temporary per-user folders and small file helpers.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object.
class TemporaryHome
{
public:
    TemporaryHome();
    QString path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
};

// The HOME folder of this test process.
QString homePath();

// Writes bytes to a file, creating its folder; returns false when that fails.
bool writeFile(const QString& path, const QByteArray& content);
// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace testenv
