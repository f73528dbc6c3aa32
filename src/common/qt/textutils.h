#pragma once

// Text helpers on Qt types: tolerant parsing of flags, numbers and rectangles, XML entity
// escapes, hexadecimal dumps, path eliding for a widget, the user-facing text of an
// exception and angle normalising. The parsers never fail: they fall back to a default.

#include <QRect>
#include <QString>
#include <QVariant>

#include <exception>
#include <string>

class QWidget;

// A rectangle by its edges; empty when left > right or top > bottom.
struct FloatRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool isEmpty() const { return left > right || top > bottom; }
};

// "1", "t" and "true" give true, "0", "f" and "false" give false (letters in any case);
// anything else, also with blanks around it, gives defaultValue.
bool parseBool(const QString& text, bool defaultValue);

// Qt's conversions (base 10 for integers), or defaultValue when they fail.
int stringToInt(const QString& text, int defaultValue);
float stringToFloat(const QString& text, float defaultValue);
int variantToInt(const QVariant& value, int defaultValue);
float variantToFloat(const QVariant& value, float defaultValue);

// The first "[left, top, right, bottom]" group in the text, with unsigned numbers and
// blanks allowed around the commas: "size [10, 20 ,30,40]" gives the corners (10, 20) and
// (30, 40). A number that does not convert becomes 0 for left and top and -1 for right
// and bottom. Without such a group: an empty rectangle at the extreme values (the largest
// float, or the int limits).
FloatRect parseFloatRect(const QString& text);
QRect parseIntRect(const QString& text);

// Replaces " ' < > & by &quot; &apos; &lt; &gt; &amp;, each character once.
QString xmlEscape(const QString& text);
// The reverse of xmlEscape: "&amp;lt;" gives "&lt;", not "<".
QString xmlUnescape(const QString& text);

// Every byte as two upper-case hexadecimal digits and a blank, then the byte count in
// brackets: bytes 0x01 0xAB give "01 AB (2)", no bytes "(0)". The flag is not used.
std::string hexDump(const std::string& bytes, bool flag);
// hexDump of the text's Latin-1 bytes.
QString hexDumpLatin1(const QString& text, bool flag);

// The path shortened to the widget's width in its font by replacing middle folders with
// "...": C:/Users/me/Documents/Projects/file.txt becomes C:/Users/me/.../Projects/file.txt,
// then C:/Users/.../file.txt, then C:/... A path that fits comes back unchanged.
QString elidePath(const QWidget* widget, const QString& path);

// The text to show for a caught exception: "Not enough memory" (translated) when memory
// ran out, otherwise the exception's own text read as UTF-8.
QString exceptionMessage(const std::exception& e);

// The same direction in degrees from -180 to 180: 190 gives -170, -190 gives 170, 180 and
// -180 stay as they are.
double normalizeAngle(double degrees);
