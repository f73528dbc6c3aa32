#include "WidgetGalleryToolbar.h"

// Placeholder bodies; the gallery's own work lands next.

WidgetGalleryToolbar::WidgetGalleryToolbar()
    : mExitButton(std::make_shared<ImageButton>()),
      mWindowButton(std::make_shared<ImageButton>()),
      mHelpButton(std::make_shared<ImageButton>()),
      mNewButton(std::make_shared<ImageButton>()),
      mTitle(std::make_shared<TextWidget>())
{
}
WidgetGalleryToolbar::~WidgetGalleryToolbar() = default;
int WidgetGalleryToolbar::getHeight() const { return 0; }
void WidgetGalleryToolbar::setRect(const ofRectangle& rect) { Widget::setRect(rect); }
void WidgetGalleryToolbar::layout() {}
void WidgetGalleryToolbar::draw() {}
void WidgetGalleryToolbar::update() {}
bool WidgetGalleryToolbar::onPointerEvent(PointerEvent& event) { return event.consumed; }
