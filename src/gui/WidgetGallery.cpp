#include "WidgetGallery.h"

// Placeholder bodies; the gallery's own work lands next.

WidgetGallery::WidgetGallery(GUIManager* manager, ofTrueTypeFont* font, const std::string& path)
    : WidgetLayer(manager),
      mFadeAnimation(std::make_shared<AnimatedDouble>()),
      mToolbar(std::make_shared<WidgetGalleryToolbar>()),
      mPath(path),
      mFont(font)
{
}
WidgetGallery::~WidgetGallery() = default;
void WidgetGallery::draw() {}
void WidgetGallery::update() {}
bool WidgetGallery::onPointerEvent(PointerEvent& event) { return mVisible && event.consumed; }
void WidgetGallery::reload() {}
void WidgetGallery::setSize(int width, int height) { mWidth = width; mHeight = height; }
void WidgetGallery::show() { mVisible = true; }
void WidgetGallery::hide() { mVisible = false; }
void WidgetGallery::layoutTiles() {}
void WidgetGallery::clampScroll() {}
void WidgetGallery::beginDrag(float) {}
void WidgetGallery::dragTo(float) {}
bool WidgetGallery::endDrag(float) { return false; }
bool WidgetGallery::scrollBy(float) { return true; }
