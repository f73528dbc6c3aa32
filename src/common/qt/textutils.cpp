/*
 * Turns text into flags, numbers and rectangles, falling back to defaults instead of failing. It
 * also formats text as XML entities, hex dumps, elided paths and exception messages. The two
 * rectangle parsers share one regular-expression builder and differ only in the number pattern.
 * The two XML functions share one entity table and depend on its order.
 */
#include "textutils.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <limits>
#include <new>

namespace {

using EntityTable = QList<QPair<QString, QString>>;

// The characters that XML writes as entities, the ampersand last.
EntityTable makeEntityTable()
{
    // xmlUnescape decodes in this order, so &amp; is undone last.
    return {{"\"", "&quot;"}, {"'", "&apos;"}, {"<", "&lt;"}, {">", "&gt;"}, {"&", "&amp;"}};
}

// The four bracketed numbers of a rectangle, as texts; empty when the text holds none.
QStringList bracketedNumbers(const QString& text, const QString& number)
{
    const QString separator = "\\s*,\\s*";
    const QRegularExpression pattern("\\[(" + number + ")" + separator + "(" + number + ")" +
                                      separator + "(" + number + ")" + separator + "(" + number +
                                      ")\\]");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QStringList();
    // Each number is an outer group; the float form has an inner group for its fraction.
    const int groupsPerNumber = pattern.captureCount() / 4;
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << match.captured(1 + i * groupsPerNumber);
    return numbers;
}

} // namespace

bool parseBool(const QString& text, bool defaultValue)
{
    // The whole text is compared, so " true" or "yes" falls through to the default.
    if (text == "1" || text.compare("t", Qt::CaseInsensitive) == 0 ||
        text.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (text == "0" || text.compare("f", Qt::CaseInsensitive) == 0 ||
        text.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

int stringToInt(const QString& text, int defaultValue)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

float stringToFloat(const QString& text, float defaultValue)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : defaultValue;
}

int variantToInt(const QVariant& value, int defaultValue)
{
    bool ok = false;
    const int converted = value.toInt(&ok);
    return ok ? converted : defaultValue;
}

float variantToFloat(const QVariant& value, float defaultValue)
{
    bool ok = false;
    const float converted = value.toFloat(&ok);
    return ok ? converted : defaultValue;
}

FloatRect parseFloatRect(const QString& text)
{
    const QStringList numbers = bracketedNumbers(text, "\\d+(\\.\\d+)?");
    if (numbers.isEmpty()) {
        const float largest = std::numeric_limits<float>::max();
        // Here left > right and top > bottom, so isEmpty() holds.
        return FloatRect{largest, largest, -largest, -largest};
    }
    const auto edge = [&numbers](int index, float fallback) {
        return stringToFloat(numbers[index], fallback);
    };
    return FloatRect{edge(0, 0.0f), edge(1, 0.0f), edge(2, -1.0f), edge(3, -1.0f)};
}

QRect parseIntRect(const QString& text)
{
    const QStringList numbers = bracketedNumbers(text, "\\d+");
    if (numbers.isEmpty()) {
        return QRect(QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
                     QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()));
    }
    // The regex admits only digits, so the fallback comes from int overflow: [0, 0, 99999999999,
    // 5] gives right -1.
    return QRect(QPoint(stringToInt(numbers[0], 0), stringToInt(numbers[1], 0)),
                 QPoint(stringToInt(numbers[2], -1), stringToInt(numbers[3], -1)));
}

QString xmlEscape(const QString& text)
{
    static const EntityTable table = makeEntityTable();
    // Ampersands first, so that the ampersands of the entities written below stay as
    // they are.
    QString escaped = text;
    escaped.replace("&", "&amp;");
    for (const auto& entry : table) {
        if (entry.first != "&")
            escaped.replace(entry.first, entry.second);
    }
    return escaped;
}

QString xmlUnescape(const QString& text)
{
    static const EntityTable table = makeEntityTable();
    // In the table's order, "&amp;" last, so that "&amp;lt;" gives "&lt;".
    QString unescaped = text;
    for (const auto& entry : table)
        unescaped.replace(entry.second, entry.first);
    return unescaped;
}

std::string hexDump(const std::string& bytes, bool)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string dump;
    // Three characters per byte, plus room for the bracketed count.
    dump.reserve(bytes.size() * 3 + 16);
    for (const char c : bytes) {
        // Going through unsigned char keeps bytes above 0x7F in 0..255, so the shift and the mask
        // each index 0..15: 0xAB gives digits[10] 'A' and digits[11] 'B'.
        const unsigned char byte = static_cast<unsigned char>(c);
        dump += digits[byte >> 4];
        dump += digits[byte & 0x0F];
        dump += ' ';
    }
    return dump + "(" + std::to_string(bytes.size()) + ")";
}

QString hexDumpLatin1(const QString& text, bool flag)
{
    // toLatin1 writes '?' for characters outside Latin-1, so those show as 3F.
    const QByteArray bytes = text.toLatin1();
    return QString::fromStdString(hexDump(bytes.toStdString(), flag));
}

QString elidePath(const QWidget* widget, const QString& path)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const auto fits = [&](const QString& text) {
        return metrics.horizontalAdvance(text) <= widget->width();
    };
    if (fits(path))
        return path;

    const QString dots = "...";
    QStringList parts = path.split('/');
    QString current = path;
    // Each round takes out the earlier "..." and the middle folder, then puts "..." in the new
    // middle. [C:, Users, me, Documents, Projects, file.txt] gives
    // C:/Users/me/.../Projects/file.txt, then [C:, Users, Projects, file.txt] gives
    // C:/Users/.../file.txt. Below three parts the loop stops even if the text is still too wide.
    while (!fits(current) && parts.size() >= 3) {
        if (parts.contains(dots)) {
            // removeAll also drops "..." folders that were in the path to begin with.
            parts.removeAll(dots);
            if (!parts.isEmpty())
                parts.removeAt(parts.size() / 2);
        }
        // A path made of nothing but "..." parts has nothing left to shorten.
        if (parts.isEmpty())
            return dots;
        parts[parts.size() / 2] = dots;
        current = parts.join('/');
    }
    return current;
}

QString exceptionMessage(const std::exception& e)
{
    // The cast also succeeds for types derived from std::bad_alloc.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QCoreApplication::translate("QObject", "Not enough memory");
    return QString::fromUtf8(e.what());
}

double normalizeAngle(double degrees)
{
    // fmod keeps the sign of degrees, so a lies in (-180, 540) and the three cases fold it. 190
    // gives 370, minus 540 is -170. -190 gives -10, plus 180 is 170. 180 gives 360, which is not
    // above 360, so it stays 180.
    const double a = std::fmod(degrees, 360.0) + 180.0;
    if (a > 360.0)
        return a - 540.0;
    if (a < 0.0)
        return a + 180.0;
    return a - 180.0;
}
