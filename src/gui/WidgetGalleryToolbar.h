#pragma once

// The bar across the top of the gallery: the new-artwork button on the left, the title
// in the middle, and the help, window-mode and quit buttons on the right.

#include "ImageButton.h"
#include "TextWidget.h"

#include <memory>

class WidgetGalleryToolbar : public Widget
{
public:
    WidgetGalleryToolbar();
    ~WidgetGalleryToolbar() override;

    // The exit button's height plus 15 pixels above and below.
    int getHeight() const;
    void setRect(const ofRectangle& rect) override;
    void layout();
    void draw() override;
    void update() override;
    bool onPointerEvent(PointerEvent& event) override;

    // The application installs the buttons' reactions and the title's text and font.
    std::shared_ptr<ImageButton> mExitButton;
    std::shared_ptr<ImageButton> mWindowButton;
    std::shared_ptr<ImageButton> mHelpButton;
    std::shared_ptr<ImageButton> mNewButton;
    std::shared_ptr<TextWidget> mTitle;
};
