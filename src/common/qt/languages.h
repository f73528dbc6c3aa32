#pragma once

// The interface languages: Qt translation files named "*.lang" in the folder "Languages"
// of the per-user data folder, each describing itself through the translations of three
// source texts in the context "QObject": "language_file_version", "language_code" and
// "language_native_name".
//
//     Languages& languages = Languages::Instance();
//     auto* translator = new QTranslator(app);
//     if (languages.InstallTranslator(translator, -1))   // the stored choice
//         app->installTranslator(translator);
//
// Per language code the newest file that does not claim a newer program version is
// offered; English, the untranslated interface, always comes first. The choice is kept
// in the settings file as "general/language" and applies after a restart. New or newer
// language files handed over as data are installed and then reported to the user and to
// the listeners.

#include "callbacks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QThread;
class QTranslator;
class QWidget;

struct Language
{
    QString nativeName;  // from the file, or the file's base name
    QString filePath;    // the file's name in the languages folder; empty for English
    QString version;     // dot-separated numbers; empty for English
    QString code;        // for example "en"

    static Language BuiltInEnglish() { return {"English", QString(), QString(), "en"}; }
};

class Languages
{
public:
    static Languages& Instance();

    // Reads the languages folder (Reload).
    Languages();

    // Rebuilds the list and selects the stored language (English when none matches).
    void Reload();
    const std::vector<Language>& GetLanguages() const { return languages; }
    int GetCurrentIndex() const { return currentIndex; }
    // Whether a choice is on record, in the settings file or by SetCurrentLanguage.
    bool IsLanguageChosen() const { return chosen; }
    // A language of four empty texts when the index is outside the list.
    Language GetCurrentLanguage() const;
    // Stores the choice unless the index is already the recorded choice.
    void SetCurrentLanguage(int index);
    // Stores the choice and tells the user that it applies after a restart; nothing when
    // the index is already current.
    void SelectLanguage(int index, QWidget* parent);
    static void ShowRestartNotice(QWidget* parent);

    // Loads the language's file into the translator (a negative index: the current
    // language); false for English, a missing file or folder, or an index outside the list.
    bool InstallTranslator(QTranslator* translator, int index) const;

    // Whether a code is stored, and the code ("en" when none is).
    static std::pair<bool, QString> ReadStoredLanguageCode();
    static QString GetStoredLanguageCode();
    static void StoreLanguageCode(const QString& code);

    // The function runs on the thread after installed language files were reported.
    void AddListener(QThread* thread, std::function<void()> function);

    // The offered languages that are not installed or newer than the installed ones.
    std::vector<Language> SelectUpdates(const std::vector<Language>& offered) const;
    // Writes an offered language file into the languages folder when the data is a
    // translation with the offered code and version and the offered file name is a plain
    // "*.lang" name; an existing file of that name is replaced only once the new one is
    // completely written. True when it was written.
    bool InstallLanguageFile(const QByteArray& data, const Language& offered);
    // Tells the user which languages were installed, reloads and tells the listeners.
    void ApplyUpdates();

    // Below 0, 0 or above 0 as a is older than, equal to or newer than b. Parts are
    // compared as numbers up to three digits long: 1.10 is newer than 1.9, and 1.1 is
    // older than 1.1.0.
    static int CompareVersions(const QString& a, const QString& b);
    // The same with missing parts taken as 0: 1.1 equals 1.1.0.
    static int CompareVersionsPadded(const QString& a, const QString& b);
    // Per code (in ascending code order) the newest language whose version, cut to three
    // parts, is not newer than the program's; the first one found wins ties.
    static std::vector<Language> SelectNewestPerCode(const std::vector<Language>& list);
    // Every loadable "*.lang" file of the languages folder.
    static std::vector<Language> ScanLanguageFiles();
    // By native name, letter case ignored.
    static void SortByNativeName(std::vector<Language>& list);

    // The language a loaded translator describes, with the given file name.
    static Language LanguageFromTranslator(const QTranslator& translator, const QString& fileName);
    // A file name that stays inside the languages folder and ends with ".lang".
    static bool IsPlainLanguageFileName(const QString& fileName);
    // The data folder + "/Languages".
    QString FolderPath() const;

private:
    std::vector<Language> languages;
    std::vector<Language> pendingUpdates;
    int currentIndex = 0;
    bool chosen = false;
    QString folderName = QStringLiteral("Languages");
    Callbacks<> notifier;
};
