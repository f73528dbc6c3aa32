#pragma once

// The interface theme of the Qt-side widgets, and a per-theme cache of restyled images
// that style sheets can point to.
//
//     connect(&GUIThemesManager::Instance(), SIGNAL(ThemeChanged(GUIThemesManager::Theme)),
//             this, SLOT(OnThemeChanged(GUIThemesManager::Theme)));
//     if (auto style = GUIThemesManager::Instance().GetThemedImageStyle(":/icons/x.png", true))
//         label->setStyleSheet(*style);
//
// The manager neither reads nor writes settings; whoever restores a chosen theme calls
// SetTheme. It belongs to the thread that first uses it and has no lock.

#include <QObject>
#include <QString>

#include <optional>

class GUIThemesManager : public QObject
{
    Q_OBJECT
public:
    // Held as an int, so that any value can be passed (others have empty names).
    enum Theme : int { CLASSIC = 0, LIGHT = 1 };
    Q_ENUM(Theme)

    static GUIThemesManager& Instance()
    {
        static GUIThemesManager manager;
        return manager;
    }

    ~GUIThemesManager() override;

    Theme GetTheme() const { return theme; }
    // A new theme is stored and announced with ThemeChanged; the current theme again is
    // announced with ThemeForceSet when `force` is set, and not at all otherwise.
    void SetTheme(Theme theme, bool force);

    // "Classic" or "Light"; empty for any other value.
    QString GetThemeName() const;
    // The theme's image folder: "Dark" or "Light"; empty for any other value.
    QString GetThemeFolderName() const;
    // The data folder + "/Themes/Images/" + the image folder name, created when missing.
    QString GetThemeImagesPath() const;

    // The style-sheet text "image: url('<cached copy>');" for a copy of the image in the
    // theme's cache, inverted when `invert` is set; nothing when the image does not load
    // or the copy cannot be written. Copies are named after the digest of the source
    // file's bytes and the invert flag, and are written once.
    std::optional<QString> GetThemedImageStyle(const QString& imagePath, bool invert) const;

    // The file name of a cached copy: the MD5 digest in hexadecimal, "_inverted" for an
    // inverted copy, and ".png".
    static QString CachedImageName(const QString& digestHex, bool invert);
    // The text as a single-quoted style-sheet string, with ' and \ escaped (a backslash
    // before a hexadecimal digit still does not survive Qt's style-sheet reader).
    static QString StyleSheetString(const QString& text);

signals:
    void ThemeChanged(GUIThemesManager::Theme theme);
    void ThemeForceSet(GUIThemesManager::Theme theme);

private:
    GUIThemesManager();

    Theme theme = CLASSIC;
};
