// The new-artwork panel: one row per canvas size preset.

#include "ofApp.h"

void ofApp::CreateNewArtworkDialog(std::shared_ptr<WidgetLayer> layer,
                                   std::function<void(const tg::Size&)> onChosen)
{
    (void)layer;
    (void)onChosen;
}
