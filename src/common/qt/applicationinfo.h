/*
 * Declares the product identity: an abstract base of the values the common library asks for, and
 * detail::ApplicationInfo, the single instance that answers them with this product's constants.
 * Every concrete subclass must give the getters without a base body; the three limits default to
 * INT_MAX.
 */
#pragma once

// Product identity: names, version, platform and the defaults that the common library
// asks the product for.

#include "canvassize.h"

#include <QDate>
#include <QString>

#include <climits>

class ApplicationInfoBase
{
public:
    virtual ~ApplicationInfoBase() = default;
    // Empty unless a subclass overrides it.
    virtual QString GetRuntimeText() const { return QString(); }
    virtual QString GetLogoPath() const = 0;
    virtual CanvasSize GetDefaultCanvasSize() const = 0;
    virtual CanvasSize GetAlternativeCanvasSize() const = 0;
    virtual QString GetAuxText() const = 0;
    virtual int GetExtraNumber() const { return 0; }
    virtual int GetFirstLimit() const { return INT_MAX; }
    virtual int GetSecondLimit() const { return INT_MAX; }
    virtual int GetThirdLimit() const { return INT_MAX; }
};

namespace detail {

class ApplicationInfo : public ApplicationInfoBase
{
public:
    // GetPlatform returns one of these as an int, chosen at compile time from the Qt OS macros.
    enum Platform { Windows = 0, MacOS = 1, Linux = 2 };

    static ApplicationInfo& Instance();

    QString GetLogoPath() const override;
    CanvasSize GetDefaultCanvasSize() const override;
    CanvasSize GetAlternativeCanvasSize() const override;
    QString GetAuxText() const override;
    int GetExtraNumber() const override;

    QString GetProductKey() const;
    QString GetProductName() const;
    QString GetFullName() const;
    QString GetApplicationName() const;
    QString GetManualFileName() const;

    int GetVersionMajor() const;
    int GetVersionMinor() const;
    int GetVersionPatch() const;
    QString GetVersionString() const;
    int GetVersionNumber() const;

    QDate GetBuildDate() const;
    // Parses a compiler date text such as "May  7 2020" (used for the build date).
    static QDate ParseBuildDate(QString dateText);

    int GetPlatform() const;
    static QString GetPlatformCode(int platform);

private:
    // Private, so Instance is the only way to get one.
    ApplicationInfo() = default;
};

} // namespace detail
