// Creating, saving, opening and duplicating artworks. Everything runs on the main thread
// inside a widget callback or a key handler; failures are shown as short messages.

#include "ArtworkFile.h"
#include "CanvasGeometry.h"
#include "fileutils.h"
#include "ofApp.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>

namespace {

const QString kArtworkPattern = QStringLiteral("*.mrv");
const QString kNumberSuffix = QStringLiteral("(_\\d+)?\\.mrv$");
const QString kNumberedName = QStringLiteral("%1_%2.mrv");
constexpr int kFirstCopyNumber = 2;
constexpr double kTwoPi = 6.283185307179586;

QStringList artworkNamesIn(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).entryList({kArtworkPattern});
}

// name itself when no existing name uses it, else the next free numbered name of its
// base ("a.mrv", "a_5.mrv" -> "a_2.mrv"); empty when none can be made.
QString freeArtworkName(const QString& name, const QStringList& existing)
{
    return makeUniqueName(name, existing, kNumberSuffix, kNumberedName, kFirstCopyNumber, Qt::CaseInsensitive,
                          QString());
}

// The folder of the file, made again when it has gone since set-up (deleted outside the
// program), as set-up makes it.
void remakeFolderOf(const std::string& path)
{
    ofDirectory::createDirectory(std::filesystem::u8path(path).parent_path().u8string(), false, true);
}

std::string normalisedPath(const std::string& path)
{
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath()).toStdString();
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// The settings of a file as far as the engine can take them: the reader accepts any
// real number, but the glow feeds an int conversion and the scale values and angles feed
// every frame's scene transform. Values outside their range are brought into it, and a
// value that is not a number at all takes the engine's default.
ArtworkInfo settingsInRange(ArtworkInfo info, double glowMax, double minScalee, double maxScalee)
{
    info.glowIntensity = std::clamp(finiteOr(info.glowIntensity, 0.0), 0.0, glowMax);
    info.ang2 = std::fmod(finiteOr(info.ang2, 0.0), 360.0);
    info.ang3 = std::fmod(finiteOr(info.ang3, 0.0), 360.0);
    info.scaleeCounter = std::fmod(finiteOr(info.scaleeCounter, 0.0), kTwoPi);
    info.scaleeTopLine = std::clamp(finiteOr(info.scaleeTopLine, 1.0), minScalee, maxScalee);
    // Up to 1 the wave keeps the scale between the engine's limits.
    info.scaleeWaveRange = std::clamp(finiteOr(info.scaleeWaveRange, 0.25), 0.0, 1.0);
    info.scalee = std::clamp(finiteOr(info.scalee, 1.0), minScalee, maxScalee);
    return info;
}

} // namespace

bool ofApp::saveArtwork(const std::string& path)
{
    ArtworkInfo info;
    info.symmetryType = mSymmetryType;
    info.ang2 = mAng2;
    info.ang3 = mAng3;
    info.glowIntensity = mGlowIntensity;
    info.scaleeCounter = mScaleeCounter;
    info.scaleeTopLine = mScaleeTopLine;
    info.scaleeWaveRange = mScaleeWaveRange;
    info.scalee = mScalee;
    info.minScalee = mMinScalee;
    info.maxScalee = mMaxScalee;
    info.isPaused = mIsPaused;
    info.bgColor = mBackgroundColor;
    info.version = mArtworkVersion;

    bool ok = false;
    try {
        remakeFolderOf(path);
        ok = saveArtworkFile(mSceneFbo, mCanvasFbo, info, path);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok)
        showToast("Can't save artwork");
    return ok;
}

bool ofApp::saveCurrentArtwork()
{
    if (mArtworkPath.empty())
        return true;
    if (mArtworkNeedsFile) {
        remakeFolderOf(mArtworkPath);
        const std::string stem = std::filesystem::u8path(mArtworkPath).stem().u8string();
        const std::string reserved = reserveArtworkFile(mGalleryFolder, stem);
        if (reserved.empty()) {
            showToast("Can't save artwork");
            return false;
        }
        mArtworkPath = reserved;
        mArtworkNeedsFile = false;
    }
    const bool saved = saveArtwork(mArtworkPath);
    if (saved)
        mQuitHeld = false;
    return saved;
}

bool ofApp::mayQuit()
{
    // The painting is saved before the loop ends, so that a failed save can still be
    // told: the first quit after it is held with the message shown, and the user can make
    // room on the disk or bring the folder back and quit again. The next quit ends the
    // program whatever the save gives.
    if (saveCurrentArtwork() || mQuitHeld) {
        mArtworkSavedForQuit = true;
        return true;
    }
    mQuitHeld = true;
    return false;
}

void ofApp::quit()
{
    if (mayQuit())
        ofExit(0);
}

bool ofApp::windowCloseRequested()
{
    return mayQuit();
}

void ofApp::saveAndShowGallery()
{
    // After a failed save the user goes on painting: the gallery would let them leave
    // the only copy of the painting behind.
    if (!saveCurrentArtwork())
        return;
    mGallery->reload();
    mGallery->show();
}

void ofApp::createNewArtwork(const tg::Size& size)
{
    const tg::Size previous{mCanvasW, mCanvasH};
    if (!createCanvas(size, false)) {
        showToast("Can't create artwork with size " + std::to_string(size.width) + "x" +
                  std::to_string(size.height));
        createCanvas(previous, false);
    }
    mArtworkVersion = 0;

    // Named by the local time. The empty file is made at once, so that the name is this
    // artwork's: a second artwork within the same second, in this window or another one,
    // takes the next number. The painting is written by the next save.
    const std::string stamp = ofGetTimestampString("%Y%m%d-%H%M%S", mArtworkClock());
    remakeFolderOf(mGalleryFolder + "/" + stamp);
    const std::string reserved = reserveArtworkFile(mGalleryFolder, stamp);
    mArtworkNeedsFile = reserved.empty();
    mArtworkPath = mArtworkNeedsFile ? mGalleryFolder + "/" + stamp + ".mrv" : reserved;
    mGallery->hide();
}

void ofApp::openArtwork(const std::string& path)
{
    // The gallery hid itself to open the file; after a failure it comes back.
    const auto fail = [this] {
        showToast("Can't open artwork");
        mGallery->show();
    };
    const LoadedArtwork artwork = loadArtworkFile(path, ARTWORK_CANVAS);
    if (!artwork.ok)
        return fail();

    // A file without a version keeps its paint buffer at the artwork's smaller side.
    const tg::Size size{artwork.info.width, artwork.info.height};
    const bool exact = artwork.info.version < 0;
    if (!canvasFitsLimits(size, exact, maxCanvasBufferSide()))
        return fail();  // refused before anything changed
    mArtworkVersion = artwork.info.version;
    if (!createCanvas(size, exact)) {
        // Memory ran out and the canvas is now the blank fallback: the previous artwork's
        // path must not stay, or the next save would write the blank over that file.
        mArtworkPath.clear();
        mArtworkVersion = 0;
        return fail();
    }

    const ArtworkInfo info = settingsInRange(artwork.info, mGlowIntensityMax, mMinScalee, mMaxScalee);

    // The forced selection runs the symmetry reaction, which resets the scale wave.
    const auto option = mSymmetryOptionIndex.find(info.symmetryType);
    mSymmetryMenu->selectOption(option != mSymmetryOptionIndex.end() ? option->second : 0, true);

    mAng2 = info.ang2;
    mAng3 = info.ang3;

    // The slider's reaction sets the glow from the position.
    mGlowSlider->setValue(int(info.glowIntensity / mGlowIntensityMax * mGlowSlider->getMax()));

    mScaleeCounter = info.scaleeCounter;
    mScaleeTopLine = info.scaleeTopLine;
    mScaleeWaveRange = info.scaleeWaveRange;
    mScalee = info.scalee;

    mPauseButton->setIndex(info.isPaused ? 1 : 0);
    mRotationSpeed->setValue(info.isPaused ? 0.0 : 1.0);

    // Without the glow adjustment that a new background colour makes elsewhere: the
    // glow stays the file's.
    setBackgroundColor(info.bgColor, false, false, true);

    ofImage canvas;
    canvas.setFromPixels(*artwork.canvas);
    mCanvasFbo.begin();
    ofSetColor(255);  // untinted, whatever colour the last drawing left set
    canvas.draw(0, 0);
    mCanvasFbo.end();

    mArtworkPath = path;
    mArtworkNeedsFile = false;
}

void ofApp::copyArtwork(const std::string& path)
{
    const QString name = QFileInfo(QString::fromStdString(path)).completeBaseName() + ".mrv";
    const QString copyName = freeArtworkName(name, artworkNamesIn(mGalleryFolder));
    if (!copyName.isEmpty() &&
        ofFile::copyFromTo(path, mGalleryFolder + "/" + copyName.toStdString(), false, false)) {
        mGallery->reload();
        return;
    }
    showToast("Can't copy artwork");
}

void ofApp::forgetDeletedArtwork(const std::string& path)
{
    if (mArtworkPath.empty() || normalisedPath(path) != normalisedPath(mArtworkPath))
        return;
    // Its file is gone: saving the painting again (at exit, say) would bring it back.
    mArtworkPath.clear();
    mArtworkVersion = 0;
}
