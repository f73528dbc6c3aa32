#pragma once

// Helpers of the asset and language tests: archives made at test time, snapshots of a
// folder tree, and an answer to the next message box.

#include <QApplication>
#include <QByteArray>
#include <QDirIterator>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <quazip.h>
#include <quazipfile.h>

#include <vector>

namespace assettest {

struct ZipEntry
{
    QString name;
    QByteArray data;
    bool stored = false;  // kept uncompressed, so that its bytes appear in the archive as they are
};

// Writes a ZIP archive with the entries in this order, names in UTF-8.
inline bool makeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry& entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name), nullptr, 0,
                       entry.stored ? 0 : Z_DEFLATED))
            return false;
        if (file.write(entry.data) != entry.data.size())
            return false;
        file.close();
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// Every file below the folder by its path relative to the folder, with its content.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(path.mid(folder.size() + 1), file.readAll());
    }
    return files;
}

// The files that are new or changed in `after`.
inline QMap<QString, QByteArray> changes(const QMap<QString, QByteArray>& before,
                                         const QMap<QString, QByteArray>& after)
{
    QMap<QString, QByteArray> changed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    return changed;
}

// Answers every message box shown while it exists with its Ok button, noting what it said.
class MessageBoxAnswerer
{
public:
    MessageBoxAnswerer()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            titles.append(box->windowTitle());
            texts.append(box->text());
            box->button(QMessageBox::Ok)->click();
        });
        timer.start();
    }

    QStringList titles;
    QStringList texts;

private:
    QTimer timer;
};

} // namespace assettest
