// The new-artwork panel: one row per canvas size preset. A tap on a row hides the panel
// and hands the row's size on; any release outside a row hides the panel.

#include "ofApp.h"

#include <map>
#include <utility>

void ofApp::CreateNewArtworkDialog(std::shared_ptr<WidgetLayer> layer,
                                   std::function<void(const tg::Size&)> onChosen)
{
    if (!layer)
        return;

    // The screen sizes are those of the moment the panel is built.
    const int screenW = ofGetScreenWidth();
    const int screenH = ofGetScreenHeight();
    const int screenSide = std::min(screenW, screenH);
    const std::map<std::string, std::pair<std::string, tg::Size>> presets = {
        {"screen", {"Full Screen", {screenW, screenH}}},
        {"square", {"Square Screen", {screenSide, screenSide}}},
        {"hd720", {"HD", {1280, 720}}},
        {"hd1080", {"Full HD", {1920, 1080}}},
        {"3k", {"3K 4:3", {3072, 2304}}},
        {"3k_sq", {"3K Square", {3072, 3072}}},
        {"4k", {"4K 16:9", {4096, 2160}}},
    };

    const float s = mGuiScale;
    const auto addRow = [this, &presets, layer, onChosen, s](const std::string& key, int row) {
        const auto& [label, size] = presets.at(key);
        // Plain pointer: the layer owns the rows that hold these callbacks.
        WidgetLayer* panel = layer.get();
        const auto choose = [panel, onChosen, size = size] {
            panel->setVisible(false);
            if (onChosen)
                onChosen(size);
        };
        const auto dismiss = [panel] { panel->setVisible(false); };

        auto name = std::make_shared<TextWidget>(TextWidget());
        const ofRectangle nameRect(int(75 * s), int(50 * s) + row * int(40 * s), int(380 * s), 36 * s);
        name->setRect(nameRect);
        name->setFont(&mFont);
        name->setPadding(12 * s);
        name->setBackgroundColor(ofColor(60, 255));
        name->setCornerRadius(5 * s);
        name->setAlpha(1.0);
        name->setText(label);
        name->setOnTap(choose);
        name->setOnReleaseOutside(dismiss);
        layer->addWidget(name);

        auto dimensions = std::make_shared<TextWidget>(TextWidget());
        dimensions->setRect(ofRectangle(nameRect.x + 200 * s, nameRect.y, 100 * s, nameRect.height));
        dimensions->setFont(&mFont);
        dimensions->setPadding(10 * s);
        dimensions->setBackgroundColor(ofColor(0, 0, 0, 0));
        dimensions->setCornerRadius(5 * s);
        dimensions->setText(std::to_string(size.width) + " x " + std::to_string(size.height) + " px");
        dimensions->setOnTap(choose);
        dimensions->setOnReleaseOutside(dismiss);
        layer->addWidget(dimensions);
    };

    int row = 0;
    for (const char* key : {"screen", "square", "hd720", "hd1080", "3k", "3k_sq", "4k"})
        addRow(key, row++);
    layer->setVisible(false);
}
