#include "WidgetGalleryTile.h"

// Placeholder bodies; the gallery's own work lands next.

WidgetGalleryTile::WidgetGalleryTile(ofTrueTypeFont*, const std::string&) {}
WidgetGalleryTile::~WidgetGalleryTile() = default;
void WidgetGalleryTile::draw() { ImageButton::draw(); }
void WidgetGalleryTile::update() {}
bool WidgetGalleryTile::onPointerEvent(PointerEvent& event) { return ImageButton::onPointerEvent(event); }
void WidgetGalleryTile::setRect(const ofRectangle& rect) { ImageButton::setRect(rect); }
