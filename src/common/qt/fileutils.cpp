#include "fileutils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace {

// The absolute path with every symbolic link of its existing part resolved, so that two
// spellings of one place compare equal even when the place does not exist yet.
QString resolvedPath(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString head = absolute;
    QString tail;
    while (!QFileInfo::exists(head)) {
        const int slash = head.lastIndexOf('/');
        if (slash <= 0)
            return absolute;
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    return QFileInfo(head).canonicalFilePath() + tail;
}

bool isInsideFolder(const QString& path, const QString& folder)
{
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    return path.startsWith(prefix);
}

bool makeFolder(const QString& folder)
{
    QDir dir(folder);
    return dir.exists() || dir.mkpath(".");
}

// Writes the source's bytes over the target through a temporary file that replaces the
// target only when it is complete.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;

    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    while (true) {
        const qint64 count = in.read(chunk.data(), chunk.size());
        if (count == 0)
            return out.commit();
        if (count < 0 || out.write(chunk.constData(), count) != count) {
            out.cancelWriting();
            return false;
        }
    }
}

// One file of a copy, into a folder that exists.
bool copyOneFile(const QString& source, const QString& target, bool overwrite)
{
    if (!QFileInfo::exists(target))
        return QFile::copy(source, target);
    if (!overwrite || resolvedPath(source) == resolvedPath(target))
        return true;
    return replaceWithCopy(source, target);
}

} // namespace

bool cpDir(const QString& source, const QString& target, bool overwrite)
{
    if (QFileInfo(source).isDir()) {
        // Copying a folder into itself would list its own copy again at every level.
        const QString sourceFolder = resolvedPath(source);
        const QString targetFolder = resolvedPath(target);
        if (targetFolder == sourceFolder)
            return true;
        if (isInsideFolder(targetFolder, sourceFolder))
            return false;
    }

    if (!makeFolder(QFileInfo(target).absoluteFilePath()))
        return false;

    bool ok = true;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString from = source + "/" + entry.fileName();
        const QString to = target + "/" + entry.fileName();
        if (entry.isDir()) {
            if (!cpDir(from, to, overwrite))
                ok = false;
        } else if (entry.isFile()) {
            if (!copyOneFile(from, to, overwrite))
                ok = false;
        } else {
            qDebug() << "Unhandled item" << entry.filePath() << "in cpDir";
        }
    }
    return ok;
}

bool cpFile(const QString& source, const QString& target, bool overwrite)
{
    if (!makeFolder(QFileInfo(target).absolutePath()))
        return false;
    if (!QFileInfo(source).absoluteDir().exists())
        return false;
    return copyOneFile(source, target, overwrite);
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

bool writeTextFile(const QString& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream << text;
    stream.flush();
    file.close();
    // A full disk shows only here; the text is then not (wholly) in the file.
    return stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

QByteArray fileHash(const QString& path, QCryptographicHash::Algorithm algorithm)
{
    QCryptographicHash hash(algorithm);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && !hash.addData(&file))
        hash.reset();
    return hash.result();
}

QString fileHashHex(const QString& path, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(fileHash(path, algorithm).toHex());
}

namespace {

// A file name split into the part before its number suffix and the suffix's number.
struct NumberedName
{
    QString base;
    qint64 number = 0;
};

NumberedName splitNumberedName(const QString& name, const QRegularExpression& suffix)
{
    NumberedName parts{name, 0};
    const QRegularExpressionMatch match = suffix.match(name);
    if (!match.hasMatch())
        return parts;
    parts.base.remove(match.capturedStart(), match.capturedLength());
    static const QRegularExpression digits("\\d+");
    const QRegularExpressionMatch number = digits.match(match.captured(1));
    if (number.hasMatch())
        parts.number = number.captured().toInt();  // 0 when beyond the int range
    return parts;
}

} // namespace

QString makeUniqueName(const QString& name, const QStringList& existingNames,
                       const QString& suffixPattern, const QString& format, int firstNumber,
                       Qt::CaseSensitivity cs, const QString& excludedName)
{
    const QRegularExpression suffix(suffixPattern, cs == Qt::CaseInsensitive
                                                       ? QRegularExpression::CaseInsensitiveOption
                                                       : QRegularExpression::NoPatternOption);
    // Names compare through this key, so that a set finds them with the asked case rule.
    const auto key = [cs](const QString& text) {
        return cs == Qt::CaseInsensitive ? text.toCaseFolded() : text;
    };

    const NumberedName own = splitNumberedName(name, suffix);
    QSet<QString> considered;
    QSet<qint64> usedNumbers;
    for (const QString& existing : existingNames) {
        if (existing.compare(excludedName, cs) == 0)
            continue;
        considered.insert(key(existing));
        const NumberedName parts = splitNumberedName(existing, suffix);
        if (parts.base.compare(own.base, cs) == 0)
            usedNumbers.insert(parts.number);
    }

    if (!considered.contains(key(name)) && !usedNumbers.contains(own.number))
        return name;

    qint64 number = firstNumber;
    while (usedNumbers.contains(number))
        ++number;
    // Each existing name can stop at most one candidate, so one more try than there are
    // names always finds a free one, unless every candidate is the same text (a format
    // without %2). The base goes in with the number in one pass, so a "%1" or "%2" inside
    // the base stays as it is.
    for (int attempt = 0; attempt <= considered.size(); ++attempt, ++number) {
        const QString candidate = format.arg(own.base, QString::number(number));
        if (!considered.contains(key(candidate)))
            return candidate;
    }
    return QString();
}
