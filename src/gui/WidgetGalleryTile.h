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
    WidgetGalleryTile(ofTrueTypeFont* font, const std::string& label);
    ~WidgetGalleryTile() override;

    void draw() override;
    void update() override;
    bool onPointerEvent(PointerEvent& event) override;
    void setRect(const ofRectangle& rect) override;

    // The gallery installs the buttons' reactions.
    std::shared_ptr<ImageButton> mDeleteButton;
    std::shared_ptr<ImageButton> mDuplicateButton;

private:
    AnimatedDouble mHoverAnimation;
    std::unique_ptr<TextWidget> mLabel;
};
