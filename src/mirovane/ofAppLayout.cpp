// Placing every widget for the current window size. The top row holds, from the left,
// the main menu, the colour mode toggle, the colour menu and the brush menu, starting at
// the window centre minus the panel width; from the right, the overflow menu, the pause
// toggle, the glow button and the symmetry menu, ending at the centre plus the panel
// width. The gallery and the new-artwork panel lay themselves out.

#include "GUIStyle.h"
#include "ofApp.h"

#include <algorithm>

namespace {

// The sizes shared by the glow slider and the brush sliders.
struct PanelSliderSize
{
    float width;
    float height;
    float border;
    int knob;
    int ring;
};

void placeSlider(SliderBar& slider, float x, float y, const PanelSliderSize& size)
{
    slider.setRect(ofRectangle(x, y, size.width, size.height));
    slider.setBorderWidth(size.border);
    slider.setMargin(size.height / 2.0f);
    slider.setKnobSize(size.knob);
    slider.setRingWidth(size.ring);
}

// A label keeps its own size and stands just left of its slider, a value label just right.
void placeLabelLeftOf(TextWidget& label, const ofRectangle& slider)
{
    const ofRectangle own = label.getRect();
    label.setRect(ofRectangle(slider.x - own.width - 5, slider.y - 5, own.width, own.height));
}

void placeLabelRightOf(TextWidget& label, const ofRectangle& slider)
{
    const ofRectangle own = label.getRect();
    label.setRect(ofRectangle(slider.getRight() + 5, slider.y - 5, own.width, own.height));
}

ofRectangle unionOf(std::initializer_list<ofRectangle> rects)
{
    ofRectangle all = *rects.begin();
    for (const ofRectangle& rect : rects)
        all.growToInclude(rect);
    return all;
}

ofRectangle grownBy(const ofRectangle& rect, float amount)
{
    return ofRectangle(rect.x - amount, rect.y - amount, rect.width + 2 * amount, rect.height + 2 * amount);
}

} // namespace

void ofApp::layoutWidgets()
{
    const GUIStyle& style = GUIStyle::Instance();
    const int W = mWindowW;
    const int H = mWindowH;
    const float s = mGuiScale;
    const int B = style.mButtonSize;
    const int M = style.mMargin;
    const int P = style.mPanelWidth;
    const int G = style.mDropdownSpacing;
    const int step = M + B;
    const int top = M - 1;
    const int X0 = W / 2 - P;
    const int X1 = W / 2 + P - B;
    const float border = 5 * s;
    const int knob = int(42 * s * 0.72);
    PanelSliderSize slider{std::min(float(W), 237.6f * s), 0.0f, border, knob, int(6 * s * 0.72)};
    slider.height = 1.1f * knob + 2 * border;
    const ofRectangle windowRect(0, 0, W, H);
    const ofRectangle centre(W / 2, H / 2, 0, 0);
    const auto button = [B, top](int x) { return ofRectangle(x, top, B, B); };

    for (const std::shared_ptr<Widget>& screen : std::initializer_list<std::shared_ptr<Widget>>{
             mSplashBackdrop, mSplashImage, mHelpImage, mCreditsBackdrop, mCreditsImage, mStrokeCursor})
        screen->setRect(windowRect);
    mToast->setRect(centre);

    mMainMenu->setRect(button(X0));
    mMainMenu->setSpacing(G);
    mBackgroundPicker->setRect(centre);
    mBackgroundPicker->setScale(0.72f * s);
    mColorModeButton->setRect(button(X0 + step));
    mColorMenu->setRect(button(X0 + 2 * step));
    mColorMenu->setSpacing(G);
    mPalettePicker->setRect(centre);
    mPalettePicker->setScale(0.72f * s);
    mBrushMenu->setRect(button(X0 + 3 * step));
    mBrushMenu->setSpacing(G);
    mArrowButton->setRect(ofRectangle(W / 2 - B / 2, 0, B, B));
    mOverflowMenu->setRect(button(X1));
    mOverflowMenu->setSpacing(G);
    const int jogHeight = int(80 * s);
    mRotationSlider->setRect(ofRectangle(0, H - jogHeight, W, jogHeight));
    mPauseButton->setRect(button(X1 - step));

    // Glow panel: the slider below the top row, its labels beside it, a frame around them.
    const float sliderX = (W - slider.width) * 0.5f;
    placeSlider(*mGlowSlider, sliderX, 2.26f * B, slider);
    placeLabelLeftOf(*mGlowLabel, mGlowSlider->getRect());
    placeLabelRightOf(*mGlowValueLabel, mGlowSlider->getRect());
    mGlowPanel->setRect(
        grownBy(unionOf({mGlowSlider->getRect(), mGlowLabel->getRect(), mGlowValueLabel->getRect()}), 10));
    mGlowButton->setRect(button(X1 - 2 * step));

    // Brush panel, from the top: Size, Opacity, Lines and Span, 1.2 x B apart.
    const float brushTop = 3.5f * B;
    placeSlider(*mBrushSliderLines, sliderX, brushTop + 2.4f * B, slider);
    placeSlider(*mBrushSliderSize, sliderX, brushTop, slider);
    placeSlider(*mBrushSliderSpan, sliderX, brushTop + 3.6f * B, slider);
    placeSlider(*mBrushSliderOpacity, sliderX, brushTop + 1.2f * B, slider);
    const std::pair<SliderBar*, std::pair<TextWidget*, TextWidget*>> brushRows[] = {
        {mBrushSliderLines.get(), {mBrushLabelLines.get(), mBrushValueLines.get()}},
        {mBrushSliderSize.get(), {mBrushLabelSize.get(), mBrushValueSize.get()}},
        {mBrushSliderSpan.get(), {mBrushLabelSpan.get(), mBrushValueSpan.get()}},
        {mBrushSliderOpacity.get(), {mBrushLabelOpacity.get(), mBrushValueOpacity.get()}}};
    for (const auto& [brushSlider, labels] : brushRows)
        placeLabelLeftOf(*labels.first, brushSlider->getRect());
    for (const auto& [brushSlider, labels] : brushRows)
        placeLabelRightOf(*labels.second, brushSlider->getRect());
    const ofRectangle sizeSlider = mBrushSliderSize->getRect();
    mBrushIcon->setRect(ofRectangle(sizeSlider.x + 0.2f * B, sizeSlider.y - 1.2f * B, B, B));
    const ofRectangle icon = mBrushIcon->getRect();
    const ofRectangle name = mBrushNameLabel->getRect();
    mBrushNameLabel->setRect(ofRectangle(icon.x + 0.8f * B, icon.y * 0.98f, name.width, name.height));
    ofRectangle brushBox = mBrushIcon->getRect();
    for (const std::shared_ptr<Widget>& widget : std::initializer_list<std::shared_ptr<Widget>>{
             mBrushSliderLines, mBrushSliderSize, mBrushSliderSpan, mBrushSliderOpacity, mBrushLabelLines,
             mBrushLabelSize, mBrushLabelSpan, mBrushLabelOpacity, mBrushValueLines, mBrushValueSize,
             mBrushValueSpan, mBrushValueOpacity, mBrushNameLabel})
        brushBox.growToInclude(widget->getRect());
    brushBox = grownBy(brushBox, 10);
    mBrushResetButton->setRect(ofRectangle(brushBox.x + brushBox.width / 2 - B / 2, brushBox.y + brushBox.height, B, B));
    ofRectangle panel = unionOf({brushBox, mBrushResetButton->getRect()});
    panel.height += 20;
    mBrushPanel->setRect(panel);

    mSymmetryMenu->setRect(button(X1 - 3 * step));
    mSymmetryMenu->setSpacing(G);
}
