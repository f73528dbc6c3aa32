/*
 * Supplies the product's fixed identity: names, canvas defaults, version numbers and text, build
 * date and platform, all as constants, values from productversion or compiler macros. One
 * ApplicationInfo exists, reached through Instance, and its answers never change during a run.
 */
#include "applicationinfo.h"

#include "productversion.h"

#include <QLocale>

namespace {

// Both canvas defaults go through here, so they share the pixel unit and a resolution of 72.
CanvasSize pixelSize(double width, double height)
{
    CanvasSize size;
    size.width = width;
    size.height = height;
    size.unit = CanvasSize::Pixels;
    size.resolution = 72;
    return size;
}

} // namespace

namespace detail {

ApplicationInfo& ApplicationInfo::Instance()
{
    // Made on the first call with thread-safe static initialisation; the private constructor
    // leaves this the only instance.
    static ApplicationInfo instance;
    return instance;
}

QString ApplicationInfo::GetLogoPath() const { return ":/images/mirovane_logo.png"; }
CanvasSize ApplicationInfo::GetDefaultCanvasSize() const { return pixelSize(2000.0, 1500.0); }
CanvasSize ApplicationInfo::GetAlternativeCanvasSize() const { return pixelSize(800.0, 600.0); }
QString ApplicationInfo::GetAuxText() const { return QString(); }
int ApplicationInfo::GetExtraNumber() const { return 0; }

QString ApplicationInfo::GetProductKey() const { return "mirovane"; }
QString ApplicationInfo::GetProductName() const { return "Mirovane"; }
QString ApplicationInfo::GetFullName() const { return "Mirovane"; }
QString ApplicationInfo::GetApplicationName() const { return GetProductName(); }
QString ApplicationInfo::GetManualFileName() const { return "Mirovane_Manual_v.1.0.5.pdf"; }

int ApplicationInfo::GetVersionMajor() const { return productversion::kMajor; }
int ApplicationInfo::GetVersionMinor() const { return productversion::kMinor; }
int ApplicationInfo::GetVersionPatch() const { return productversion::kPatch; }

QString ApplicationInfo::GetVersionString() const
{
    const QString suffix;
    return QString::fromLatin1(productversion::kText) + suffix;
}

// Packs the three parts into one decimal number: major 2, minor 3 and patch 4 give 234.
int ApplicationInfo::GetVersionNumber() const
{
    return productversion::kMajor * 100 + productversion::kMinor * 10 + productversion::kPatch;
}

QDate ApplicationInfo::GetBuildDate() const
{
    return ParseBuildDate(QString::fromLatin1(__DATE__));
}

QDate ApplicationInfo::ParseBuildDate(QString dateText)
{
    // The compiler pads a one-digit day with a blank ("May  7 2020").
    if (dateText.size() > 4 && dateText.at(4) == QChar(' '))
        dateText[4] = QChar('0');
    // With the day padded, "May  7 2020" has become "May 07 2020", which the fixed format reads;
    // the month abbreviation is matched through the current default locale.
    return QLocale().toDate(dateText, "MMM dd yyyy");
}

int ApplicationInfo::GetPlatform() const
{
#if defined(Q_OS_WIN)
    return Windows;
#elif defined(Q_OS_MACOS)
    return MacOS;
#else
    return Linux;
#endif
}

QString ApplicationInfo::GetPlatformCode(int platform)
{
    switch (platform) {
    case Windows: return "win";
    case MacOS: return "mac";
    case Linux: return "lin";
    // A value that is no Platform gives an empty code.
    default: return QString();
    }
}

} // namespace detail
