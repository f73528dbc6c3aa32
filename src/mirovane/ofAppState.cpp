// The painting state ("preferences.txt", the prefs canvas image) and the usage record
// ("stats.txt") kept between runs. The files themselves are AppStateFiles' business;
// here the state is taken from the live controls and given back through them, so that
// every stored choice runs the same reaction as the user's own.

#include "AppStateFiles.h"
#include "ofApp.h"

#include <algorithm>
#include <ctime>
#include <iostream>

namespace {

std::int64_t now()
{
    return std::int64_t(std::time(nullptr));
}

ColorTriple rgbOf(const ofColor& color)
{
    return {color.r, color.g, color.b};
}

ofColor opaqueColor(const ColorTriple& rgb)
{
    return ofColor(float(rgb[0]), float(rgb[1]), float(rgb[2]), 255.0f);
}

// Options of the brush menu that choose a brush type; the one after them opens the
// brush settings panel.
constexpr int kBrushTypeOptions = BRUSH_CALLIGRAPHIC + 1;

} // namespace

void ofApp::saveAppState(bool)
{
    // Reactions run while the stored state is being loaded; they must not write it back
    // half-loaded.
    if (!mAppStateLoaded)
        return;

    AppState state;
    state.glowIntensity = mGlowIntensity;
    const std::vector<MultipleColorPicker::Hsb> palette = mPalettePicker->getColorsHsb();
    for (std::size_t i = 0; i < state.paletteHsb.size() && i < palette.size(); ++i)
        state.paletteHsb[i] = {palette[i].hue, palette[i].saturation, palette[i].brightness};
    state.colorOption = mColorIndex;
    state.background = rgbOf(mBackgroundColor);
    state.customBackground = rgbOf(mMainMenu->getOption(mCustomBackgroundOption)->getBackgroundColor());
    // The brush type, not the menu's selected option: after the brush settings were
    // opened that option is the settings one, which names no brush.
    state.brushOption = mBrushType;
    state.symmetryOption = mSymmetryMenu->getSelectedIndex();
    state.pauseIndex = mPauseButton->getIndex();
    state.colorModeIndex = mColorModeButton->getIndex();
    state.ang2 = mAng2;
    state.ang3 = mAng3;
    state.scaleeCounter = mScaleeCounter;
    state.scaleeTopLine = mScaleeTopLine;
    std::copy(std::begin(mBrushPresets), std::end(mBrushPresets), state.brushPresets.begin());
    saveAppStateFile(mPreferencesPath, state);
}

void ofApp::loadAppState()
{
    // What a stored choice may be comes from the menus as they are built.
    AppStateLimits limits;
    limits.glowIntensityMax = mGlowIntensityMax;
    limits.colorOptions = mColorMenu->getOptionCount();
    limits.brushOptions = std::min(mBrushMenu->getOptionCount(), kBrushTypeOptions);
    limits.symmetryOptions = mSymmetryMenu->getOptionCount();
    limits.toggleStates = std::min(mPauseButton->getImageCount(), mColorModeButton->getImageCount());

    // A stored brush row holds all but maxOpacity, which stays the current preset's.
    AppState state;
    std::copy(std::begin(mBrushPresets), std::end(mBrushPresets), state.brushPresets.begin());
    const AppStateLoadResult result = loadAppStateFile(mPreferencesPath, state, limits);
    const auto has = [&result](AppStateGroup group) { return result.has(group); };

    if (has(AppStateGroup::Glow))
        mGlowIntensity = state.glowIntensity;
    if (has(AppStateGroup::Palette)) {
        std::vector<std::vector<int>> triples;
        for (const ColorTriple& hsb : state.paletteHsb)
            triples.push_back({hsb[0], hsb[1], hsb[2]});
        setPaletteFromHsb(triples, true);
    }
    if (has(AppStateGroup::ColorOption))
        selectColorIndex(state.colorOption);
    if (has(AppStateGroup::Background))
        setBackgroundColor(opaqueColor(state.background), true, false, true);
    if (has(AppStateGroup::CustomBackground))
        mMainMenu->getOption(mCustomBackgroundOption)->setBackgroundColor(opaqueColor(state.customBackground));
    if (has(AppStateGroup::BrushOption))
        mBrushMenu->selectOption(state.brushOption, true);
    // The symmetry reaction resets the scale wave; the stored wave comes after it.
    if (has(AppStateGroup::SymmetryOption))
        mSymmetryMenu->selectOption(state.symmetryOption, true);
    if (has(AppStateGroup::PauseIndex))
        mPauseButton->setIndex(unsigned(state.pauseIndex));
    if (has(AppStateGroup::ColorModeIndex))
        mColorModeButton->setIndex(unsigned(state.colorModeIndex));
    if (has(AppStateGroup::Angles)) {
        mAng2 = state.ang2;
        mAng3 = state.ang3;
    }
    if (has(AppStateGroup::ScaleWave)) {
        mScaleeCounter = state.scaleeCounter;
        mScaleeTopLine = state.scaleeTopLine;
    }
    for (int row = 0; row < kBrushPresetRows; ++row) {
        if (has(AppStateGroup(int(AppStateGroup::BrushRow0) + row)))
            mBrushPresets[row] = state.brushPresets[std::size_t(row)];
    }

    loadCanvasImage();
    printAppStateLoadSummary(result.errors);
}

bool ofApp::checkAppStateVersion()
{
    return appStateVersionChanged(mPreferencesPath);
}

void ofApp::loadCanvasImage()
{
    // Nothing writes this image during a normal run; it is usually absent.
    if (!ofFile(mCanvasImagePath).exists())
        return;
    ofImage image;
    if (!image.load(mCanvasImagePath) || !image.isAllocated())
        return;
    mCanvasFbo.begin();
    ofSetColor(255);  // untinted, whatever colour the last drawing left set
    image.draw(0, 0, float(mPaintW), float(mPaintH));
    mCanvasFbo.end();
}

void ofApp::loadStats()
{
    const UsageRecord record = loadUsageRecord(mStatsPath, now());
    mSaveCounter = record.saveCounter;
    mStartTime = record.startTime;
}

void ofApp::saveStats()
{
    UsageRecord record;
    record.saveCounter = mSaveCounter;
    record.startTime = mStartTime;
    saveUsageRecord(mStatsPath, record);
}

void ofApp::incrementSaveCounter()
{
    UsageRecord record;
    record.saveCounter = mSaveCounter;
    record.countSave();
    mSaveCounter = record.saveCounter;
    saveStats();
}

void ofApp::resetStats()
{
    mSaveCounter = 0;
    mStartTime = now();
    saveStats();
}

bool ofApp::shouldShowRatingRequest()
{
    UsageRecord record;
    record.saveCounter = mSaveCounter;
    record.startTime = mStartTime;
    return isRatingRequestDue(record, now());
}

void ofApp::showRatingRequest()
{
    announceRatingRequest();
    resetStats();
}
