#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace testenv {

namespace {

void setEnv(const char* name, const QString& value)
{
    setenv(name, value.toLocal8Bit().constData(), 1);
}

} // namespace

TemporaryHome::TemporaryHome() : mDir(QDir::tempPath() + "/mirovane-test-XXXXXX")
{
    const QString home = mDir.path();
    QDir(home).mkpath(".config");
    QDir(home).mkpath(".local/share");
    QDir(home).mkpath(".cache");
    QDir(home).mkpath("runtime");
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + "/.config");
    setEnv("XDG_DATA_HOME", home + "/.local/share");
    setEnv("XDG_CACHE_HOME", home + "/.cache");
    setEnv("XDG_RUNTIME_DIR", home + "/runtime");
}

QString homePath()
{
    return QString::fromLocal8Bit(std::getenv("HOME"));
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace testenv
