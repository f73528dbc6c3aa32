#include "colorset.h"

#include "qtutils.h"

#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

// Reads one line of at most `limit` characters; a longer line is consumed whole and
// gives false.
bool readLimitedLine(QTextStream& stream, int limit, QString& line)
{
    // A piece shorter than limit + 1 characters has reached the end of its line.
    line = stream.readLine(limit + 1);
    if (line.size() <= limit)
        return true;
    QString rest;
    do {
        rest = stream.readLine(limit + 1);
    } while (rest.size() == limit + 1);
    return false;
}

} // namespace

ColorSetEntry::ColorSetEntry(const QColor& color, int index, const QString& label)
    : color(color), index(index), label(label)
{
}

void ColorSetEntry::Write(QTextStream& stream) const
{
    stream << color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    if (!label.isEmpty()) {
        QString oneLine = label;
        oneLine.replace(QRegularExpression("[\\t\\r\\n\\x{2028}\\x{2029}]"), " ");
        stream << '\t' << oneLine;
    }
    stream << '\n';
}

bool ColorSetEntry::Read(QTextStream& stream)
{
    QString line;
    if (!readLimitedLine(stream, maxLineLength, line))
        return false;
    const QStringList parts = line.split('\t', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    QColor parsed;
    parsed.setNamedColor(parts.first());
    if (!parsed.isValid())
        return false;
    color = parsed;
    label = parts.size() > 1 ? parts.at(1) : QString();
    return true;
}

int ColorSet::IndexOf(const QColor& color) const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (colorsEqual(entries.at(i).color, color))
            return i;
    }
    return -1;
}

bool ColorSet::Add(const ColorSetEntry& entry)
{
    if (Contains(entry.color))
        return false;
    entries.append(entry);
    return true;
}

bool ColorSet::Remove(const QColor& color)
{
    const int at = IndexOf(color);
    if (at < 0)
        return false;
    entries.remove(at);
    return true;
}

void ColorSet::AddRandomColors(int count)
{
    // Qt's process-wide generator, so that a qsrand seed repeats the colours (deprecated
    // in Qt 5.15, and still what callers seed).
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    for (int i = 0; i < count; ++i) {
        const int blue = qrand() % 256;
        const int green = qrand() % 256;
        const int red = qrand() % 256;
        entries.append(ColorSetEntry(QColor(red, green, blue, 255), 0, QString()));
    }
    QT_WARNING_POP
    std::sort(entries.begin(), entries.end(),
              [](const ColorSetEntry& a, const ColorSetEntry& b) { return a.color.hue() < b.color.hue(); });
}
