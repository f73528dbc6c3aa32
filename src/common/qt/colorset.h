#pragma once

// Colour sets: named, ordered lists of colours, each with an optional label, and the
// one-line text form of an entry: the colour as "#rrggbb" ("#aarrggbb" when not opaque),
// then a tab and the label when there is one.
//
//     #ff0000<TAB>Warm
//     #2b77b0

#include <QColor>
#include <QString>
#include <QVector>

class QTextStream;

struct ColorSetEntry
{
    // Lines longer than this are not read as entries.
    static constexpr int maxLineLength = 4096;

    ColorSetEntry() = default;
    ColorSetEntry(const QColor& color, int index, const QString& label);

    // Writes the entry's line. Tabs and line breaks in the label become blanks, so that
    // the line reads back as this one entry.
    void Write(QTextStream& stream) const;
    // Reads one line: a colour text, and the label after a tab. False, and the entry
    // unchanged, for a line that names no colour or is longer than maxLineLength (the
    // whole line is consumed either way).
    bool Read(QTextStream& stream);

    QColor color = QColor(0, 0, 0, 255);
    int index = -1;  // carried along, not interpreted here
    QString label;
};

class ColorSet
{
public:
    ColorSet() = default;

    const QString& GetName() const { return name; }
    void SetName(const QString& newName) { name = newName; }
    const QVector<ColorSetEntry>& GetEntries() const { return entries; }
    void SetEntries(const QVector<ColorSetEntry>& newEntries) { entries = newEntries; }

    // The position of the first entry of an equal colour (alpha not compared), or -1.
    int IndexOf(const QColor& color) const;
    bool Contains(const QColor& color) const { return IndexOf(color) >= 0; }
    // Appends the entry unless an equal colour is in the set.
    bool Add(const ColorSetEntry& entry);
    // Removes the first entry of an equal colour.
    bool Remove(const QColor& color);

    // Appends `count` random opaque colours (from Qt's process-wide generator)
    // and sorts the whole set by hue, greys first; the order of equal hues is not defined.
    void AddRandomColors(int count);
    void AddRandom(int count) { AddRandomColors(count); }

private:
    QVector<ColorSetEntry> entries;
    QString name;
};
