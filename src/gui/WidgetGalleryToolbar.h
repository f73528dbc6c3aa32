#pragma once

// The bar across the top of the gallery: the new-artwork button on the left, the title
// in the middle, and the help, window-mode and quit buttons on the right. The bar takes
// every pointer event inside it, so nothing scrolled beneath it reacts.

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
    // Places the buttons and the title across the bar's width.
    void layout();
    void draw() override;
    void update() override;
    // Offers the event to the buttons, then marks it consumed when it lies on the bar.
    bool onPointerEvent(PointerEvent& event) override;

    // The application installs the buttons' reactions and the title's text and font.
    std::shared_ptr<ImageButton> mExitButton;
    std::shared_ptr<ImageButton> mWindowButton;
    std::shared_ptr<ImageButton> mHelpButton;
    std::shared_ptr<ImageButton> mNewButton;
    std::shared_ptr<TextWidget> mTitle;

private:
    // Top and left edges included, so that no point of the bar lets an event through.
    bool covers(float x, float y) const;
};
