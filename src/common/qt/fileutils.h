#pragma once

// Files and file names on Qt types: folder and file copies, whole text files, file
// digests and the next free numbered file name.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

// Copies the folder's files and sub-folders into the target folder, creating it with its
// missing parents. Existing target files are replaced when overwrite is true and left as
// they are otherwise. Every entry is tried; the result is false when the target folder
// cannot be made or any copy failed. The source is never changed: a target that is the
// source itself changes nothing (true), and a target inside the source is refused (false).
bool cpDir(const QString& source, const QString& target, bool overwrite);

// Copies one file, creating the target's folder. An existing target is replaced when
// overwrite is true (only once the whole copy is written, so a failed copy keeps the old
// target) and kept otherwise, which also answers true. A file copied onto itself is left
// as it is (true).
bool cpFile(const QString& source, const QString& target, bool overwrite);

// The whole file read as text; empty when it cannot be opened.
QString readTextFile(const QString& path);
// Replaces the file's content with the text; false when the file cannot be opened.
bool writeTextFile(const QString& text, const QString& path);

// The digest of the file's bytes; the digest of no bytes when the file cannot be read.
QByteArray fileHash(const QString& path, QCryptographicHash::Algorithm algorithm);
// fileHash as lower-case hexadecimal digits.
QString fileHashHex(const QString& path, QCryptographicHash::Algorithm algorithm);

// The next free numbered name for a file, among existingNames without excludedName.
// suffixPattern is a regular expression for a name's ending whose first capture group holds
// the number, for example "(_\d+)?\.mrv$"; format makes a numbered name from the base (%1)
// and the number (%2), for example "%1_%2.mrv". The name comes back unchanged when it is
// free and its number is unused; otherwise the base with the lowest number from
// firstNumber on that no name of the same base uses and that names no existing file:
// 20240131-174502.mrv gives 20240131-174502_2.mrv, and 20240131-174502_2.mrv then gives
// 20240131-174502_3.mrv. Empty when the format cannot make a free name (it has no %2).
QString makeUniqueName(const QString& name, const QStringList& existingNames,
                       const QString& suffixPattern, const QString& format, int firstNumber,
                       Qt::CaseSensitivity cs, const QString& excludedName);
