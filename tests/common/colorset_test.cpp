/*
 * Tests the text form of one colour-set entry and the list operations of a colour set. A helper
 * writes an entry into a QString through QTextStream, so the write tests can compare exact lines.
 * The read tests feed those lines back through Read on the same stream, one entry per line. The
 * set tests cover naming, adding with duplicate rejection, lookup and removal by colour, and
 * random colours. Those colours are drawn from Qt's process-wide qrand generator and kept sorted
 * by hue.
 */
#include "colorset.h"

#include <gtest/gtest.h>

#include <QTextStream>

namespace {

// Returns exactly what Write produced; the flush is needed so buffered output reaches the string
// before it is returned.
QString written(const ColorSetEntry& entry)
{
    QString text;
    QTextStream stream(&text);
    entry.Write(stream);
    stream.flush();
    return text;
}

} // namespace

TEST(ColorSetEntry, WritesOneLinePerEntry)
{
    // The line is "#rrggbb", then a tab and the label only when the label is non-empty, then a
    // newline; the index 3 never appears in the text.
    EXPECT_EQ(written(ColorSetEntry(QColor(255, 0, 0), 3, "Warm")), "#ff0000\tWarm\n");
    EXPECT_EQ(written(ColorSetEntry(QColor(0x2b, 0x77, 0xb0), -1, "")), "#2b77b0\n");
    // Translucent colours keep their alpha.
    EXPECT_EQ(written(ColorSetEntry(QColor(255, 0, 0, 0x80), 0, "")), "#80ff0000\n");
    // Tabs and line breaks in a label would split the entry: they become blanks.
    EXPECT_EQ(written(ColorSetEntry(QColor(0, 0, 0), 0, "Deep\tsea\r\nblue")), "#000000\tDeep sea  blue\n");
}

TEST(ColorSetEntry, ReadsWhatItWrites)
{
    // Covers a label with a tab and a newline, a fully transparent colour and an empty label, so
    // the round trip checks both alpha and label clean-up.
    const ColorSetEntry entries[] = {
        {QColor(255, 0, 0), 0, "Warm"},
        {QColor(1, 2, 3, 4), 0, "almost\tgone\nnext line"},
        {QColor(10, 20, 30), 0, ""},
        {QColor(0, 0, 0, 0), 0, "clear"},
    };
    QString text;
    QTextStream out(&text);
    for (const ColorSetEntry& entry : entries)
        entry.Write(out);
    out.flush();

    // Reads from the same string the entries were written into; each Read is expected to consume
    // one line.
    QTextStream in(&text);
    for (const ColorSetEntry& entry : entries) {
        ColorSetEntry read;
        ASSERT_TRUE(read.Read(in)) << text.toStdString();
        EXPECT_EQ(read.color, entry.color);
        EXPECT_EQ(read.color.alpha(), entry.color.alpha());
        QString label = entry.label;
        // Only tabs and newlines are replaced on the expected side, since these labels hold no
        // carriage return.
        EXPECT_EQ(read.label, label.replace('\t', ' ').replace('\n', ' '));
        // A default-constructed entry still has index -1 after a successful Read.
        EXPECT_EQ(read.index, -1);  // not part of the line
    }
    // After four reads nothing is left, which shows Write emits exactly one line per entry.
    EXPECT_TRUE(in.atEnd());
}

TEST(ColorSetEntry, ReadingTable)
{
    struct Case
    {
        QString line;
        bool ok;
        QColor color;
        QString label;
    };
    const QColor previous(9, 9, 9);
    // Each case starts from colour (9, 9, 9), index 5 and label "old", and a failing line must
    // leave colour and label as they were. Empty fields between tabs are skipped, text after the
    // label is dropped, and a colour name alone gives an empty label.
    const Case cases[] = {
        {"#ff0000\t\tWarm", true, QColor(255, 0, 0), "Warm"},
        {"#00ff00\tGreen\textra", true, QColor(0, 255, 0), "Green"},
        {"navy", true, QColor(0, 0, 128), ""},
        {"nocolour\tLabel", false, previous, "old"},
        {"", false, previous, "old"},
        {"\t\t", false, previous, "old"},
    };
    for (const Case& c : cases) {
        QString text = c.line + "\n";
        QTextStream stream(&text);
        ColorSetEntry entry(previous, 5, "old");
        EXPECT_EQ(entry.Read(stream), c.ok) << c.line.toStdString();
        EXPECT_EQ(entry.color, c.color) << c.line.toStdString();
        EXPECT_EQ(entry.label, c.label) << c.line.toStdString();
        // Read leaves the index alone whether it succeeds or fails.
        EXPECT_EQ(entry.index, 5);
    }
}

TEST(ColorSetEntry, OverlongLinesAreSkippedWhole)
{
    const QString longLabel(ColorSetEntry::maxLineLength, 'x');
    const QString exact = "#123456\t" + QString(ColorSetEntry::maxLineLength - 8, 'y');
    QString text = "#ff0000\t" + longLabel + "\n" + exact + "\n#00ff00\tNext\n";
    QTextStream stream(&text);

    ColorSetEntry entry;
    // The overlong line fails but is consumed whole, so the next Read starts at the second line
    // rather than in the middle of the label.
    EXPECT_FALSE(entry.Read(stream));
    EXPECT_TRUE(entry.Read(stream));  // a line of exactly the limit is fine
    EXPECT_EQ(entry.color, QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(entry.Read(stream));
    EXPECT_EQ(entry.color, QColor(0, 255, 0));
    EXPECT_EQ(entry.label, "Next");
}

TEST(ColorSet, LookUpAddAndRemove)
{
    ColorSet set;
    EXPECT_EQ(set.GetName(), "");
    set.SetName("Autumn");
    EXPECT_EQ(set.GetName(), "Autumn");

    EXPECT_TRUE(set.Add({QColor(255, 0, 0), 1, "Red"}));
    EXPECT_TRUE(set.Add({QColor(0, 0, 255), 2, "Blue"}));
    // Same RGB as the first entry with only alpha changed counts as a duplicate, so the set keeps
    // two entries.
    EXPECT_FALSE(set.Add({QColor(255, 0, 0, 10), 3, "Red again"}));  // alpha is not compared
    ASSERT_EQ(set.GetEntries().size(), 2);
    EXPECT_EQ(set.GetEntries()[1].label, "Blue");
    EXPECT_EQ(set.IndexOf(QColor(0, 0, 255)), 1);
    // Red built from HSV must still be found among entries built from RGB.
    EXPECT_TRUE(set.Contains(QColor::fromHsv(0, 255, 255)));
    EXPECT_EQ(set.IndexOf(QColor(1, 1, 1)), -1);

    EXPECT_FALSE(set.Remove(QColor(1, 1, 1)));
    EXPECT_EQ(set.GetEntries().size(), 2);
    EXPECT_TRUE(set.Remove(QColor(255, 0, 0)));
    ASSERT_EQ(set.GetEntries().size(), 1);
    EXPECT_EQ(set.GetEntries()[0].label, "Blue");

    // An empty list clears the set.
    set.SetEntries({});
    EXPECT_TRUE(set.GetEntries().isEmpty());
}

TEST(ColorSet, RandomColoursAreSortedByHue)
{
    ColorSet set;
    set.SetEntries({{QColor(0, 0, 255), -1, "blue"}, {QColor(128, 128, 128), -1, "grey"}});
    // QColor reports hue -1 for an achromatic colour, so grey sorts before blue at hue 240 even
    // though no colour was added.
    set.AddRandomColors(0);  // sorts all the same
    EXPECT_EQ(set.GetEntries()[0].label, "grey");

    set.AddRandom(50);
    ASSERT_EQ(set.GetEntries().size(), 52);
    for (int i = 1; i < set.GetEntries().size(); ++i)
        EXPECT_LE(set.GetEntries()[i - 1].color.hue(), set.GetEntries()[i].color.hue());
    int random = 0;
    for (const ColorSetEntry& entry : set.GetEntries()) {
        EXPECT_EQ(entry.color.alpha(), 255);
        // The 50 random entries carry index 0 while the two set earlier carry -1, so counting
        // index 0 finds exactly the added ones.
        if (entry.index == 0)
            ++random;
    }
    EXPECT_EQ(random, 50);
    // A negative count adds nothing.
    set.AddRandomColors(-3);
    EXPECT_EQ(set.GetEntries().size(), 52);
}

TEST(ColorSet, RandomColoursRepeatForTheSameSeed)
{
    // Blue, green and red are drawn in this order from Qt's process-wide generator.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(7);
    // Draws the expected colour from the same seed: blue first, then green, then red, each reduced
    // modulo 256.
    const int blue = qrand() % 256, green = qrand() % 256, red = qrand() % 256;
    ColorSet one;
    qsrand(7);
    one.AddRandomColors(1);
    EXPECT_EQ(one.GetEntries().at(0).color, QColor(red, green, blue));

    // Two sets filled from the same seed must match entry by entry, after sorting.
    ColorSet first, second;
    qsrand(2024);
    first.AddRandomColors(30);
    qsrand(2024);
    second.AddRandomColors(30);
    QT_WARNING_POP
    ASSERT_EQ(first.GetEntries().size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(first.GetEntries()[i].color, second.GetEntries()[i].color) << i;
}
