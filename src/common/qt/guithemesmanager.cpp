#include "guithemesmanager.h"

#include "application.h"
#include "fileutils.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

GUIThemesManager::GUIThemesManager()
{
    // Listeners connected by signature text in other threads get the theme queued.
    qRegisterMetaType<GUIThemesManager::Theme>("GUIThemesManager::Theme");
}

GUIThemesManager::~GUIThemesManager() = default;

void GUIThemesManager::SetTheme(Theme newTheme, bool force)
{
    if (newTheme != theme) {
        theme = newTheme;
        emit ThemeChanged(newTheme);
    } else if (force) {
        emit ThemeForceSet(newTheme);
    }
}

QString GUIThemesManager::GetThemeName() const
{
    switch (theme) {
    case CLASSIC:
        return QStringLiteral("Classic");
    case LIGHT:
        return QStringLiteral("Light");
    }
    return QString();
}

QString GUIThemesManager::GetThemeFolderName() const
{
    // The classic theme is the dark one.
    switch (theme) {
    case CLASSIC:
        return QStringLiteral("Dark");
    case LIGHT:
        return QStringLiteral("Light");
    }
    return QString();
}

QString GUIThemesManager::GetThemeImagesPath() const
{
    const QString path = Application::GetDataLocation() + "/Themes/Images/" + GetThemeFolderName();
    // A folder that cannot be made shows up later as a copy that cannot be saved.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

QString GUIThemesManager::CachedImageName(const QString& digestHex, bool invert)
{
    return digestHex + (invert ? QStringLiteral("_inverted.png") : QStringLiteral(".png"));
}

QString GUIThemesManager::StyleSheetString(const QString& text)
{
    // Qt reads a backslash followed by a hexadecimal digit as a character code even when
    // the backslash itself is escaped, so such paths cannot be named in a style sheet.
    QString escaped = text;
    escaped.replace('\\', QStringLiteral("\\\\"));
    escaped.replace('\'', QStringLiteral("\\'"));
    return '\'' + escaped + '\'';
}

std::optional<QString> GUIThemesManager::GetThemedImageStyle(const QString& imagePath, bool invert) const
{
    QImage image(imagePath);
    if (image.isNull())
        return std::nullopt;

    const QString cachedPath = GetThemeImagesPath() + '/'
                               + CachedImageName(fileHashHex(imagePath, QCryptographicHash::Md5), invert);
    const QString style = "image: url(" + StyleSheetString(cachedPath) + ");";
    if (QFileInfo::exists(cachedPath))
        return style;

    if (invert)
        image.invertPixels(QImage::InvertRgb);
    // Written aside and renamed when complete, so that no reader ever finds half a copy.
    QSaveFile file(cachedPath);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return std::nullopt;
    return style;
}
