/*
 * Keeps the list of interface languages and the index of the one in use, read from the
 * "general/language" setting. The list holds the built-in English entry first, then at most one
 * translation file per language code from the data location's "Languages" folder, sorted by native
 * name. Reload rebuilds the list and the index; SetCurrentLanguage and SelectLanguage change the
 * index and write the setting, and InstallTranslator loads the file of the current or a given
 * entry. Updates are filtered by SelectUpdates, written and recorded by InstallLanguageFile, then
 * announced, reloaded and passed to the notifier by ApplyUpdates.
 */
#include "languages.h"

#include "application.h"
#include "applicationinfo.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <map>

namespace {

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

QString translation(const QTranslator& translator, const char* sourceText)
{
    // Every entry is looked up in the "QObject" context, and an entry missing from the file gives
    // an empty string.
    return translator.translate("QObject", sourceText);
}

} // namespace

Languages& Languages::Instance()
{
    static Languages instance;
    return instance;
}

Languages::Languages() { Reload(); }

QString Languages::FolderPath() const { return Application::GetDataLocation() + '/' + folderName; }

void Languages::Reload()
{
    // Files newer than the program are dropped and one file is kept per code, so after English the
    // list has at most one entry per code.
    std::vector<Language> list = SelectNewestPerCode(ScanLanguageFiles());
    SortByNativeName(list);
    // English stays first, also next to a file with the code "en".
    list.insert(list.begin(), Language::BuiltInEnglish());
    languages = list;

    // With no setting the code "en" is searched for. A code not in the list leaves index 0, the
    // built-in English entry, while chosen still records whether a setting existed.
    const auto [stored, code] = ReadStoredLanguageCode();
    currentIndex = 0;
    chosen = stored;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].code == code) {
            currentIndex = int(i);
            break;
        }
    }
}

Language Languages::GetCurrentLanguage() const
{
    // An index outside the list gives an empty Language.
    if (currentIndex < 0 || currentIndex >= int(languages.size()))
        return Language();
    return languages[std::size_t(currentIndex)];
}

void Languages::SetCurrentLanguage(int index)
{
    // This returns early only when the index is unchanged and was already chosen, so the first
    // explicit choice of the default language still writes the setting.
    if (index == currentIndex && chosen)
        return;
    currentIndex = index;
    chosen = true;
    // An index out of range stores the code of an empty Language, since GetCurrentLanguage returns
    // one for it.
    StoreLanguageCode(GetCurrentLanguage().code);
}

void Languages::SelectLanguage(int index, QWidget* parent)
{
    // Picking the language already in use does nothing: no setting is written and no notice is
    // shown.
    if (index == currentIndex)
        return;
    SetCurrentLanguage(index);
    ShowRestartNotice(parent);
}

void Languages::ShowRestartNotice(QWidget* parent)
{
    QMessageBox::information(parent, QObject::tr("Language changed"),
                             QObject::tr("The new language will be applied after restarting the application."),
                             QMessageBox::Ok);
}

bool Languages::InstallTranslator(QTranslator* translator, int index) const
{
    // A negative index stands for the current language.
    if (index < 0)
        index = currentIndex;
    if (index < 0 || index >= int(languages.size()) || !translator)
        return false;
    // The folder is checked before the file, and an entry without a file path gives false; the
    // path is a file name inside FolderPath.
    if (!QDir(Application::GetDataLocation()).exists(folderName))
        return false;
    const Language& language = languages[std::size_t(index)];
    if (language.filePath.isEmpty())
        return false;
    return translator->load(FolderPath() + '/' + language.filePath);
}

std::pair<bool, QString> Languages::ReadStoredLanguageCode()
{
    Settings settings;
    settings.beginGroup("general");
    const QVariant value = settings.value("language");
    settings.endGroup();
    // A missing key yields (false, "en"); otherwise the result is (true, the stored text).
    if (value.isNull())
        return {false, QStringLiteral("en")};
    return {true, value.toString()};
}

QString Languages::GetStoredLanguageCode() { return ReadStoredLanguageCode().second; }

void Languages::StoreLanguageCode(const QString& code)
{
    Settings settings;
    settings.beginGroup("general");
    settings.setValue("language", code);
    settings.endGroup();
}

void Languages::AddListener(QThread* thread, std::function<void()> function)
{
    notifier.Connect(thread, std::move(function), false, "Languages::AddListener");
}

std::vector<Language> Languages::SelectUpdates(const std::vector<Language>& offered) const
{
    std::map<QString, const Language*> installed;
    for (const Language& language : languages)
        installed.emplace(language.code, &language);  // the first per code stays

    std::vector<Language> updates;
    // The offers are first cut to one per code, none newer than the program. Each is kept when its
    // code is not installed or its version is strictly newer: installed 1.2 against offered 1.2.0
    // compares equal and is skipped, while 1.3 is kept.
    for (const Language& candidate : SelectNewestPerCode(offered)) {
        const auto found = installed.find(candidate.code);
        if (found == installed.end() || CompareVersionsPadded(candidate.version, found->second->version) > 0)
            updates.push_back(candidate);
    }
    return updates;
}

bool Languages::IsPlainLanguageFileName(const QString& fileName)
{
    static const QString suffix = QStringLiteral(".lang");
    // The name must be 6 to 255 characters long and end in .lang in any case, as in "de.LANG";
    // "x/de.lang" and "C:de.lang" fail on the characters checked below.
    if (fileName.size() <= suffix.size() || fileName.size() > 255
        || !fileName.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    for (const QChar c : fileName) {
        const ushort code = c.unicode();
        // Path separators, the drive colon, C0 controls, DEL and C1 controls are all refused.
        if (c == '/' || c == '\\' || c == ':' || code < 0x20 || (code >= 0x7f && code <= 0x9f))
            return false;
    }
    return true;
}

bool Languages::InstallLanguageFile(const QByteArray& data, const Language& offered)
{
    if (offered.filePath.isEmpty() || data.isEmpty())
        return false;
    // The name comes from outside: only a plain file name of the languages folder.
    if (!IsPlainLanguageFileName(offered.filePath))
        return false;
    QTranslator translator;
    // The bytes are parsed as a translation in memory, so data that does not load is refused
    // before anything is written.
    if (!translator.load(reinterpret_cast<const uchar*>(data.constData()), data.size()))
        return false;
    const Language language = LanguageFromTranslator(translator, offered.filePath);
    // The code and version read from the data must match the offer, so a file cannot be installed
    // under another language's code or version.
    if (language.code != offered.code || language.version != offered.version)
        return false;

    QDir folder(Application::GetDataLocation());
    // The result of mkpath is not checked; a folder that could not be made fails at the cd below.
    if (!folder.exists(folderName))
        folder.mkpath(folderName);
    if (!folder.cd(folderName))
        return false;
    // Written aside and renamed over the old file only when complete.
    QSaveFile file(folder.filePath(offered.filePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return false;
    // Only a file fully written and committed is recorded for ApplyUpdates.
    pendingUpdates.push_back(language);
    return true;
}

void Languages::ApplyUpdates()
{
    // Nothing is shown or reloaded when no file was installed.
    std::vector<Language> updates = pendingUpdates;
    if (updates.empty())
        return;
    SortByNativeName(updates);
    QStringList lines;
    for (const Language& language : updates)
        lines.append(language.nativeName + "  (" + language.code + ")");
    QMessageBox::information(nullptr, QObject::tr("Languages updated"),
                             QObject::tr("Languages were updated:") + "\n\n" + lines.join("\n"), QMessageBox::Ok);
    // Reload rescans the folder so the new files replace the old entries, and the notifier is
    // processed after it.
    Reload();
    notifier.Process("Languages::ApplyUpdates");
}

int Languages::CompareVersions(const QString& a, const QString& b)
{
    // Each dot-separated part is left-padded with zeros to three characters before the strings are
    // compared: "1.2" and "1.10" become "001.002" and "001.010", giving -1. Empty parts become
    // "000".
    const auto padded = [](const QString& version) {
        QStringList parts = version.split('.', Qt::KeepEmptyParts);
        for (QString& part : parts)
            part = part.rightJustified(3, '0');
        return parts.join('.');
    };
    return sign(QString::compare(padded(a), padded(b), Qt::CaseSensitive));
}

int Languages::CompareVersionsPadded(const QString& a, const QString& b)
{
    // Empty parts are dropped and the shorter list is padded with "0" parts, so "1.2" and "1.2.0"
    // compare equal, while plain CompareVersions ranks "1.2" lower.
    QStringList partsA = a.split('.', Qt::SkipEmptyParts);
    QStringList partsB = b.split('.', Qt::SkipEmptyParts);
    while (partsA.size() < partsB.size())
        partsA.append("0");
    while (partsB.size() < partsA.size())
        partsB.append("0");
    return CompareVersions(partsA.join('.'), partsB.join('.'));
}

std::vector<Language> Languages::SelectNewestPerCode(const std::vector<Language>& list)
{
    const QString programVersion = detail::ApplicationInfo::Instance().GetVersionString();
    std::map<QString, std::vector<const Language*>> byCode;
    for (const Language& language : list)
        byCode[language.code].push_back(&language);

    std::vector<Language> chosen;
    for (const auto& [code, members] : byCode) {
        const Language* choice = nullptr;
        for (const Language* member : members) {
            // Only the first three parts count against the program's version.
            const QString cut = member->version.split('.', Qt::SkipEmptyParts).mid(0, 3).join('.');
            if (CompareVersions(cut, programVersion) > 0)
                continue;
            if (!choice || CompareVersionsPadded(member->version, choice->version) > 0)
                choice = member;
        }
        if (choice)
            chosen.push_back(*choice);
    }
    return chosen;
}

std::vector<Language> Languages::ScanLanguageFiles()
{
    QDir folder(Application::GetDataLocation());
    if (!folder.cd("Languages"))
        return {};
    std::vector<Language> found;
    // Files that do not load as translations are left out.
    const QStringList names = folder.entryList(QStringList{"*.lang"}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
        QTranslator translator;
        if (translator.load(folder.filePath(name)))
            found.push_back(LanguageFromTranslator(translator, name));
    }
    return found;
}

void Languages::SortByNativeName(std::vector<Language>& list)
{
    // std::sort is not stable, so entries whose native names are equal, ignoring case, come out in
    // no fixed order.
    std::sort(list.begin(), list.end(), [](const Language& a, const Language& b) {
        return QString::compare(a.nativeName, b.nativeName, Qt::CaseInsensitive) < 0;
    });
}

Language Languages::LanguageFromTranslator(const QTranslator& translator, const QString& fileName)
{
    Language language;
    language.filePath = fileName;
    language.version = translation(translator, "language_file_version");
    language.code = translation(translator, "language_code");
    language.nativeName = translation(translator, "language_native_name");
    // Without a native name, the file name up to its first dot is used: "pt.br.lang" gives "pt".
    if (language.nativeName.isEmpty())
        language.nativeName = fileName.section('.', 0, 0);
    return language;
}
