/*
 * Builds the gallery's top bar as a widget holding four equally sized buttons, each parented to
 * the bar, and a title without a parent. setRect stores the bar's rectangle and then calls layout.
 * layout moves each button along x only, so the buttons keep the y of 15 px given at construction.
 * onPointerEvent lets the buttons react before it consumes any event that lies on the bar.
 */
#include "WidgetGalleryToolbar.h"

#include "GUIStyle.h"
#include "ofGraphics.h"

#include <string>

namespace {

// Space above and below the buttons.
constexpr float kButtonInset = 15.0f;

} // namespace

WidgetGalleryToolbar::WidgetGalleryToolbar()
{
    const GUIStyle& style = GUIStyle::Instance();
    // 0.9 of the style's button size: a size of 60 gives 54 px buttons and, through getHeight, an
    // 84 px bar.
    const float side = float(0.9 * style.mButtonSize);
    const auto makeButton = [&](const std::string& icon) {
        const auto button = std::make_shared<ImageButton>();
        button->setImageScale(style.mIconScale);
        button->setImageColor(style.mIconColor);
        button->setRect(ofRectangle(0.0f, kButtonInset, side, side));
        button->setAlpha(1.0);
        button->setParent(this);
        button->setImagePath(icon);
        return button;
    };
    mExitButton = makeButton(":/icons/gallery-exit.png");
    mWindowButton = makeButton(":/icons/gallery-window.png");
    mHelpButton = makeButton(":/icons/help.png");
    mNewButton = makeButton(":/icons/gallery-new.png");

    // No parent: the title keeps its own alpha whatever the gallery's.
    mTitle = std::make_shared<TextWidget>();
    mTitle->setRect(ofRectangle(0.0f, 0.0f, 10.0f, 10.0f));
}

WidgetGalleryToolbar::~WidgetGalleryToolbar() = default;

int WidgetGalleryToolbar::getHeight() const
{
    return int(mExitButton->getRect().height + 2.0f * kButtonInset);
}

void WidgetGalleryToolbar::setRect(const ofRectangle& rect)
{
    Widget::setRect(rect);
    layout();
}

void WidgetGalleryToolbar::layout()
{
    const float width = mRect.width;
    // Every button has the same size, so the new button's width stands for all four.
    const float button = mNewButton->getRect().width;
    const float s = GUIStyle::Instance().mScale;
    const auto placeAt = [](ImageButton& target, float x) {
        ofRectangle rect = target.getRect();
        rect.x = x;
        target.setRect(rect);  // moves the hit rectangle along
    };
    placeAt(*mNewButton, 15.0f * s);
    // The right-hand buttons are 5 * s apart, the last one 15 * s from the edge.
    placeAt(*mHelpButton, width - 3.0f * button - 25.0f * s);
    placeAt(*mWindowButton, width - 2.0f * button - 20.0f * s);
    placeAt(*mExitButton, width - button - 15.0f * s);

    // Centred across the bar, on the buttons' centre line.
    ofRectangle title = mNewButton->getRect();
    // The x is centred from the button-sized rectangle, before fitToText runs.
    title.x = (width - title.width) * 0.5f;
    mTitle->setRect(title);
    mTitle->fitToText();
}

void WidgetGalleryToolbar::draw()
{
    ofSetColor(30, 30, 30, 255);
    ofFill();
    ofDrawRectangle(mRect);
    for (const auto& button : {mExitButton, mWindowButton, mHelpButton, mNewButton})
        button->draw();
    mTitle->draw();
}

void WidgetGalleryToolbar::update() {}

bool WidgetGalleryToolbar::onPointerEvent(PointerEvent& event)
{
    for (const auto& button : {mExitButton, mWindowButton, mHelpButton, mNewButton})
        button->onPointerEvent(event);
    // Checked after the buttons ran, so they still react, while widgets and layers reached later
    // in the walk see the event consumed.
    if (covers(event.x, event.y))
        event.consumed = true;
    return event.consumed;
}

bool WidgetGalleryToolbar::covers(float x, float y) const
{
    return x >= mRect.getLeft() && x < mRect.getRight() && y >= mRect.getTop() && y < mRect.getBottom();
}
