/*
 * Checks the text helpers: parsing flags, numbers and bracketed rectangles, escaping XML both
 * ways, hex dumps, eliding a path to a widget's width, messages for exceptions, and normalising
 * angles. Each parser is given, or has built in, a value it returns when the text is not a valid
 * value of the wanted type.
 */
#include "textutils.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <climits>
#include <limits>
#include <new>
#include <stdexcept>

TEST(Parsing, FlagsAndNumbers)
{
    struct BoolCase { const char* text; bool defaultValue; bool expected; };
    // Each unrecognised text is paired with a default so the case checks the fallback. 1, t, TRUE
    // and True read as true, and 0, F and false read as false.
    for (const BoolCase& c : {BoolCase{"1", false, true}, {"t", false, true}, {"TRUE", false, true},
                              {"True", false, true}, {"0", true, false}, {"F", true, false},
                              {"false", true, false}, {" true", false, false}, {"true ", true, true},
                              {"yes", true, true}, {"2", false, false}, {"", true, true}})
        EXPECT_EQ(parseBool(c.text, c.defaultValue), c.expected) << '"' << c.text << '"';

    EXPECT_EQ(stringToInt("42", 7), 42);
    EXPECT_EQ(stringToInt(" -3 ", 7), -3);
    // Surrounding spaces are accepted, but a hex prefix, a trailing unit or a value past int range
    // all give the fallback.
    EXPECT_EQ(stringToInt("0x10", 7), 7);
    EXPECT_EQ(stringToInt("12px", 7), 7);
    EXPECT_EQ(stringToInt("99999999999", 7), 7);
    EXPECT_FLOAT_EQ(stringToFloat("2.5", 1.0f), 2.5f);
    // A comma is not read as a decimal point, and 1e39 is beyond float range, so both give the
    // fallback.
    EXPECT_FLOAT_EQ(stringToFloat("2,5", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(stringToFloat("1e39", 1.0f), 1.0f);
    EXPECT_EQ(variantToInt(QVariant("17"), 7), 17);
    EXPECT_EQ(variantToInt(QVariant("x"), 7), 7);
    EXPECT_EQ(variantToInt(QVariant(), 7), 7);
    EXPECT_FLOAT_EQ(variantToFloat(QVariant(0.25), 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(variantToFloat(QVariant("x"), 1.0f), 1.0f);
}

TEST(Parsing, Rectangles)
{
    // A rectangle running from INT_MAX to INT_MIN is what a refused parse returns. Negative,
    // fractional, missing or absent values all produce it.
    const QRect noIntRect(QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MIN));
    struct Case { const char* text; QRect expected; };
    // Text around the first bracket group is ignored, later groups are skipped, and spaces may sit
    // on either side of the commas.
    for (const Case& c : {Case{"size [10, 20 ,30,40] px", QRect(QPoint(10, 20), QPoint(30, 40))},
                          {"[1,2,3,4][5,6,7,8]", QRect(QPoint(1, 2), QPoint(3, 4))},
                          {"[10, -20, 30, 40]", noIntRect},
                          {"[1.5, 2, 3, 4]", noIntRect},
                          {"[1, 2, 3]", noIntRect},
                          {"", noIntRect},
                          {"[99999999999, 2, 99999999999, 4]", QRect(QPoint(0, 2), QPoint(-1, 4))}})
        EXPECT_EQ(parseIntRect(c.text), c.expected) << c.text;

    const FloatRect rect = parseFloatRect("rect=[0.5,1 , 2.25,\t3]");
    EXPECT_FLOAT_EQ(rect.left, 0.5f);
    EXPECT_FLOAT_EQ(rect.top, 1.0f);
    EXPECT_FLOAT_EQ(rect.right, 2.25f);
    EXPECT_FLOAT_EQ(rect.bottom, 3.0f);
    EXPECT_FALSE(rect.isEmpty());

    // One negative value refuses the whole float rectangle, leaving left at the float maximum and
    // bottom at its negative, which isEmpty reports as empty.
    const FloatRect none = parseFloatRect("[0.5, -1, 2, 3]");
    EXPECT_EQ(none.left, std::numeric_limits<float>::max());
    EXPECT_EQ(none.bottom, -std::numeric_limits<float>::max());
    EXPECT_TRUE(none.isEmpty());

    // A number too large for a float does not convert.
    const QString zeros(50, '0');
    const FloatRect huge = parseFloatRect("[1" + zeros + ", 2, 3, 1" + zeros + "]");
    EXPECT_EQ(huge.left, 0.0f);
    EXPECT_EQ(huge.bottom, -1.0f);
    // Emptiness needs bottom strictly below top, as in top 0 and bottom -1. A zero-size rectangle
    // at 1,1 counts as not empty.
    EXPECT_TRUE((FloatRect{0, 0, 1, -1}).isEmpty());
    EXPECT_FALSE((FloatRect{1, 1, 1, 1}).isEmpty());
}

TEST(Text, XmlEscapes)
{
    const QString input = "Tom & \"Jerry's\" <cartoon> &amp; &lt;";
    const QString escaped = xmlEscape(input);
    // Each of the characters & " ' < > becomes its entity, including the & of text that already
    // looks escaped, so unescaping gives back the input exactly.
    EXPECT_EQ(escaped, "Tom &amp; &quot;Jerry&apos;s&quot; &lt;cartoon&gt; &amp;amp; &amp;lt;");
    EXPECT_EQ(xmlUnescape(escaped), input);
    EXPECT_EQ(xmlEscape("a\"b&c"), "a&quot;b&amp;c");
    // Unescaping makes a single pass, so &amp;lt; becomes &lt; and stops there. The upper-case
    // &LT; is left as it is.
    EXPECT_EQ(xmlUnescape("&amp;lt; &LT; &gt;&quot;&apos;"), "&lt; &LT; >\"'");
}

TEST(Text, HexDumps)
{
    // Each byte prints as two upper-case hex digits, followed by the byte count in brackets; empty
    // input prints only (0).
    EXPECT_EQ(hexDump(std::string("\x01\xAB", 2), false), "01 AB (2)");
    EXPECT_EQ(hexDump(std::string(), true), "(0)");
    // The embedded zero byte is dumped and counted, because the length comes from the std::string.
    EXPECT_EQ(hexDump(std::string("\0z", 2), true), "00 7A (2)");
    // The é becomes the single Latin-1 byte E9, so the count is 2 characters, not its three UTF-8
    // bytes.
    EXPECT_EQ(hexDumpLatin1(QString::fromUtf8("A\xC3\xA9"), false), "41 E9 (2)");
}

TEST(Text, ElidesPathsToTheWidgetWidth)
{
    QWidget widget;
    const QFontMetrics metrics = widget.fontMetrics();
    const QString path = "C:/Users/me/Documents/Projects/file.txt";

    struct Case { QString fitsExactly; QString expected; };
    for (const Case& c : {Case{path, path},
                          {"C:/Users/me/.../Projects/file.txt", "C:/Users/me/.../Projects/file.txt"},
                          {"C:/Users/.../file.txt", "C:/Users/.../file.txt"},
                          {"C:/...", "C:/..."},
                          {"", "C:/..."}}) {
        // Setting the width to exactly the advance of each expected string checks that elidePath
        // returns the longest form that fits. Middle folders become ... one more at a time, down
        // to the drive plus ..., which also comes back at zero width.
        widget.setFixedWidth(metrics.horizontalAdvance(c.fitsExactly));
        EXPECT_EQ(elidePath(&widget, path), c.expected) << c.fitsExactly.toStdString();
    }

    // Paths made of "..." parts must not run the shortening off its list.
    widget.setFixedWidth(0);
    // At zero width, paths made only of ... parts, or of empty parts, shrink to a bare ....
    EXPECT_EQ(elidePath(&widget, ".../.../..."), "...");
    EXPECT_EQ(elidePath(&widget, "a/.../.../..."), "...");
    EXPECT_EQ(elidePath(&widget, "//"), "...");
}

TEST(Text, ExceptionMessages)
{
    // Both allocation failures, including the derived bad_array_new_length, give the same fixed
    // message. Other exceptions pass their what() text through, read as UTF-8.
    EXPECT_EQ(exceptionMessage(std::bad_alloc()), "Not enough memory");
    EXPECT_EQ(exceptionMessage(std::bad_array_new_length()), "Not enough memory");
    EXPECT_EQ(exceptionMessage(std::runtime_error("Datei kaputt: \xC3\xBC")),
              QString::fromUtf8("Datei kaputt: \xC3\xBC"));
}

TEST(Text, NormalizesAngles)
{
    struct Case { double degrees; double expected; };
    // Results lie from -180 to 180, with both ends kept as given: 180 stays 180, -180 stays -180,
    // 190 wraps to -170, and 540 wraps to 180.
    for (const Case& c : {Case{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {0, 0},
                          {360, 0}, {540, 180}, {725.5, 5.5}, {-725.5, -5.5}, {179.5, 179.5}})
        EXPECT_DOUBLE_EQ(normalizeAngle(c.degrees), c.expected) << c.degrees;
}
