/*
 * Shows one gallery entry as an image button that owns a delete button, a duplicate button and a
 * label, each parented to the tile so its effective alpha includes the tile's. setRect lays the
 * children out around the tile. onPointerEvent offers each event to both buttons before the tile,
 * then turns the hover fade towards the pointer. update steps that fade and copies its value into
 * the alpha of all three children.
 */
#include "WidgetGalleryTile.h"

#include "GUIStyle.h"

namespace {

constexpr double kHoverFadeSeconds = 0.2;
// Six updates make a full fade, however fast the frames come.
constexpr double kHoverStep = 1.0 / 30.0;
// Fixed pixel insets of the buttons and the label from the tile's edges.
constexpr float kButtonInset = 10.0f;
constexpr float kLabelInset = 5.0f;

// Sized at 0.65 of the style's button size (a size of 60 gives 39 by 39), placed at the origin
// until the tile's setRect moves it, and invisible until the hover fade raises its alpha.
std::shared_ptr<ImageButton> makeTileButton(const std::string& icon, Fadeable* tile)
{
    const GUIStyle& style = GUIStyle::Instance();
    const float side = float(0.65 * style.mButtonSize);
    const auto button = std::make_shared<ImageButton>();
    button->setBackgroundImage(style.mButtonBackgroundImage);
    button->setImageScale(style.mIconScale);
    button->setImageColor(ofColor(200.0f, 255.0f));
    button->setImagePath(icon);
    button->setRect(ofRectangle(0.0f, 0.0f, side, side));
    button->setAlpha(0.0);
    button->setParent(tile);
    return button;
}

} // namespace

WidgetGalleryTile::WidgetGalleryTile(ofTrueTypeFont* font, const std::string& label)
    : mDeleteButton(makeTileButton(":/icons/delete-2.png", this)),
      mDuplicateButton(makeTileButton(":/icons/duplicate.png", this)),
      mLabel(std::make_unique<TextWidget>())
{
    mLabel->setFont(font);
    mLabel->setAlpha(0.0);
    mLabel->setParent(this);
    mLabel->setBackgroundColor(ofColor(0.0f, 0.0f));
    mLabel->setTextColor(ofColor::gray);
    mLabel->setText(label);
    mLabel->fitToText();

    // The duration first: the value is placed on the time line of the duration.
    mHoverAnimation.setDuration(kHoverFadeSeconds);
    // With the range 1 to 0 and the value 0, the progress becomes (0 - 1) / (0 - 1) * 0.2 = 0.2,
    // the full duration, so the tile starts at rest with its children hidden.
    mHoverAnimation.setRange(1.0, 0.0);
    mHoverAnimation.setValue(0.0);
}

WidgetGalleryTile::~WidgetGalleryTile() = default;

void WidgetGalleryTile::setRect(const ofRectangle& rect)
{
    ImageButton::setRect(rect);

    ofRectangle deleteRect = mDeleteButton->getRect();
    // Top-right corner on the tile's, then 10 px in from both edges: a tile at x 100, y 50, 200
    // wide, with a 39 px button, puts the button at x 251, y 60.
    deleteRect.alignTo(rect, OF_ALIGN_HORZ_RIGHT, OF_ALIGN_VERT_TOP);
    deleteRect.translate(-kButtonInset, kButtonInset);
    mDeleteButton->setRect(deleteRect);

    ofRectangle duplicateRect = deleteRect;
    duplicateRect.translate(0.0f, deleteRect.height + kButtonInset);
    mDuplicateButton->setRect(duplicateRect);

    ofRectangle labelRect = mLabel->getRect();
    labelRect.alignTo(rect, OF_ALIGN_HORZ_CENTER, OF_ALIGN_VERT_BOTTOM);
    labelRect.translate(0.0f, -kLabelInset);
    mLabel->setRect(labelRect);
}

void WidgetGalleryTile::update()
{
    ImageButton::update();
    // A range reversed mid-fade keeps the value: at 0.5 with the range 0 to 1, leaving the tile
    // sets the range 1 to 0 and the progress to 0.1 s, so the fade falls back from 0.5.
    mHoverAnimation.update(kHoverStep);
    const double hover = mHoverAnimation.getValue();
    mDeleteButton->setAlpha(hover);
    mDeleteButton->update();
    mDuplicateButton->setAlpha(hover);
    mDuplicateButton->update();
    mLabel->setAlpha(hover);
    mLabel->update();
}

bool WidgetGalleryTile::onPointerEvent(PointerEvent& event)
{
    mDeleteButton->onPointerEvent(event);
    mDuplicateButton->onPointerEvent(event);
    ImageButton::onPointerEvent(event);
    // Every event, scrolling included, turns the fade towards the pointer's side.
    if (hitTest(event.x, event.y))
        mHoverAnimation.setRange(0.0, 1.0);
    else
        mHoverAnimation.setRange(1.0, 0.0);
    return event.consumed;
}

void WidgetGalleryTile::draw()
{
    Widget::draw();  // the black square
    drawOnBlack();
}

void WidgetGalleryTile::drawOnBlack()
{
    drawImage();
    mDeleteButton->draw();
    mDuplicateButton->draw();
    mLabel->draw();
}
