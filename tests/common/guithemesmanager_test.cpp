/*
 * Tests the theme singleton: which signals SetTheme emits, the name and image folder of each
 * theme, delivery of ThemeChanged to an object in another thread, and the themed-image cache
 * behind GetThemedImageStyle. Each theme case holds a ThemeGuard so the shared singleton's theme
 * is put back when the case ends, and the first case needs that to start from CLASSIC. The image
 * cases write small PNG sources under the test home, then read each cached copy back through the
 * path embedded in the returned style text.
 */
#include "application.h"
#include "guithemesmanager.h"
#include "testenv.h"
#include "themeguard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// A small opaque image file of one colour.
QString writeImage(const QString& path, const QColor& color)
{
    // Every pixel gets the one colour, so any single pixel read back later tells which source, or
    // which inverted copy, a cached file came from.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    // QImage::save does not create folders, so the parent path is made first; the same call also
    // lets a case overwrite a cached copy in place.
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QStringList filesIn(const QString& folder)
{
    QStringList files;
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still be counted.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// The cached copy named in a style text "image: url('<path>');".
QString cachedPathOf(const QString& style)
{
    // The prefix is 12 characters and the tail "');" is 3, so "image: url('/c/a.png');" yields
    // "/c/a.png"; the text must have exactly this shape.
    const QString prefix = "image: url('";
    return style.mid(prefix.size(), style.size() - prefix.size() - 3);
}

} // namespace

TEST(GUIThemesManager, SignalsOnlyForChangesOrForcedRepeats)
{
    const ThemeGuard restoreTheme;
    GUIThemesManager& themes = GUIThemesManager::Instance();
    QSignalSpy changed(&themes, &GUIThemesManager::ThemeChanged);
    QSignalSpy forced(&themes, &GUIThemesManager::ThemeForceSet);
    ASSERT_EQ(themes.GetTheme(), GUIThemesManager::CLASSIC);

    // Same theme and not forced: neither signal fires.
    themes.SetTheme(GUIThemesManager::CLASSIC, false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(forced.count(), 0);

    // Forcing the current theme emits only ThemeForceSet, carrying the theme, without reporting a
    // change.
    themes.SetTheme(GUIThemesManager::CLASSIC, true);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(forced.count(), 1);
    EXPECT_EQ(forced.at(0).at(0).value<GUIThemesManager::Theme>(), GUIThemesManager::CLASSIC);

    // A real change with force set emits ThemeChanged alone; ThemeForceSet stays at its single
    // earlier emission.
    themes.SetTheme(GUIThemesManager::LIGHT, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<GUIThemesManager::Theme>(), GUIThemesManager::LIGHT);
    EXPECT_EQ(forced.count(), 1);
    EXPECT_EQ(themes.GetTheme(), GUIThemesManager::LIGHT);
}

TEST(GUIThemesManager, NamesAndImageFolders)
{
    const ThemeGuard restoreTheme;
    GUIThemesManager& themes = GUIThemesManager::Instance();
    const QString images = Application::GetDataLocation() + "/Themes/Images/";

    EXPECT_EQ(themes.GetThemeName(), "Classic");
    // Classic takes its images from the folder named Dark, so its name and folder name differ.
    EXPECT_EQ(themes.GetThemeFolderName(), "Dark");
    EXPECT_EQ(themes.GetThemeImagesPath(), images + "Dark");
    EXPECT_TRUE(QFileInfo(images + "Dark").isDir());

    themes.SetTheme(GUIThemesManager::LIGHT, false);
    EXPECT_EQ(themes.GetThemeName(), "Light");
    EXPECT_EQ(themes.GetThemeFolderName(), "Light");
    EXPECT_EQ(themes.GetThemeImagesPath(), images + "Light");

    // A value outside the enumeration gives an empty name and folder name.
    themes.SetTheme(GUIThemesManager::Theme(7), false);
    EXPECT_EQ(themes.GetThemeName(), "");
    EXPECT_EQ(themes.GetThemeFolderName(), "");
}

// A listener that lives in another thread, connected by signature text.
class ThemeListener : public QObject
{
    Q_OBJECT
public:
    // Atomics because the slot writes from the worker thread while the test thread polls; -1 means
    // no signal has arrived yet.
    std::atomic<int> received{-1};
    std::atomic<bool> onOwnThread{false};

public slots:
    void OnThemeChanged(GUIThemesManager::Theme theme)
    {
        // Written before received, so once the poll sees received change, this flag is already
        // set.
        onOwnThread = QThread::currentThread() == thread();
        received = theme;
    }
};

TEST(GUIThemesManager, ThemeReachesReceiversInOtherThreads)
{
    const ThemeGuard restoreTheme;
    QThread worker;
    ThemeListener listener;
    // With the listener in another thread the call is queued into the worker's event loop, which
    // start() runs, so the Theme argument must pass through Qt's meta-type system under the exact
    // name written in the SIGNAL and SLOT text.
    listener.moveToThread(&worker);
    worker.start();
    ASSERT_TRUE(QObject::connect(&GUIThemesManager::Instance(), SIGNAL(ThemeChanged(GUIThemesManager::Theme)),
                                 &listener, SLOT(OnThemeChanged(GUIThemesManager::Theme))));
    GUIThemesManager::Instance().SetTheme(GUIThemesManager::LIGHT, false);
    // Poll for at most ten seconds so a lost signal fails the expectations instead of hanging the
    // run.
    QDeadlineTimer deadline(10000);
    while (listener.received == -1 && !deadline.hasExpired())
        QThread::msleep(5);
    // The thread is stopped and joined before checking, so the slot cannot still be running when
    // the listener goes out of scope.
    worker.quit();
    worker.wait();
    EXPECT_EQ(listener.received, GUIThemesManager::LIGHT);
    EXPECT_TRUE(listener.onOwnThread);
}

TEST(ThemedImages, MissingImageGivesNothingAndCreatesNothing)
{
    const QString data = Application::GetDataLocation();
    // A missing source yields no style, and the next check shows no theme folder was created on
    // the way.
    EXPECT_FALSE(GUIThemesManager::Instance().GetThemedImageStyle(data + "/none.png", false).has_value());
    EXPECT_FALSE(QFileInfo::exists(data + "/Themes"));
}

TEST(ThemedImages, CopiesOncePerContentAndInvertFlag)
{
    GUIThemesManager& themes = GUIThemesManager::Instance();
    const QString source = writeImage(testenv::homePath() + "/icons/red.png", QColor(255, 0, 0));

    const auto plain = themes.GetThemedImageStyle(source, false);
    ASSERT_TRUE(plain.has_value());
    const QString plainPath = cachedPathOf(*plain);
    EXPECT_EQ(QFileInfo(plainPath).path(), themes.GetThemeImagesPath());
    EXPECT_EQ(QImage(plainPath).pixelColor(3, 3), QColor(255, 0, 0));

    // Asked again: the same text, and the cached file is used as it is.
    writeImage(plainPath, QColor(1, 2, 3));
    EXPECT_EQ(themes.GetThemedImageStyle(source, false), plain);
    EXPECT_EQ(QImage(plainPath).pixelColor(3, 3), QColor(1, 2, 3));
    // The original red is put back so the later check on the plain copy is meaningful.
    writeImage(plainPath, QColor(255, 0, 0));

    // The inverted copy has a name of its own, so neither request gets the other's look.
    const auto inverted = themes.GetThemedImageStyle(source, true);
    ASSERT_TRUE(inverted.has_value());
    EXPECT_NE(*inverted, *plain);
    // Inverting each channel of (255, 0, 0) gives (0, 255, 255).
    EXPECT_EQ(QImage(cachedPathOf(*inverted)).pixelColor(3, 3), QColor(0, 255, 255));
    EXPECT_EQ(QImage(plainPath).pixelColor(3, 3), QColor(255, 0, 0));

    // New bytes at the same path: a new copy, the old one stays.
    writeImage(source, QColor(0, 0, 255));
    // The same path with different bytes must give a new cached name, so the copy depends on the
    // content, not only the path.
    const auto changed = themes.GetThemedImageStyle(source, false);
    ASSERT_TRUE(changed.has_value());
    EXPECT_NE(*changed, *plain);
    EXPECT_TRUE(QFileInfo::exists(plainPath));

    // Only finished copies are left in the folder, no temporary files.
    EXPECT_EQ(filesIn(themes.GetThemeImagesPath()).size(), 3);
}

TEST(ThemedImages, StyleSheetUrlSurvivesApostrophesInThePath)
{
    // The data folder of a user named O'Brien.
    const QString dataHome = testenv::homePath() + "/O'Brien's data";
    // Changing XDG_DATA_HOME moves the data location, as the next line confirms, so the cached
    // copy's path contains apostrophes.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    ASSERT_TRUE(Application::GetDataLocation().startsWith(dataHome));

    const QString source = writeImage(testenv::homePath() + "/icons/green.png", QColor(0, 255, 0));
    const auto style = GUIThemesManager::Instance().GetThemedImageStyle(source, false);
    ASSERT_TRUE(style.has_value());

    QLabel label;
    label.resize(8, 8);
    // The style is applied to a real widget so Qt's own stylesheet parser decides whether the url
    // with apostrophes is read correctly.
    label.setStyleSheet("QLabel { " + *style + " }");
    QImage shown(8, 8, QImage::Format_ARGB32);
    // If the image is not drawn, the centre pixel will not be the source's green.
    shown.fill(Qt::black);
    label.render(&shown);
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(0, 255, 0)) << style->toStdString();
}

#include "guithemesmanager_test.moc"
