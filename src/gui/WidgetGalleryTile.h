#pragma once

// One artwork in the gallery: its thumbnail on a black square and, while the pointer is
// over it, a size label and the delete and duplicate buttons, fading in and out.

#include "ImageButton.h"
#include "TextWidget.h"

#include <memory>
#include <string>

class ofTrueTypeFont;

class WidgetGalleryTile : public ImageButton
{
public:
    // The share of the tile that the thumbnail fills, on its longer side.
    static constexpr double kThumbnailScale = 0.95;

    WidgetGalleryTile(ofTrueTypeFont* font, const std::string& label);
    ~WidgetGalleryTile() override;

    void draw() override;
    // Draws all but the black square, for a gallery that left the tile's square black
    // already: the same picture as draw() when the tile is opaque.
    void drawOnBlack();
    // Advances the hover fade by a fixed step, whatever the frame time.
    void update() override;
    // The buttons see the event first, so a tap on one of them does not open the artwork.
    bool onPointerEvent(PointerEvent& event) override;
    // Places the thumbnail, the buttons at the top-right corner and the label at the bottom.
    void setRect(const ofRectangle& rect) override;

    // The size label, "<width> x <height> px".
    const TextWidget& getLabel() const { return *mLabel; }

    // The gallery installs the buttons' reactions. They react even while invisible.
    std::shared_ptr<ImageButton> mDeleteButton;
    std::shared_ptr<ImageButton> mDuplicateButton;

private:
    AnimatedDouble mHoverAnimation;  // 0: only the thumbnail shows; 1: label and buttons too
    std::unique_ptr<TextWidget> mLabel;
};
