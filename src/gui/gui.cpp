/*
 * Implements the interface's base: widgets, their layers, the layer manager and animated values. A
 * pointer event travels from the manager through the layers, topmost first, and within each layer
 * through its widgets, last added first. It carries one consumed flag, which each widget reads
 * before firing callbacks and sets when it blocks input. Alpha is not copied down but multiplied
 * up the parent chain at each query. Every walk re-reads the list size and holds the current
 * element by shared pointer, because callbacks may add, remove or release widgets, layers and
 * animations.
 */
#include "gui.h"

#include "DrawingHelpers.h"
#include "IconCache.h"
#include "glhelpers.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"

#include <algorithm>
#include <cstdio>

namespace {

// A release closer than this to its press counts as a tap.
constexpr double kTapSlop = 4.0;

int alphaOf(const ofColor& color, double alpha)
{
    // Scales the colour's own alpha by the fade and truncates: a colour alpha of 200 at 0.5 gives
    // 100.
    return int(color.a * alpha);
}

} // namespace

// --- Widget ------------------------------------------------------------------------

Widget::Widget(const ofRectangle& rect, double cornerRadius, const ofColor& backgroundColor,
               std::function<void()> onClick, bool blocksInput)
{
    char name[64];
    // Only this constructor names the widget, from its address, so widgets alive at the same time
    // get different names; the default constructor leaves mName empty.
    std::snprintf(name, sizeof name, "Widget_%p", static_cast<void*>(this));
    mName = name;
    setup(rect, cornerRadius, backgroundColor, std::move(onClick), blocksInput);
}

void Widget::setup(const ofRectangle& rect, double cornerRadius, const ofColor& backgroundColor,
                   std::function<void()> onClick, bool blocksInput)
{
    mRect = rect;
    mCornerRadius = cornerRadius;
    mBackgroundColor = backgroundColor;
    this->onClick = std::move(onClick);
    mBlocksInput = blocksInput;
    // Hit-testable from the start, like a widget given its rectangle by setRect.
    refreshHitRect();
}

void Widget::setAlpha(double alpha) { mAlpha = alpha; }

double Widget::getAlpha() const { return mAlpha; }

double Widget::getEffectiveAlpha() const
{
    // A widget at 0.5 in a layer at 0.8 that has no parent draws at 0.4; the chain is walked again
    // on each call.
    return mParent ? mAlpha * mParent->getEffectiveAlpha() : mAlpha;
}

void Widget::setParent(Fadeable* parent) { mParent = parent; }

std::ostream& Widget::print(std::ostream& stream) const
{
    return stream << "name:" << mName << " rect:" << mRect.x << "," << mRect.y << "_" << mRect.width << "x"
                  << mRect.height;
}

void Widget::setWidgetLayer(WidgetLayer* layer)
{
    mWidgetLayer = layer;
    mGUIManager = layer ? layer->getGUIManager() : nullptr;
}

bool Widget::hitTest(float x, float y)
{
    return x > mHitRect.getLeft() && x < mHitRect.getRight() && y > mHitRect.getTop() && y < mHitRect.getBottom();
}

void Widget::setRect(const ofRectangle& rect)
{
    mRect = rect;
    updateBackgroundTexture();
    refreshHitRect();
}

void Widget::setX(int x) { mRect.x = float(x); }

void Widget::setY(int y) { mRect.y = float(y); }

bool Widget::isPointerInside() { return mPointerInside; }

void Widget::setDisabled(bool disabled)
{
    // Only a change of state saves or restores the alpha; repeating the current state reapplies
    // 0.5 or the saved alpha, overwriting any alpha set since.
    if (disabled != mDisabled) {
        mDisabled = disabled;
        if (disabled) {
            mSavedAlpha = mAlpha;
            setAlpha(0.5);
        } else {
            setAlpha(mSavedAlpha);
        }
    } else {
        setAlpha(disabled ? 0.5 : mSavedAlpha);
    }
    mEnabled = !disabled;
}

void Widget::setBorderWidth(double width)
{
    mBorderWidth = width;
    updateBackgroundTexture();
}

void Widget::setBackgroundImage(const std::string& path)
{
    mBackgroundImage = path;
    updateBackgroundTexture();
}

void Widget::setHitScale(float scaleX, float scaleY)
{
    // The negated test also turns away NaN, for which both comparisons are false.
    if (!(scaleX > 0.0f && scaleY > 0.0f))
        return;
    mHitScale.set(scaleX, scaleY);
    refreshHitRect();
}

void Widget::setHitRect(const ofRectangle& rect)
{
    mHitRect = rect;
    // The negative scale marks the rectangle as explicit, so refreshHitRect, and with it setRect,
    // leaves it alone until setHitScale gets valid values.
    mHitScale.set(-1.0f, -1.0f);
}

void Widget::refreshHitRect()
{
    if (!(mHitScale.x > 0.0f && mHitScale.y > 0.0f))
        return;
    // A 100 by 40 rectangle at (0, 0) with scale 1.2 grows by 20 and 8, giving a hit rectangle at
    // (-10, -4), 120 by 48.
    const float dx = (mHitScale.x - 1.0f) * mRect.width;
    const float dy = (mHitScale.y - 1.0f) * mRect.height;
    mHitRect.set(mRect.x - dx / 2.0f, mRect.y - dy / 2.0f, mRect.width + dx, mRect.height + dy);
}

void Widget::updateBackgroundTexture()
{
    if (mBackgroundImage.empty())
        return;
    // A 40 by 40 widget asks for a 60 by 60 texture; a size that truncates to 0 keeps the previous
    // texture.
    const int width = int(mRect.width * kWidgetTextureScale);
    const int height = int(mRect.height * kWidgetTextureScale);
    if (width > 0 && height > 0)
        mBackgroundTexture = getIconTexture(mBackgroundImage, float(width), float(height));
}

void Widget::drawShape(const ofRectangle& rect) const
{
    const double outerWidth = mRect.width;
    // The radius is compared with the widget's own width even when an inset rectangle is drawn.
    if (mCornerRadius <= 0.0)
        ofDrawRectangle(rect);
    else if (mCornerRadius < outerWidth)
        ofDrawRectRounded(rect, float(mCornerRadius));
    else
        drawSpriteEllipseInRect(rect);
}

void Widget::draw()
{
    const double alpha = getEffectiveAlpha();
    ofFill();
    ofSetCircleResolution(64);

    // The image goes first, so the fill and the border are drawn over it.
    if (alpha > 0.0 && mBackgroundTexture.isAllocated()) {
        ofSetColor(mBackgroundImageColor, alphaOf(mBackgroundImageColor, alpha));
        mBackgroundTexture.draw(mRect.x, mRect.y, mRect.width, mRect.height);
    }

    const int fillAlpha = alphaOf(mBackgroundColor, alpha);
    if (mBorderWidth > 0.0) {
        // The border is the outer shape in the border colour with the inner shape over it.
        const int borderAlpha = alphaOf(mBorderColor, alpha);
        if (borderAlpha > 0) {
            ofSetColor(mBorderColor, borderAlpha);
            drawShape(mRect);
        }
        if (fillAlpha > 0) {
            const float b = float(mBorderWidth);
            ofSetColor(mBackgroundColor, fillAlpha);
            // The inner shape is shrunk by the border width on every side, so the outer shape
            // shows only as a frame of that width.
            drawShape(ofRectangle(mRect.x + b, mRect.y + b, mRect.width - 2.0f * b, mRect.height - 2.0f * b));
        }
    } else if (fillAlpha > 0) {
        ofSetColor(mBackgroundColor, fillAlpha);
        drawShape(mRect);
    }
}

bool Widget::onPointerEvent(PointerEvent& event)
{
    const bool inside = hitTest(event.x, event.y);
    mPointerInside = inside;

    if (event.type == PointerEventType::Press) {
        // Recorded even when the press lies outside the widget; Move and Scroll events only update
        // mPointerInside.
        mPressed = true;
        mPressPoint.set(event.x, event.y);
        if (inside) {
            // onClick fires on the press itself; a press inside that a widget reached earlier
            // already consumed fires nothing here.
            if (!event.consumed && mEnabled) {
                if (onClick)
                    onClick();
                if (mBlocksInput)
                    event.consumed = true;
            }
        } else if (onPressOutside) {
            onPressOutside();
        }
    } else if (event.type == PointerEventType::Release) {
        if (inside) {
            if (!event.consumed && mEnabled) {
                const double moved = distance(mPressPoint.x, mPressPoint.y, event.x, event.y);
                // A release 3 px straight across from the press counts as a tap and one 5 px away
                // does not; onTap also needs a press seen by this widget since the last release.
                if (onTap && mPressed && moved < kTapSlop)
                    onTap();
                if (mBlocksInput)
                    event.consumed = true;
            }
        } else if (onReleaseOutside) {
            onReleaseOutside();
        }
        // Reset on every release, inside or out, so the next tap needs a new press.
        mPressed = false;
        mPressPoint.set(0.0f, 0.0f);
    }
    return event.consumed;
}

// --- WidgetLayer -------------------------------------------------------------------

double WidgetLayer::getEffectiveAlpha() const
{
    return mParent ? mAlpha * mParent->getEffectiveAlpha() : mAlpha;
}

void WidgetLayer::addWidget(std::shared_ptr<Widget> widget)
{
    // The layer becomes the widget's parent, so the layer's alpha fades all its widgets.
    mWidgets.push_back(widget);
    widget->setWidgetLayer(this);
    widget->setParent(this);
}

// The walks go by index and re-read the list at every step: callbacks may add or remove
// widgets. Each widget is held while it runs, so a callback that drops the last other
// reference to its own widget does not destroy it mid-call.

void WidgetLayer::draw()
{
    // An alpha not above 0 skips only the drawing; update and pointer events still reach the
    // widgets.
    if (!mVisible || !(mAlpha > 0.0))
        return;
    for (std::size_t i = 0; i < mWidgets.size(); ++i) {
        const std::shared_ptr<Widget> widget = mWidgets[i];
        widget->draw();
    }
}

void WidgetLayer::update()
{
    if (!mVisible)
        return;
    for (std::size_t i = mWidgets.size(); i-- > 0;) {
        if (i >= mWidgets.size())
            continue;
        const std::shared_ptr<Widget> widget = mWidgets[i];
        widget->update();
    }
}

bool WidgetLayer::onPointerEvent(PointerEvent& event)
{
    if (!mVisible)
        return false;
    for (std::size_t i = mWidgets.size(); i-- > 0;) {
        if (i >= mWidgets.size())  // the list shrank inside a callback
            continue;
        const std::shared_ptr<Widget> widget = mWidgets[i];
        widget->onPointerEvent(event);
    }
    return event.consumed;
}

// --- AnimatedDouble ----------------------------------------------------------------

void AnimatedDouble::setValue(double v)
{
    mValue = v;
    syncProgressToValue();
}

void AnimatedDouble::setRange(double from, double to)
{
    mFrom = from;
    mTo = to;
    syncProgressToValue();
}

void AnimatedDouble::syncProgressToValue()
{
    // From 0 to 1 over 0.2 s, a value of 0.25 puts the progress at 0.05 s; equal ends make
    // isFinished true at once.
    if (mTo != mFrom)
        mProgress = (mValue - mFrom) / (mTo - mFrom) * mDuration;
    else
        mProgress = mDuration;  // equal ends: nothing left to travel, the next step ends it
}

void AnimatedDouble::update(double dt)
{
    mProgress += dt;
    // Progress past the duration clamps t to 1, so the value stops exactly at mTo; a duration of 0
    // or less jumps there on the first step.
    const double t = mDuration > 0.0 ? std::min(mProgress / mDuration, 1.0) : 1.0;
    mValue = mFrom + (mTo - mFrom) * t;
    if (onChange)
        onChange(mValue);
    // onFinished fires on every step that lands on mTo, not only the first, as long as the
    // animation keeps being updated.
    if (mValue == mTo && onFinished)
        onFinished(mValue);
}

// --- GUIManager --------------------------------------------------------------------

std::shared_ptr<WidgetLayer> GUIManager::createLayer()
{
    return addLayer(std::make_shared<WidgetLayer>(this));
}

std::shared_ptr<WidgetLayer> GUIManager::addLayer(std::shared_ptr<WidgetLayer> layer)
{
    mLayers.push_back(layer);
    return layer;
}

void GUIManager::addAnimation(std::shared_ptr<AnimatedDouble> animation)
{
    // Duplicates are found by pointer identity, so the same object is stepped once per frame.
    if (std::find(mAnimations.begin(), mAnimations.end(), animation) == mAnimations.end())
        mAnimations.push_back(std::move(animation));
}

void GUIManager::update()
{
    // Bottom layer first; the size is re-read at each step, so a layer added by a callback updates
    // in the same pass.
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        layer->update();
    }
}

void GUIManager::updateAnimations()
{
    // The fades run on the previous frame's duration in seconds, so they follow the real time
    // between frames.
    updateAnimations(ofGetLastFrameTime());
}

void GUIManager::updateAnimations(double frameTime)
{
    std::size_t i = 0;
    // A finished animation is erased without advancing i, so the one moved into its slot is not
    // skipped, and the others keep their order.
    while (i < mAnimations.size()) {
        // Held here: a callback may drop the other references to it.
        const std::shared_ptr<AnimatedDouble> animation = mAnimations[i];
        animation->update(frameTime);
        // Read after the callbacks ran: one that restarted its own animation keeps it.
        if (animation->isFinished())
            mAnimations.erase(mAnimations.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void GUIManager::draw()
{
    checkGlError(__FILE__, __LINE__);
    for (std::size_t i = 0; i < mLayers.size(); ++i) {
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        layer->draw();
    }
    checkGlError(__FILE__, __LINE__);
}

bool GUIManager::onPointerEvent(PointerEvent& event)
{
    // Topmost layer first, the reverse of the drawing order, so the layer drawn over the others
    // sees the event before them.
    for (std::size_t i = mLayers.size(); i-- > 0;) {
        if (i >= mLayers.size())
            continue;
        const std::shared_ptr<WidgetLayer> layer = mLayers[i];
        layer->onPointerEvent(event);
    }
    return event.consumed;
}
