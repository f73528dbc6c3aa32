/*
 * Tests the Languages list built from compiled translation files in the data folder's Languages
 * subfolder: which file is kept per language code, which stored code is selected, version
 * comparison, which offered files count as updates, and how offered files are checked, written and
 * applied. Each file is made at run time by writing a small TS source that carries the language's
 * version, code and optional native name as translations of fixed keys, then compiling it with
 * lrelease. Installing a file writes it at once, but the listed languages change only when
 * ApplyUpdates reloads them and informs the user and registered listeners. MessageBoxAnswerer
 * records the titles and texts of message boxes shown meanwhile.
 */
#include "application.h"
#include "assettestutils.h"
#include "languages.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

using assettest::MessageBoxAnswerer;
using assettest::snapshot;

namespace {

// What compileLanguage writes into a file; an empty nativeName leaves that key out of the file
// entirely.
struct LanguageFile
{
    QString code;
    QString version;
    QString nativeName;  // empty: the file gives none
};

// A compiled translation file describing the language, made with lrelease.
QByteArray compileLanguage(const LanguageFile& language)
{
    // Each key becomes a message in the QObject context; the translation is HTML-escaped so
    // characters such as & or < keep the XML valid, while the fixed ASCII keys need no escaping.
    const auto message = [](const char* source, const QString& translation) {
        return QString("<message><source>%1</source><translation>%2</translation></message>\n")
            .arg(source, translation.toHtmlEscaped());
    };
    QString ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
                 "<context>\n<name>QObject</name>\n";
    ts += message("language_file_version", language.version);
    ts += message("language_code", language.code);
    if (!language.nativeName.isEmpty())
        ts += message("language_native_name", language.nativeName);
    // An ordinary translated string, so the file holds more than the metadata keys.
    ts += message("Language changed", "Sprache geändert");
    ts += "</context>\n</TS>\n";

    // The TS and qm files live in a temporary folder removed when this function returns, which is
    // why the compiled bytes are read out before returning.
    QTemporaryDir work;
    const QString source = work.filePath("language.ts");
    const QString compiled = work.filePath("language.qm");
    EXPECT_TRUE(testenv::writeFile(source, ts.toUtf8()));
    // LRELEASE_EXECUTABLE comes from the build; an empty value means the tool was not found.
    const QString lrelease = QStringLiteral(LRELEASE_EXECUTABLE);
    EXPECT_FALSE(lrelease.isEmpty()) << "lrelease not found: install qttools5-dev-tools";
    QProcess process;
    process.start(lrelease, {"-silent", source, "-qm", compiled});
    // Waits up to a minute; a failing compile puts lrelease's error output in the test log.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray bytes = testenv::readFile(compiled);
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

QString languagesFolder() { return Application::GetDataLocation() + "/Languages"; }

void installFile(const QString& name, const QByteArray& bytes)
{
    // ASSERT in a void helper leaves only the helper, so the calling case carries on after a
    // failed write.
    ASSERT_TRUE(testenv::writeFile(languagesFolder() + "/" + name, bytes));
}

QStringList nativeNames(const Languages& languages)
{
    QStringList names;
    for (const Language& language : languages.GetLanguages())
        names.append(language.nativeName);
    return names;
}

} // namespace

TEST(Languages, WithoutFolderOnlyEnglish)
{
    // A stored code with no file still counts as a choice, but only the built-in English can be
    // offered.
    Languages::StoreLanguageCode("de");
    Languages languages;
    ASSERT_EQ(languages.GetLanguages().size(), 1u);
    EXPECT_EQ(languages.GetLanguages()[0].nativeName, "English");
    EXPECT_EQ(languages.GetLanguages()[0].code, "en");
    EXPECT_EQ(languages.GetCurrentIndex(), 0);
    EXPECT_TRUE(languages.IsLanguageChosen());
    QTranslator translator;
    // The built-in English has no file, so nothing can be installed for index 0; a negative index
    // fails as well.
    EXPECT_FALSE(languages.InstallTranslator(&translator, 0));
    EXPECT_FALSE(languages.InstallTranslator(&translator, -1));
}

TEST(Languages, NewestSuitableFilePerCode)
{
    installFile("de_old.lang", compileLanguage({"de", "1.1.4", "deutsch"}));
    installFile("de_new.lang", compileLanguage({"de", "1.1.5.2", "deutsch"}));
    installFile("fr.lang", compileLanguage({"fr", "1.2", "français"}));  // for a newer program
    installFile("it.lang", compileLanguage({"it", "1.0", "Italiano"}));
    // No native name inside: the listed name xx comes from the file name, while the code aa still
    // comes from the file.
    installFile("xx.nameless.lang", compileLanguage({"aa", "1.0", ""}));
    // Not a translation at all: skipped without affecting the other files.
    installFile("broken.lang", "not a translation");
    // A file with code en is listed beside the built-in English rather than replacing it.
    installFile("en.lang", compileLanguage({"en", "1.0", "English (UK)"}));

    Languages languages;
    // The built-in English stays first; broken.lang and the too-new fr.lang are absent.
    EXPECT_EQ(nativeNames(languages), QStringList({"English", "deutsch", "English (UK)", "Italiano", "xx"}));
    // filePath holds the bare file name, not a full path.
    EXPECT_EQ(languages.GetLanguages()[1].filePath, "de_new.lang");
    EXPECT_EQ(languages.GetLanguages()[1].version, "1.1.5.2");
    EXPECT_EQ(languages.GetLanguages()[4].code, "aa");
    // Nothing has been stored in this case, so no language counts as chosen and English is
    // current.
    EXPECT_FALSE(languages.IsLanguageChosen());
    EXPECT_EQ(languages.GetCurrentIndex(), 0);

    // The stored language is selected at every reload; an unknown code selects English.
    Languages::StoreLanguageCode("it");
    // Reload rereads the stored code; Italiano sits at index 3 in the list above.
    languages.Reload();
    EXPECT_EQ(languages.GetCurrentIndex(), 3);
    EXPECT_TRUE(languages.IsLanguageChosen());
    Languages::StoreLanguageCode("zz");
    languages.Reload();
    EXPECT_EQ(languages.GetCurrentIndex(), 0);

    QTranslator translator;
    ASSERT_TRUE(languages.InstallTranslator(&translator, 3));
    EXPECT_EQ(translator.translate("QObject", "language_code"), "it");
    // Index 5 is one past the last of the five entries.
    EXPECT_FALSE(languages.InstallTranslator(&translator, 5));
    EXPECT_FALSE(languages.InstallTranslator(nullptr, 3));
}

TEST(Languages, ChoosingStoresTheCodeAndTellsTheUser)
{
    installFile("de.lang", compileLanguage({"de", "1.1.0", "deutsch"}));
    Languages languages;
    ASSERT_EQ(languages.GetLanguages().size(), 2u);
    EXPECT_EQ(languages.GetCurrentLanguage().code, "en");

    MessageBoxAnswerer answerer;
    languages.SelectLanguage(0, nullptr);  // already current: nothing, not even stored
    EXPECT_TRUE(answerer.texts.isEmpty());
    // The pair's first member tells whether any code is stored at all.
    EXPECT_FALSE(Languages::ReadStoredLanguageCode().first);

    languages.SetCurrentLanguage(0);  // no choice on record yet: stored
    EXPECT_EQ(Languages::ReadStoredLanguageCode(), std::make_pair(true, QString("en")));

    // A real change stores the code, makes it current and shows one message saying a restart is
    // needed.
    languages.SelectLanguage(1, nullptr);
    EXPECT_EQ(Languages::GetStoredLanguageCode(), "de");
    EXPECT_EQ(languages.GetCurrentIndex(), 1);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.titles[0], "Language changed");
    EXPECT_EQ(answerer.texts[0], "The new language will be applied after restarting the application.");

    languages.SetCurrentLanguage(7);  // outside the list
    EXPECT_EQ(languages.GetCurrentLanguage().nativeName, "");
    // Out of range gives an empty language rather than failing.
    EXPECT_EQ(languages.GetCurrentLanguage().code, "");
}

TEST(Languages, VersionComparisons)
{
    struct Case
    {
        QString a;
        QString b;
        int plain;
        int padded;
    };
    // 1.10 above 1.9 shows parts compare as numbers, not text; for 1.1 against 1.1.0 the padded
    // form treats the missing trailing part as equal, while the plain form ranks the shorter
    // version lower.
    const Case cases[] = {
        {"1.10", "1.9", 1, 1},      {"1.1", "1.1.0", -1, 0}, {"1.1000", "1.999", -1, -1},
        {"1.1.5", "1.1.5", 0, 0},   {"2", "10", -1, -1},     {"1..2", "1.0.2", 0, 1},
        {"1.1.4", "1.1.5.2", -1, -1},
    };
    // The plain result must flip sign when the arguments swap; the padded result is checked in one
    // order only.
    for (const Case& c : cases) {
        EXPECT_EQ(Languages::CompareVersions(c.a, c.b), c.plain) << c.a.toStdString() << " " << c.b.toStdString();
        EXPECT_EQ(Languages::CompareVersions(c.b, c.a), -c.plain);
        EXPECT_EQ(Languages::CompareVersionsPadded(c.a, c.b), c.padded)
            << c.a.toStdString() << " " << c.b.toStdString();
    }
}

TEST(Languages, SelectionPerCodeAndUpdates)
{
    const std::vector<Language> list = {
        {"first", "a.lang", "1.1", "de"},     {"second", "b.lang", "1.1.0", "de"},  // a tie: the first stays
        {"later", "c.lang", "1.2", "fr"},                                          // too new
        {"ok", "d.lang", "1.0.9", "fr"},      {"new", "e.lang", "1.1.5.9", "fr"},
    };
    const std::vector<Language> chosen = Languages::SelectNewestPerCode(list);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].filePath, "a.lang");
    EXPECT_EQ(chosen[1].filePath, "e.lang");

    // Installed are de 1.1.4 and fr 1.1.3; an offer counts when it is newer than the installed
    // file or no file has its code, so fr at the same version is left out.
    installFile("de.lang", compileLanguage({"de", "1.1.4", "deutsch"}));
    installFile("fr.lang", compileLanguage({"fr", "1.1.3", "français"}));
    Languages languages;
    const std::vector<Language> offered = {
        {"deutsch", "de.lang", "1.1.5", "de"},
        {"français", "fr.lang", "1.1.3", "fr"},
        {"Italiano", "it.lang", "1.0", "it"},
        {"English", "en.lang", "1.0", "en"},  // newer than the built-in English, which has none
    };
    QStringList codes;
    for (const Language& update : languages.SelectUpdates(offered))
        codes.append(update.code);
    // The expected list is not in the order the updates were offered.
    EXPECT_EQ(codes, QStringList({"de", "en", "it"}));
}

TEST(Languages, InstalledFilesAreReportedAndReloaded)
{
    Languages languages;
    int heard = 0;
    // The callback is registered for this thread, the one calling ApplyUpdates below, and counts
    // the announcements.
    languages.AddListener(QThread::currentThread(), [&heard] { ++heard; });

    const QByteArray german = compileLanguage({"de", "1.1.5", "deutsch"});
    // The given version and code must match the compiled file's own; a match writes the bytes
    // unchanged as de.lang.
    ASSERT_TRUE(languages.InstallLanguageFile(german, {"deutsch", "de.lang", "1.1.5", "de"}));
    EXPECT_EQ(testenv::readFile(languagesFolder() + "/de.lang"), german);
    EXPECT_EQ(languages.GetLanguages().size(), 1u);  // not before the updates are applied

    MessageBoxAnswerer answerer;
    // Reloads the list, shows one message naming each installed language as native name and code,
    // and calls each listener once.
    languages.ApplyUpdates();
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.titles[0], "Languages updated");
    EXPECT_EQ(answerer.texts[0], "Languages were updated:\n\ndeutsch  (de)");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(nativeNames(languages), QStringList({"English", "deutsch"}));

    // A newer file replaces the old one only once it is completely written.
    const QByteArray newer = compileLanguage({"de", "1.1.5.1", "deutsch"});
    ASSERT_TRUE(languages.InstallLanguageFile(newer, {"deutsch", "de.lang", "1.1.5.1", "de"}));
    EXPECT_EQ(testenv::readFile(languagesFolder() + "/de.lang"), newer);
    // Only de.lang remains, hidden files included, so the replacement leaves no temporary file
    // behind.
    EXPECT_EQ(QDir(languagesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({"de.lang"}));
}

TEST(Languages, OfferedFilesAreCheckedBeforeWriting)
{
    Languages languages;
    const QByteArray german = compileLanguage({"de", "1.1.5", "deutsch"});
    const QString home = testenv::homePath();
    const auto before = snapshot(home);

    // Each name leaves the folder, names a subfolder, uses a drive or absolute path, has no stem,
    // is empty, lacks the .lang extension or holds a control character; all must be refused.
    const QString badNames[] = {"../de.lang", "sub/de.lang", "..\\de.lang", "C:de.lang", "de.txt",
                                ".lang",      "",            "de\n.lang",   "/tmp/de.lang"};
    for (const QString& name : badNames)
        EXPECT_FALSE(languages.InstallLanguageFile(german, {"deutsch", name, "1.1.5", "de"})) << name.toStdString();
    EXPECT_FALSE(languages.InstallLanguageFile(german, {"deutsch", "de.lang", "1.1.4", "de"}));  // other version
    EXPECT_FALSE(languages.InstallLanguageFile(german, {"deutsch", "de.lang", "1.1.5", "at"}));  // other code
    // Content that is not a translation, or no content at all, is refused too.
    EXPECT_FALSE(languages.InstallLanguageFile("not a translation", {"deutsch", "de.lang", "1.1.5", "de"}));
    EXPECT_FALSE(languages.InstallLanguageFile(QByteArray(), {"deutsch", "de.lang", "1.1.5", "de"}));

    // A file that cannot be written is not reported as installed.
    QDir().mkpath(languagesFolder() + "/de.lang");
    EXPECT_FALSE(languages.InstallLanguageFile(german, {"deutsch", "de.lang", "1.1.5", "de"}));

    MessageBoxAnswerer answerer;
    // Nothing was accepted, so applying shows no message.
    languages.ApplyUpdates();
    EXPECT_TRUE(answerer.texts.isEmpty());
    EXPECT_EQ(snapshot(home), before);
}
