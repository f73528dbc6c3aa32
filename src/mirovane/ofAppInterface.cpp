// Building the interface: the thirteen layers, every control with its look, and the
// reactions that tie the controls to the painting. Positions and sizes are the layout's
// (ofAppLayout.cpp); what the reactions do is in ofAppReactions.cpp.

#include "FullWindowImage.h"
#include "GUIStyle.h"
#include "ofApp.h"

#include <algorithm>
#include <utility>

namespace {

// The style values that every look below is made of, read once per construction.
struct Looks
{
    const GUIStyle& style;
    float buttonSize;
    float hitScaleOneMargin;   // a hit area one margin larger than the button
    float hitScaleTwoMargins;  // a hit area two margins larger than the button
    float scale;               // the interface scale
    int borderWidth;           // of the colour swatches, and the colour menu's image inset

    Looks(const GUIStyle& guiStyle, float interfaceScale)
        : style(guiStyle),
          buttonSize(float(guiStyle.mButtonSize)),
          hitScaleOneMargin(1.0f + guiStyle.mMargin / buttonSize),
          hitScaleTwoMargins(1.0f + 2.0f * guiStyle.mMargin / buttonSize),
          scale(interfaceScale),
          borderWidth(int(10 * interfaceScale))
    {
    }
};

std::shared_ptr<ImageButton> makeImageButtonCopy()
{
    return std::make_shared<ImageButton>(ImageButton());
}

// A circle with the button background under a white icon.
void applyRoundButtonLook(ImageButton& button, const Looks& looks)
{
    button.setHitScale(looks.hitScaleOneMargin, looks.hitScaleTwoMargins);
    button.setCornerRadius(looks.buttonSize);
    button.setBackgroundImage(looks.style.mButtonBackgroundImage);
    button.setImageScale(looks.style.mIconScale);
    button.setImageColor(looks.style.mIconColor);
}

// A drop-down's own button: the round look's shape without an icon of its own yet.
void applyMenuLook(RadioImageDropdown& menu, const Looks& looks)
{
    menu.setHitScale(looks.hitScaleOneMargin, looks.hitScaleTwoMargins);
    menu.setCornerRadius(looks.buttonSize);
    menu.setBackgroundImage(looks.style.mButtonBackgroundImage);
    menu.setImageScale(looks.style.mIconScale);
}

// An icon option of a drop-down.
std::shared_ptr<ImageButton> makeOption(const Looks& looks, const std::string& icon, float cornerRadius = 0.0f)
{
    auto option = makeImageButtonCopy();
    option->setBackgroundImage(looks.style.mButtonBackgroundImage);
    option->setImageScale(looks.style.mIconScale);
    option->setHitScale(looks.hitScaleOneMargin, looks.hitScaleOneMargin);
    option->setImageColor(looks.style.mIconColor);
    option->setCornerRadius(cornerRadius);
    option->setImagePath(icon);
    return option;
}

// A round colour option: the colour is its fill, inside a border.
std::shared_ptr<ImageButton> makeSwatchOption(const Looks& looks, const ofColor& fill = ofColor(0, 0))
{
    auto option = makeImageButtonCopy();
    option->setCornerRadius(looks.buttonSize);
    option->setBorderWidth(looks.borderWidth);
    option->setHitScale(looks.hitScaleOneMargin, looks.hitScaleOneMargin);
    option->setBackgroundImage(looks.style.mButtonBackgroundImage);
    option->setBackgroundColor(fill);
    return option;
}

void applyPanelSliderLook(SliderBar& slider, const Looks& looks)
{
    slider.setBackgroundColor(ofColor(100, 255));
    ofColor border = looks.style.mFrameColor;
    border.a = 240;
    slider.setBorderColor(border);
    slider.setCornerRadius(40 * looks.scale);
    slider.setKnobColor(ofColor(220, 255));
    slider.setRingColor(ofColor(30, 255));
}

// A toggle whose reaction is installed before its images, so that the first image runs it
// with index 0.
std::shared_ptr<CycleImageToggleButton> makeToggle(std::function<void(int)> reaction,
                                                   const std::vector<std::string>& icons)
{
    auto toggle = std::make_shared<CycleImageToggleButton>(CycleImageToggleButton());
    toggle->setOnIndexChanged(std::move(reaction));
    for (const std::string& icon : icons)
        toggle->addImage(icon);
    return toggle;
}

} // namespace

std::shared_ptr<TextWidget> ofApp::makeLabelWidget(const std::string& text)
{
    auto label = std::make_shared<TextWidget>(TextWidget());
    label->setFont(&mFont);
    label->setPadding(20 * mGuiScale);
    label->setBackgroundColor(ofColor(0, 0));
    label->setAlpha(1.0);
    label->setText(text);
    label->fitToText();
    return label;
}

std::shared_ptr<TextWidget> ofApp::makeValueLabelWidget()
{
    // Sized for two digits, empty until a slider reports its value.
    auto label = makeLabelWidget("99");
    label->setText("");
    return label;
}

std::shared_ptr<SliderBar> ofApp::makeBrushSlider(const std::string& name)
{
    const Looks looks(GUIStyle::Instance(), mGuiScale);
    auto slider = std::make_shared<SliderBar>(SliderBar());
    slider->mName = name;
    slider->setMax(9);
    applyPanelSliderLook(*slider, looks);
    // A plain pointer: the slider owns this callback.
    SliderBar* self = slider.get();
    slider->setOnPressOutside([this, self] { closeBrushPanelUnlessOn(self); });
    return slider;
}

void ofApp::prepareGUI()
{
    const Looks looks(GUIStyle::Instance(), mGuiScale);
    const GUIStyle& style = looks.style;
    const float buttonSize = looks.buttonSize;
    const float scale = looks.scale;

    // Layers, bottom first: earlier layers are drawn first and offered pointer events last.
    mGlowLayer = mGUIManager.createLayer();
    mMainLayer = mGUIManager.createLayer();
    mArrowLayer = mGUIManager.createLayer();
    mRotationLayer = mGUIManager.createLayer();
    mBackgroundPickerLayer = mGUIManager.createLayer();
    mPalettePickerLayer = mGUIManager.createLayer();
    mCreditsLayer = mGUIManager.createLayer();
    mBrushLayer = mGUIManager.createLayer();
    mGallery = std::make_shared<WidgetGallery>(&mGUIManager, &mFont, mGalleryFolder);
    mGUIManager.addLayer(mGallery);
    mHelpLayer = mGUIManager.createLayer();
    mNewArtworkLayer = mGUIManager.createLayer();
    mSplashLayer = mGUIManager.createLayer();
    mToastLayer = mGUIManager.createLayer();

    // The gallery and its toolbar. The title has its font and text before the first
    // layout measures it.
    const std::shared_ptr<WidgetGalleryToolbar> toolbar = mGallery->getToolbar();
    TextWidget& title = *toolbar->mTitle;
    title.setFont(&mFont);
    title.setPadding(20 * scale);
    title.setBackgroundColor(ofColor(0, 0));
    title.setCornerRadius(10 * scale);
    title.setAlpha(1.0);
    title.setText("My Gallery");
    title.fitToText();
    mGallery->setSize(mWindowW, mWindowH);
    toolbar->mExitButton->setOnTap([this] { quit(); });
    toolbar->mWindowButton->setOnTap([] { ofToggleFullscreen(); });
    toolbar->mHelpButton->setOnTap([this] { setHelpScreenVisible(true); });
    toolbar->mNewButton->setOnTap([this] { mNewArtworkLayer->setVisible(true); });
    mGallery->setOnOpen([this](std::string path) { openArtwork(path); });
    mGallery->setOnDuplicate([this](std::string path) { copyArtwork(path); });
    mGallery->setOnDeleted([this](std::string path) { forgetDeletedArtwork(path); });
    mGallery->setOnTrashFailed([this](std::string) { showToast("Can't move artwork to the trash"); });

    // Splash screen: a black backdrop until the splash image has faded in.
    mSplashBackdrop = std::make_shared<Widget>(Widget());
    mSplashBackdrop->setBackgroundColor(ofColor::black);
    mSplashLayer->addWidget(mSplashBackdrop);
    mSplashImage = std::make_shared<FullWindowImage>(":/images/splashScreen_iPhone.png");
    mSplashImage->setAlpha(0.0);
    mSplashImage->setBackgroundColor(style.mScreenBackgroundColor);
    mSplashLayer->addWidget(mSplashImage);

    // Help screen, shown at once on a first start or after an update.
    mHelpImage = std::make_shared<FullWindowImage>(":/images/helpScreen_desktop.png");
    mHelpImage->setBackgroundColor(ofColor(0, 255));
    mHelpImage->setOnClick([this] { setHelpScreenVisible(false); });
    mHelpLayer->addWidget(mHelpImage);
    mHelpLayer->setVisible(false);
    mHelpLayer->setAlpha(0.0);
    if (checkAppStateVersion())
        setHelpScreenVisible(true);

    // Credits screen: a click anywhere closes it.
    mCreditsBackdrop = std::make_shared<Widget>(Widget());
    ofColor creditsBackground = style.mScreenBackgroundColor;
    creditsBackground.a = 255;
    mCreditsBackdrop->setBackgroundColor(creditsBackground);
    mCreditsBackdrop->setOnClick([this] { setCreditsScreenVisible(false); });
    mCreditsLayer->addWidget(mCreditsBackdrop);
    mCreditsImage = std::make_shared<FullWindowImage>(":/images/creditsScreen_desktop.png");
    mCreditsImage->setOnClick([this] { setCreditsScreenVisible(false); });
    mCreditsLayer->addWidget(mCreditsImage);
    mCreditsLayer->setAlpha(0.0);
    mCreditsLayer->setVisible(false);

    // The stroke cursor belongs to no layer: nothing draws or feeds it.
    mStrokeCursor = std::make_shared<CursorStrokeVisualizer>();

    // Short messages.
    mToast = std::make_shared<TextWidget>(TextWidget());
    mToast->setText("");
    mToast->setFont(&mFont);
    mToast->setPadding(20 * scale);
    mToast->setBackgroundColor(ofColor(22, 226));
    mToast->setCornerRadius(10 * scale);
    mToast->setAlpha(0.0);
    mToastLayer->addWidget(mToast);

    // Main menu: gallery, background colours and the background picker.
    mMainMenu = std::make_shared<RadioImageDropdown>(RadioImageDropdown());
    applyRoundButtonLook(*mMainMenu, looks);
    mMainMenu->setImagePath(":/icons/clear.png");
    const int galleryOption = mMainMenu->addOption(makeOption(looks, ":/icons/gallery-2.png"));
    const int blackBackgroundOption = mMainMenu->addOption(makeSwatchOption(looks, ofColor(0, 0, 0, 255)));
    const int whiteBackgroundOption = mMainMenu->addOption(makeSwatchOption(looks, ofColor(255, 255, 255, 255)));
    mCustomBackgroundOption = mMainMenu->addOption(makeSwatchOption(looks, ofColor(26, 52, 126, 255)));
    const int backgroundPickOption = mMainMenu->addOption(makeOption(looks, ":/icons/colorpick.png"));
    mBackgroundPicker = std::make_shared<MultipleColorPicker>(1);
    mBackgroundPicker->setBackgroundColor(style.mPickerBackgroundColor);
    mBackgroundPicker->setRingColor(ofColor(30, 255));
    mBackgroundPickerLayer->addWidget(mBackgroundPicker);
    mBackgroundPickerLayer->setVisible(false);
    mMainMenu->setOnSelected(
        [this, galleryOption, blackBackgroundOption, whiteBackgroundOption, backgroundPickOption](int index) {
            if (index == galleryOption) {
                saveAndShowGallery();
            } else if (index == backgroundPickOption) {
                openBackgroundPicker();
            } else {
                ofColor colour;
                if (index == blackBackgroundOption)
                    colour = ofColor(0, 0, 0, 255);
                else if (index == whiteBackgroundOption)
                    colour = ofColor(255, 255, 255, 255);
                else if (const auto option = mMainMenu->getOption(index))
                    colour = option->getBackgroundColor();
                setBackgroundColor(colour, false, true, true);
            }
            mExportCountArmed = true;
        });
    mMainLayer->addWidget(mMainMenu);

    // Colour mode: gradient or one solid colour.
    mColorModeButton = makeToggle([this](int index) { setColorMode(index); },
                                  {":/icons/color-gradient.png", ":/icons/color-solid.png"});
    applyRoundButtonLook(*mColorModeButton, looks);
    mMainLayer->addWidget(mColorModeButton);

    // The disc on the colour menu's face in gradient mode.
    const int previewSide = int(64 * scale);
    mGradientImage.allocate(previewSide, previewSide, OF_IMAGE_COLOR_ALPHA);
    drawGradientPreview();

    // Colour menu: the five palette colours, black, white and the palette picker.
    mColorMenu = std::make_shared<RadioImageDropdown>(RadioImageDropdown());
    mColorMenu->setHitScale(looks.hitScaleOneMargin, looks.hitScaleTwoMargins);
    mColorMenu->setCornerRadius(buttonSize);
    mColorMenu->setBorderWidth(looks.borderWidth);
    mColorMenu->setBackgroundImage(style.mButtonBackgroundImage);
    mColorMenu->setImageScale(1.0 - 2.0 * looks.borderWidth / buttonSize);
    for (int i = 0; i < kPaletteColors; ++i)
        mColorMenu->addOption(makeSwatchOption(looks));
    mBlackOption = mColorMenu->addOption(makeSwatchOption(looks, ofColor(0, 0, 0, 255)));
    mPlainColorOptions.insert(mBlackOption);
    mWhiteOption = mColorMenu->addOption(makeSwatchOption(looks, ofColor(255, 255, 255, 255)));
    mPlainColorOptions.insert(mWhiteOption);
    const int palettePickOption = mColorMenu->addOption(makeOption(looks, ":/icons/colorpick.png", buttonSize));
    mColorMenu->addKeepOpenIndex(palettePickOption);
    mPalettePicker = std::make_shared<MultipleColorPicker>(kPaletteColors);
    mPalettePicker->setBackgroundColor(style.mPickerBackgroundColor);
    mPalettePicker->setColors(paletteColors());
    mPalettePickerLayer->addWidget(mPalettePicker);
    mPalettePicker->setHandlesLinked(true);
    mPalettePickerLayer->setVisible(false);
    mPalettePicker->setOnSwatchTap([this](std::vector<ofColor>, int swatch) { takePaletteFromPicker(swatch); });
    mColorMenu->setOnSelected([this, palettePickOption](int index) {
        if (index == palettePickOption)
            openPalettePicker();
        else
            selectColorIndex(index);
    });
    mColorMenu->selectOption(0, false);
    mMainLayer->addWidget(mColorMenu);

    // Brush menu: the five brush types and the brush settings panel.
    mBrushMenu = std::make_shared<RadioImageDropdown>(RadioImageDropdown());
    applyMenuLook(*mBrushMenu, looks);
    for (const char* icon : {":/icons/brush-line.png", ":/icons/brush-line-wave.png", ":/icons/brush-dashed.png",
                             ":/icons/brush-dotted.png", ":/icons/brush-line-double.png"})
        mBrushMenu->addOption(makeOption(looks, icon, buttonSize));
    const int brushSettingsOption = mBrushMenu->addOption(makeOption(looks, ":/icons/brush-settings.png", buttonSize));
    mBrushMenu->addKeepOpenIndex(brushSettingsOption);
    mBrushMenu->setOnSelected([this, brushSettingsOption](int index) {
        if (index == brushSettingsOption)
            openBrushPanel();
        else
            selectBrushType(index);
    });
    mMainLayer->addWidget(mBrushMenu);

    mRotationSlider = std::make_shared<RelativeSlider>(RelativeSlider());

    // The arrow that folds the main controls away.
    mArrowButton = makeToggle([this](int index) { collapseControls(index); },
                              {":/icons/arrow-down.png", ":/icons/arrow-down.png"});
    mArrowButton->setHitScale(looks.hitScaleOneMargin, looks.hitScaleTwoMargins);
    mArrowButton->setImageScale(0.75 * style.mIconScale);
    mArrowLayer->addWidget(mArrowButton);

    // Overflow menu: export, help and credits; adding options selects none of them.
    mOverflowMenu = std::make_shared<RadioImageDropdown>(RadioImageDropdown(true));
    applyMenuLook(*mOverflowMenu, looks);
    mOverflowMenu->setImagePath(":/icons/overflow.png");
    const int exportOption = mOverflowMenu->addOption(makeOption(looks, ":/icons/export-image.png"));
    const int helpOption = mOverflowMenu->addOption(makeOption(looks, ":/icons/help.png"));
    mInfoOption = makeOption(looks, ":/icons/info.png");
    const int creditsOption = mOverflowMenu->addOption(mInfoOption);
    mOverflowMenu->setOnSelected([this, exportOption, helpOption, creditsOption](int index) {
        if (index == exportOption)
            exportScene();
        else if (index == helpOption)
            setHelpScreenVisible(true);
        else if (index == creditsOption)
            setCreditsScreenVisible(true);
    });
    mMainLayer->addWidget(mOverflowMenu);

    // The jog strip along the bottom that turns the scene.
    mRotationSlider->setRange(67.5);
    mRotationSlider->setOnDelta([this](double delta) { turnScene(delta); });
    mRotationSlider->setAlpha(0.7);
    mRotationSlider->setDotRadius(4 * scale);
    mRotationSlider->setDotSpacing(int(24 * scale));
    mRotationLayer->addWidget(mRotationSlider);

    mPauseButton = makeToggle([this](int index) { setPaused(index); }, {":/icons/pause.png", ":/icons/play.png"});
    applyRoundButtonLook(*mPauseButton, looks);
    mMainLayer->addWidget(mPauseButton);

    // Glow panel and the button that opens it.
    mGlowSlider = std::make_shared<SliderBar>(SliderBar());
    mGlowSlider->setMax(10);
    applyPanelSliderLook(*mGlowSlider, looks);
    mGlowLabel = makeLabelWidget("Glow");
    mGlowValueLabel = makeValueLabelWidget();
    mGlowPanel = std::make_shared<Widget>(Widget());
    mGlowPanel->setBackgroundColor(ofColor(22, 226));
    mGlowPanel->setCornerRadius(10 * scale);
    mGlowSlider->setOnChange([this](int value, int max, bool, bool finished) { applyGlowSlider(value, max, finished); });
    mGlowSlider->setOnPressOutside([this] {
        // A press on the glow button toggles the panel itself.
        if (!mGlowButton->isPointerInside())
            mGlowLayer->setVisible(false);
    });
    for (const std::shared_ptr<Widget>& widget :
         std::initializer_list<std::shared_ptr<Widget>>{mGlowPanel, mGlowSlider, mGlowLabel, mGlowValueLabel})
        mGlowLayer->addWidget(widget);
    mGlowLayer->setVisible(false);

    mGlowButton = makeImageButtonCopy();
    applyRoundButtonLook(*mGlowButton, looks);
    mGlowButton->setImagePath(":/icons/glow.png");
    mGlowButton->setOnClick([this] { toggleGlowPanel(); });
    mMainLayer->addWidget(mGlowButton);

    // Brush settings panel.
    mBrushSliderLines = makeBrushSlider("BrushSliderLines");
    mBrushSliderSize = makeBrushSlider("BrushSliderSize");
    mBrushSliderSize->setMax(99);
    mBrushSliderSpan = makeBrushSlider("BrushSliderSpan");
    mBrushSliderOpacity = makeBrushSlider("BrushSliderOpacity");
    mBrushLabelLines = makeLabelWidget("Lines");
    mBrushLabelSize = makeLabelWidget("Size");
    mBrushLabelSpan = makeLabelWidget("Span");
    mBrushLabelOpacity = makeLabelWidget("Opacity");
    mBrushValueLines = makeValueLabelWidget();
    mBrushValueSize = makeValueLabelWidget();
    mBrushValueSpan = makeValueLabelWidget();
    mBrushValueOpacity = makeValueLabelWidget();
    mBrushPanel = std::make_shared<Widget>(Widget());
    mBrushPanel->setBackgroundColor(ofColor(22, 226));
    mBrushPanel->setCornerRadius(10 * scale);
    mBrushResetButton = makeImageButtonCopy();
    mBrushResetButton->setImagePath(":/icons/brush-reset-2.png");
    mBrushResetButton->setBackgroundImage(style.mButtonBackgroundImage);
    mBrushResetButton->setImageScale(style.mIconScale);
    mBrushResetButton->setImageColor(style.mIconColor);
    mBrushResetButton->setHitScale(looks.hitScaleOneMargin, looks.hitScaleOneMargin);
    mBrushResetButton->setOnTap([this] { resetCurrentBrush(); });
    mBrushIcon = makeImageButtonCopy();
    mBrushIcon->setBackgroundImage(style.mButtonBackgroundImage);
    mBrushIcon->setImageScale(style.mIconScale);
    mBrushIcon->setImageColor(style.mIconColor);
    mBrushIcon->setHitScale(looks.hitScaleOneMargin, looks.hitScaleOneMargin);
    mBrushNameLabel = makeLabelWidget("XX");
    for (const std::shared_ptr<Widget>& widget : std::initializer_list<std::shared_ptr<Widget>>{
             mBrushPanel, mBrushSliderLines, mBrushSliderSize, mBrushSliderSpan, mBrushSliderOpacity,
             mBrushLabelLines, mBrushLabelSize, mBrushLabelSpan, mBrushLabelOpacity, mBrushValueLines,
             mBrushValueSize, mBrushValueSpan, mBrushValueOpacity, mBrushResetButton, mBrushIcon, mBrushNameLabel})
        mBrushLayer->addWidget(widget);
    mBrushLayer->setVisible(false);
    const std::pair<std::shared_ptr<SliderBar>, int> brushSliders[] = {
        {mBrushSliderLines, 0}, {mBrushSliderSize, 1}, {mBrushSliderSpan, 2}, {mBrushSliderOpacity, 3}};
    for (const auto& [slider, control] : brushSliders) {
        slider->setOnChange([this, control = control](int value, int max, bool, bool finished) {
            applyBrushSlider(control, value, max, finished);
        });
    }

    CreateNewArtworkDialog(mNewArtworkLayer, [this](const tg::Size& size) { createNewArtwork(size); });

    // Symmetry menu: four of the five symmetry types (none for HEXAGON).
    const std::vector<std::pair<std::string, int>> symmetryOptions = {{":/icons/mode-circle.png", CIRCLE},
                                                                       {":/icons/mode-hexa-full.png", KALEIDO_HEXAGON},
                                                                       {":/icons/mode-square.png", SQUARE},
                                                                       {":/icons/mode-square-full.png", KALEIDO_SQUARE}};
    mSymmetryMenu = std::make_shared<RadioImageDropdown>(RadioImageDropdown());
    applyMenuLook(*mSymmetryMenu, looks);
    mSymmetryMenu->setImagePath(symmetryOptions.front().first);
    for (const auto& [icon, type] : symmetryOptions) {
        const int index = mSymmetryMenu->addOption(makeOption(looks, icon, buttonSize));
        mSymmetryOptionIndex.emplace(type, index);
    }
    // The menu shows the symmetry that is drawn, so that the state saved from it keeps that
    // symmetry. Selected before the reaction exists: nothing else changes.
    const auto drawn = mSymmetryOptionIndex.find(mSymmetryType);
    if (drawn != mSymmetryOptionIndex.end()) {
        mSymmetryMenu->selectOption(drawn->second, false);
        mSymmetryMenu->setImagePath(symmetryOptions[std::size_t(drawn->second)].first);
    }
    mMainLayer->addWidget(mSymmetryMenu);
    mSymmetryMenu->setOnChanged([this, symmetryOptions](int index) {
        index = std::min(index, int(symmetryOptions.size()) - 1);
        const auto& [icon, type] = symmetryOptions[std::size_t(index)];
        // The circle keeps the scale wave; every other symmetry starts it again.
        applySymmetry(type, icon, index != 0);
    });

    layoutWidgets();
}
