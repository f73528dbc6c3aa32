#include "assetmanager.h"

#include "application.h"
#include "assetinfo.h"
#include "dbg.h"
#include "fileutils.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

namespace {

// File names of papers, colour sets and stencils that clash are numbered so.
const char* const pngNumberPattern = "( *\\d+ *)?\\.png$";
const char* const pngNamePattern = "%1 %2.png";

// Names that could reach outside their folder, or that some file system would read as
// another name: ".", "..", and also ".. " and "...", which Windows trims to "..".
bool isOnlyDotsAndBlanks(const QString& part)
{
    for (const QChar c : part) {
        if (c != '.' && c != ' ')
            return false;
    }
    return true;
}

bool isPlainFileName(const QString& part)
{
    if (part.size() > AssetManager::maxEntryPartLength || isOnlyDotsAndBlanks(part))
        return false;
    for (const QChar c : part) {
        const ushort code = c.unicode();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || c == ':')
            return false;
    }
    return true;
}

// The kind bit of an entry by its top folder (letter case ignored); 0 for entries that
// are not imported, such as files lying directly in "papers" and all brushes.
int kindOfEntry(const QStringList& parts)
{
    const QString top = parts.first();
    if (parts.size() >= 3 && top.compare("papers", Qt::CaseInsensitive) == 0)
        return AssetManager::PAPERS;
    if (parts.size() >= 2 && top.compare("colors", Qt::CaseInsensitive) == 0)
        return AssetManager::COLORS;
    if (parts.size() >= 2 && top.compare("stencils", Qt::CaseInsensitive) == 0)
        return AssetManager::STENCILS;
    return 0;
}

// The archive's current entry, whole and with a good checksum; false when it cannot be
// opened or read, is larger than the cap, or fails its checksum.
bool readCurrentEntry(QuaZip& archive, QByteArray& data)
{
    QuaZipFileInfo64 info;
    if (!archive.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(AssetManager::maxEntryBytes))
        return false;
    QuaZipFile file(&archive);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The size in the archive may lie: never read more than the cap.
    data = file.read(AssetManager::maxEntryBytes + 1);
    const bool readWhole = file.getZipError() == UNZ_OK && quint64(data.size()) == info.uncompressedSize;
    file.close();  // checks the checksum of an entry that was read to its end
    return readWhole && file.getZipError() == UNZ_OK;
}

// Opens a new file for writing in the folder under the first free name made from
// proposedName; never opens an existing file.
bool openNewFile(QFile& file, const QString& folder, const QString& proposedName, const QString& suffix,
                 const QString& numberPattern, const QString& namePattern)
{
    QStringList taken = QDir(folder).entryList(QStringList{"*." + suffix},
                                               QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // A name taken meanwhile by someone else is added and the next number tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            makeUniqueName(proposedName, taken, numberPattern, namePattern, 2, Qt::CaseInsensitive, QString());
        if (name.isEmpty())
            return false;
        file.setFileName(folder + '/' + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isSymLink())
            return false;
        taken.append(name);
    }
    return false;
}

} // namespace

AssetManager& AssetManager::Instance()
{
    static AssetManager manager;
    return manager;
}

AssetManager::AssetManager(QObject* parent) : QObject(parent) {}

AssetManager::~AssetManager() = default;

void AssetManager::BeginUpdate()
{
    batchRunning = true;
    pendingMask = 0;
}

void AssetManager::EndUpdate()
{
    if (batchRunning && pendingMask != 0)
        emit AssetFilesUpdated(pendingMask);
    batchRunning = false;
    pendingMask = 0;
}

bool AssetManager::Announce(int mask)
{
    if (batchRunning) {
        pendingMask |= mask;
        return mask != 0;
    }
    if (mask == 0)
        return false;
    emit AssetFilesUpdated(mask);
    return true;
}

QStringList AssetManager::SafeEntryParts(const QString& entryName)
{
    if (entryName.size() > maxEntryNameLength)
        return QStringList();
    const QStringList parts = entryName.split(QRegExp("\\/|\\\\"), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!isPlainFileName(part))
            return QStringList();
    }
    return parts;
}

bool AssetManager::ImportPackage(const QString& zipPath)
{
    QuaZip archive(zipPath);
    archive.setFileNameCodec("UTF-8");
    if (!archive.open(QuaZip::mdUnzip))
        return false;
    if (archive.getEntriesCount() > maxEntryCount)
        return false;
    const QString dataFolder = Application::GetDataLocation();

    int mask = 0;
    int visited = 0;
    // Entries are visited in archive order, each read as the current entry, so that
    // entries of the same name are never mixed up.
    for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile()) {
        if (++visited > maxEntryCount)
            return false;
        const QString name = archive.getCurrentFileName();
        if (name.endsWith('/') || name.endsWith('\\'))
            continue;  // a folder
        const QStringList parts = SafeEntryParts(name);
        if (parts.isEmpty()) {
            if (!name.split(QRegExp("\\/|\\\\"), Qt::SkipEmptyParts).isEmpty())
                DBG_WRITE_LINE("asset pack entry skipped, unsafe name: " + name.toStdString());
            continue;
        }
        if (parts.size() == 1) {
            QByteArray data;
            if (readCurrentEntry(archive, data) && !data.isEmpty())
                mask |= ImportImageData(data, parts.first(), QString());
            continue;
        }
        const int kind = kindOfEntry(parts);
        if (kind == 0)
            continue;
        QString proposedName;
        if (!WriteAssetFile(archive, dataFolder, parts, pngNumberPattern, pngNamePattern, proposedName))
            return false;
        mask |= kind;
    }
    // A directory that breaks off midway is a damaged archive.
    if (archive.getZipError() != UNZ_OK)
        return false;
    return Announce(mask);
}

bool AssetManager::WriteAssetFile(QuaZip& archive, const QString& dataFolder, const QStringList& entryParts,
                                  const QString& numberPattern, const QString& namePattern, QString& proposedName)
{
    QByteArray data;
    if (!readCurrentEntry(archive, data) || data.isEmpty())
        return false;

    const QString folder = dataFolder + '/' + entryParts.mid(0, entryParts.size() - 1).join('/');
    if (!QDir().mkpath(folder))
        return false;
    const QString fileName = entryParts.last();
    if (proposedName.isEmpty())
        proposedName = fileName;
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot >= 0 ? fileName.mid(dot + 1) : QString();

    QFile file;
    if (!openNewFile(file, folder, proposedName, suffix, numberPattern, namePattern))
        return false;
    const bool written = file.write(data) == data.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // The file is ours alone (it was created here): a partial copy is not left behind.
        file.remove();
        return false;
    }
    return true;
}

bool AssetManager::ImportImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int mask = ImportImageData(file.readAll(), QFileInfo(path).fileName(), QFileInfo(path).path());
    if (mask == 0)
        return false;
    Announce(mask);
    return true;
}

int AssetManager::ImportImageData(const QByteArray& data, const QString&, const QString&)
{
    // Only the image's text entries are wanted: its pixels are never decoded.
    AssetInfo info;
    if (!info.ReadFromImageData(data))
        return 0;
    // Single images are not stored as any kind yet.
    return 0;
}
