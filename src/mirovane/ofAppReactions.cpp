// What the painting controls do to the painting, and the refreshers that keep the colour
// controls in step with the palette. The controls call these through the callbacks that
// prepareGUI installs.

#include "fileutils.h"
#include "ofApp.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace {

// The four brush panel sliders, in the order of their controls.
enum BrushControl
{
    kBrushLines = 0,
    kBrushSize = 1,
    kBrushSpan = 2,
    kBrushOpacity = 3
};

// Each slider stands for one preset field through a value v from 0 to 1.
float& brushField(BrushPreset& preset, int control)
{
    switch (control) {
    case kBrushLines:
        return preset.lines;
    case kBrushSize:
        return preset.size;
    case kBrushSpan:
        return preset.span;
    default:
        return preset.opacity;
    }
}

double fieldFromPosition(const BrushPreset& preset, int control, double v)
{
    switch (control) {
    case kBrushLines:
    case kBrushSpan:
        return 9.0 * v + 1.0;
    case kBrushSize:
        return 20.0 * v + 0.5;
    default: {
        const double m = preset.maxOpacity;
        return m / 20.0 + v * (m - m / 20.0);
    }
    }
}

double positionFromField(const BrushPreset& preset, int control)
{
    switch (control) {
    case kBrushLines:
        return (preset.lines - 1.0) / 9.0;
    case kBrushSize:
        return (preset.size - 0.5) / 20.0;
    case kBrushSpan:
        return (preset.span - 1.0) / 9.0;
    default: {
        const double m = preset.maxOpacity;
        const double range = m - m / 20.0;
        return range != 0.0 ? (preset.opacity - m / 20.0) / range : 0.0;
    }
    }
}

// The first name of "<seconds>.png", "<seconds>_2.png", ... that no file of the folder has.
std::string freeExportPath(const std::string& folder)
{
    const QString name = QString::number(qint64(std::time(nullptr))) + ".png";
    const QStringList existing = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Dirs | QDir::Hidden);
    const QString free = makeUniqueName(name, existing, "(_\\d+)?\\.png$", "%1_%2.png", 2, Qt::CaseInsensitive, QString());
    return folder + "/" + free.toStdString();
}

} // namespace

void ofApp::openBackgroundPicker()
{
    mBackgroundPicker->setOnColorsChanged([this](std::vector<ofColor> colors) {
        if (!colors.empty())
            setBackgroundColor(colors.front(), true, true, false);
    });
    // Reported at once: the background takes the custom colour now.
    if (const auto customOption = mMainMenu->getOption(mCustomBackgroundOption))
        mBackgroundPicker->setColor(0, customOption->getBackgroundColor());
    mBackgroundPicker->setOnPressOutside([this] {
        mBackgroundPickerLayer->setVisible(false);
        saveAppState(false);
    });
    mBackgroundPickerLayer->setVisible(true);
}

void ofApp::setColorMode(int index)
{
    mGradientMode = index == 0;
    if (mPlainColorOptions.count(mColorIndex) == 0)
        refreshPaletteWidgets();
    saveAppState(false);
}

void ofApp::openPalettePicker()
{
    mColorMenu->close();
    mPalettePicker->setOnPressOutside([this] {
        mPalettePickerLayer->setVisible(false);
        setPalette(mPalettePicker->getColors(), true);
    });
    mPalettePicker->setOnColorsChanged([this](std::vector<ofColor>) {
        setPalette(mPalettePicker->getColors(), false);
        drawGradientPreview();
        refreshPaletteWidgets();
    });
    mPalettePickerLayer->setVisible(true);
}

void ofApp::takePaletteFromPicker(int swatch)
{
    mPalettePickerLayer->setVisible(false);
    setPalette(mPalettePicker->getColors(), true);
    selectColorIndex(swatch);
}

void ofApp::openBrushPanel()
{
    mBrushMenu->close();
    mBrushLayer->setVisible(true);
    positionBrushSliders();
}

void ofApp::positionBrushSliders()
{
    // Each slider's reaction writes its field back from the nearest position.
    const std::shared_ptr<SliderBar> sliders[] = {mBrushSliderLines, mBrushSliderSize, mBrushSliderSpan,
                                                  mBrushSliderOpacity};
    for (int control = kBrushLines; control <= kBrushOpacity; ++control) {
        SliderBar& slider = *sliders[control];
        // A stored size or span may lie far beyond the slider's range, and beyond an int.
        const double v = std::clamp(positionFromField(mBrushPresets[mBrushType], control), 0.0, 1.0);
        slider.setValue(int(slider.getMax() * v + 0.5));
    }
}

void ofApp::applyBrushSlider(int control, int value, int max, bool finished)
{
    const std::shared_ptr<TextWidget> labels[] = {mBrushValueLines, mBrushValueSize, mBrushValueSpan,
                                                  mBrushValueOpacity};
    labels[control]->setText(std::to_string(value + 1));
    if (!finished || max <= 0)
        return;
    // Written now, saved with the next save of the state.
    BrushPreset& preset = mBrushPresets[mBrushType];
    brushField(preset, control) = float(fieldFromPosition(preset, control, double(value) / max));
}

void ofApp::closeBrushPanelUnlessOn(const SliderBar* slider)
{
    // Every brush slider carries this: a press on another control of the panel keeps it.
    const std::shared_ptr<Widget> controls[] = {mBrushSliderLines, mBrushSliderSize, mBrushSliderSpan,
                                                mBrushSliderOpacity, mBrushResetButton};
    for (const std::shared_ptr<Widget>& control : controls)
        if (control.get() != slider && control->isPointerInside())
            return;
    mBrushLayer->setVisible(false);
}

void ofApp::resetCurrentBrush()
{
    const int type = mBrushType;
    resetBrushPreset(buildBrushPresets()[std::size_t(type)], type);
    positionBrushSliders();
    saveAppState(false);
}

void ofApp::applyGlowSlider(int value, int max, bool finished)
{
    mGlowValueLabel->setText(std::to_string(value));
    if (!finished || max <= 0)
        return;
    mGlowIntensity = float(value) / float(max) * mGlowIntensityMax;
    drawCircleMask(mBackgroundColor, mGlowIntensity * mGlowIntensity);
    saveAppState(false);
}

void ofApp::toggleGlowPanel()
{
    mGlowLayer->setVisible(!mGlowLayer->isVisible());
    mGlowSlider->setValue(int(mGlowIntensity / mGlowIntensityMax * mGlowSlider->getMax()));
}

void ofApp::collapseControls(int index)
{
    const double from = index != 0 ? 0.0 : 1.0;
    auto fold = std::make_shared<AnimatedDouble>(0.3, from, double(index));
    fold->setValue(from);
    fold->setOnChange([this](double a) {
        mMainLayer->setAlpha(1.0 - a);
        mMainLayer->setVisible(1.0 - a != 0.0);
        mArrowButton->setRotation(a * 180.0);
        mArrowButton->setAlpha(0.5 - 0.25 * a);
    });
    mGUIManager.addAnimation(fold);
}

void ofApp::turnScene(double delta)
{
    mAng2 += delta;
    // A frame of no length gives no speed rather than an infinite one.
    const double frameTime = ofGetLastFrameTime();
    mAng2Velocity = frameTime > 0.0 ? delta / frameTime : 0.0;
    if (std::fabs(mAng2Velocity) < mDragVelocityThreshold)
        mAng2Velocity = 0.0;
}

void ofApp::setPaused(int index)
{
    mIsPaused = index != 0;
    // The speed ramps from where it is.
    mRotationSpeed->setRange(mIsPaused ? 1.0 : 0.0, mIsPaused ? 0.0 : 1.0);
    mGUIManager.addAnimation(mRotationSpeed);
    saveAppState(false);
}

void ofApp::applySymmetry(int type, const std::string& icon, bool resetScaleWave)
{
    mSymmetryType = type;
    mRotationLayer->setVisible(true);
    if (resetScaleWave) {
        mScaleeCounter = 0.0;
        mScaleeTopLine = 1.0;
    }
    mSymmetryMenu->setImagePath(icon);
    clearScene();
    saveAppState(false);
}

bool ofApp::exportScene()
{
    // The folder is made again when it has gone since set-up.
    ofDirectory::createDirectory(mPicturesFolder, false, true);
    const std::string path = freeExportPath(mPicturesFolder);
    ofPixels pixels;
    mSceneFbo.readToPixels(pixels);
    // Encoded in memory and written whole: a full disk leaves no broken picture behind.
    ofBuffer png;
    if (!pixels.isAllocated() || !ofSaveImage(pixels, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST) ||
        !ofFile::writeAtomically(path, png.getData(), png.size(), false)) {
        showToast("Can't save image");
        return false;
    }
    showToast("Saving artwork to " + path);
    if (mExportCountArmed) {
        incrementSaveCounter();
        mExportCountArmed = false;
    }
    if (shouldShowRatingRequest())
        showRatingRequest();
    return true;
}

void ofApp::refreshColorButtons()
{
    if (mColorMenu && mColorMenu->getOptionCount() > 4) {
        const std::vector<ofColor> colors = paletteColors();
        for (int i = 0; i < kPaletteColors; ++i)
            mColorMenu->getOption(i)->setBackgroundColor(colors[std::size_t(i)]);
    }
    refreshPaletteWidgets();
}

void ofApp::refreshPaletteWidgets()
{
    if (!mColorMenu)
        return;
    // The menu's face shows what a stroke will be painted with.
    if (mGradientMode && mPlainColorOptions.count(mColorIndex) == 0) {
        mColorMenu->setImage(mGradientImage);
        mColorMenu->setBackgroundColor(ofColor(0, 0));
    } else {
        if (const auto option = mColorMenu->getOption(mColorIndex))
            mColorMenu->setBackgroundColor(option->getBackgroundColor());
        mColorMenu->clearImage();
    }
}

void ofApp::drawGradientPreview()
{
    if (!mGradientImage.isAllocated())
        return;
    // A disc showing half the gradient, centred a little after the selected colour.
    const int n = int(mGradientImage.getWidth());
    const int length = mGradientLength;
    const int c = int(length * 0.5);
    const int d = int(c * -0.5);
    const int h = n / 2;
    ofPixels& pixels = mGradientImage.getPixels();
    for (int i = 0; i < n; ++i) {
        // Taken into the loop whatever the colour index.
        const int k = (((i * c) / n + d + (length / 5) * mColorIndex) % length + length) % length;
        for (int j = 0; j < n; ++j) {
            const bool inside = std::hypot(double(i - h), double(j - h)) < h - 1;
            pixels.setColor(std::size_t(i), std::size_t(j),
                            ofColor(float(mGradient[0][k]), float(mGradient[1][k]), float(mGradient[2][k]),
                                    inside ? 255.0f : 0.0f));
        }
    }
    mGradientImage.update();
}
