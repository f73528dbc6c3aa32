// Brush presets, the palette with its gradient, and the colour choice.

#include "ofApp.h"

#include <algorithm>

// Rows past kBrushPresetRows are ignored, and a shorter table leaves the later presets as they
// were. Each row goes through resetBrushPreset, so one unusable row keeps only its own preset and
// does not stop the rest.
void ofApp::loadBrushPresets(const std::vector<std::vector<float>>& table)
{
    const int rows = std::min(int(table.size()), kBrushPresetRows);
    for (int row = 0; row < rows; ++row)
        resetBrushPreset(table[std::size_t(row)], row);
}

void ofApp::resetBrushPreset(const std::vector<float>& row, int type)
{
    // A type outside the preset table is ignored without a warning, unlike selectBrushType.
    if (type < 0 || type >= kBrushPresetRows)
        return;
    if (!isUsableBrushPreset(row)) {
        ofLogWarning("ofApp") << "brush preset " << type << " refused: its values cannot be drawn with";
        return;
    }
    mBrushPresets[type] = BrushPreset::fromValues(row);
}

void ofApp::selectBrushType(int type)
{
    // Only a row of the preset table can be the current brush.
    if (type < 0 || type >= kBrushPresetRows) {
        ofLogWarning("ofApp") << "brush type " << type << " refused: there is no such brush";
        return;
    }
    // The icon comes from the brush menu's option for this type. Before the menu exists the icon
    // stays empty, and the type and name label are still set.
    const std::shared_ptr<ImageButton> option = mBrushMenu ? mBrushMenu->getOption(type) : nullptr;
    const std::string icon = option ? option->getImagePath() : std::string();
    if (mBrushMenu)
        mBrushMenu->setImagePath(icon);
    mBrushType = type;
    if (mBrushIcon)
        mBrushIcon->setImagePath(icon);
    if (mBrushNameLabel)
        mBrushNameLabel->setText(brushTypeName(type));
    saveAppState(false);
}

void ofApp::generatePalette(bool randomise)
{
    // With randomise false, mPalette is kept and only the gradient and preview are rebuilt from
    // it. setPalette relies on this after writing its own colours.
    if (randomise) {
        const std::vector<ofColor> colors = randomPaletteColors();
        for (int i = 0; i < kPaletteColors; ++i) {
            mPalette[0][i] = colors[std::size_t(i)].r;
            mPalette[1][i] = colors[std::size_t(i)].g;
            mPalette[2][i] = colors[std::size_t(i)].b;
        }
    }
    buildGradient(mPalette, mGradient);
    drawGradientPreview();
}

void ofApp::setPalette(const std::vector<ofColor>& colors, bool save)
{
    // Extra colours are ignored, and missing ones leave the later entries unchanged. For example,
    // 3 colours replace entries 0 to 2 only.
    const int count = std::min(int(colors.size()), kPaletteColors);
    for (int i = 0; i < count; ++i) {
        mPalette[0][i] = colors[std::size_t(i)].r;
        mPalette[1][i] = colors[std::size_t(i)].g;
        mPalette[2][i] = colors[std::size_t(i)].b;
    }
    generatePalette(false);
    refreshColorButtons();
    if (save)
        saveAppState(false);
}

// A triple without exactly three values is skipped, so the colours after it move down one slot.
// The picker gets the same filtered list with the original HSB values, which keeps its handles
// lined up with the palette.
void ofApp::setPaletteFromHsb(const std::vector<std::vector<int>>& triples, bool save)
{
    std::vector<ofColor> colors;
    for (const std::vector<int>& hsb : triples)
        if (hsb.size() == 3)
            colors.push_back(ofColor::fromHsb(float(hsb[0]), float(hsb[1]), float(hsb[2]), 255.0f));
    setPalette(colors, save);
    if (mPalettePicker) {
        std::vector<MultipleColorPicker::Hsb> handles;
        for (const std::vector<int>& hsb : triples)
            if (hsb.size() == 3)
                handles.push_back({hsb[0], hsb[1], hsb[2]});
        mPalettePicker->setColorsHsb(handles);
    }
}

std::vector<ofColor> ofApp::paletteColors() const
{
    std::vector<ofColor> colors;
    for (int i = 0; i < kPaletteColors; ++i)
        colors.emplace_back(float(mPalette[0][i]), float(mPalette[1][i]), float(mPalette[2][i]), 255.0f);
    return colors;
}

void ofApp::selectColorIndex(int index)
{
    mColorIndex = index;
    // Black is checked before white, so black wins if both options share an index. Any other index
    // maps into the gradient; with the header's 50 steps per colour, index 3 gives position 150.
    if (index == mBlackOption)
        mColorPosition = mBlackCode;
    else if (index == mWhiteOption)
        mColorPosition = mWhiteCode;
    else
        mColorPosition = kGradientStepsPerColor * index;
    drawGradientPreview();
    refreshPaletteWidgets();
    saveAppState(false);
}
