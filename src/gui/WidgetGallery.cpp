#include "WidgetGallery.h"

#include "ArtworkFile.h"
#include "GUIStyle.h"
#include "fileutils.h"
#include "ofAppRunner.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofMath.h"
#include "ofUtils.h"

#include <QString>

#include <algorithm>

namespace {

constexpr double kFadeSeconds = 0.2;
// The tile pitch at scale 1; each tile fills this share of it.
constexpr float kTilePitch = 300.0f;
constexpr float kTileFill = 0.96f;
constexpr float kFirstRowTop = 10.0f;
// Room left below the last row when scrolled to the end.
constexpr float kBottomMargin = 20.0f;
constexpr float kWheelStep = 50.0f;
// The scroll spring advances by this fixed step once per update, whatever the frame time.
constexpr float kSpringStep = 0.05f;
constexpr float kSpringStiffness = 30.0f;
constexpr float kSpringDamping = 10.0f;

// "2000 x 1500 px"
std::string sizeLabel(const ArtworkInfo& info)
{
    return std::to_string(info.width) + " x " + std::to_string(info.height) + " px";
}

} // namespace

WidgetGallery::WidgetGallery(GUIManager* manager, ofTrueTypeFont* font, const std::string& path)
    : WidgetLayer(manager),
      mFadeAnimation(std::make_shared<AnimatedDouble>()),
      mToolbar(std::make_shared<WidgetGalleryToolbar>()),
      mPath(path),
      mFont(font)
{
    reload();

    mFadeAnimation->setDuration(kFadeSeconds);
    mFadeAnimation->setRange(1.0, 0.0);
    mFadeAnimation->setValue(1.0);
    mFadeAnimation->setOnChange([this](double value) {
        // Visible for any part of the fade; the alpha follows the fade in update().
        mVisible = value > 0.0;
        mAlpha = value > 0.0 ? 1.0 : 0.0;
    });
}

WidgetGallery::~WidgetGallery() = default;

std::shared_ptr<WidgetGalleryTile> WidgetGallery::getTile(std::size_t index) const
{
    if (index >= mWidgets.size())
        return nullptr;
    return std::static_pointer_cast<WidgetGalleryTile>(mWidgets[index]);
}

// --- Tiles -------------------------------------------------------------------------

void WidgetGallery::reload()
{
    mWidgets.clear();

    ofDirectory directory(mPath);
    if (directory.listDir(mPath) == 0) {
        copyExamplesIntoFolder();
        directory.listDir(mPath);
    }

    // The last entry of the listing becomes the first tile.
    for (std::size_t i = directory.size(); i-- > 0;) {
        const std::string path = directory.getPath(i);
        const LoadedArtwork artwork = loadArtworkFile(path, ARTWORK_THUMBNAIL);
        if (!artwork.ok)
            continue;  // not an artwork file: left out without a word
        mWidgets.push_back(makeTile(path, *artwork.thumbnail, sizeLabel(artwork.info)));
    }
    layoutTiles();
}

void WidgetGallery::copyExamplesIntoFolder()
{
    const std::string examples = ofToDataPath("examples");
    // Whatever could not be copied simply does not show in the listing that follows.
    cpDir(QString::fromStdString(examples), QString::fromStdString(mPath), true);
}

std::shared_ptr<WidgetGalleryTile> WidgetGallery::makeTile(const std::string& path, const ofPixels& thumbnail,
                                                           const std::string& label)
{
    const auto tile = std::make_shared<WidgetGalleryTile>(mFont, label);
    tile->setAlpha(1.0);
    tile->setBackgroundColor(ofColor(0.0f, 255.0f));
    tile->setParent(this);
    ofImage image;
    image.setUseTexture(false);  // the tile makes its own texture at the drawn size
    image.setFromPixels(thumbnail);
    tile->setImage(image);
    tile->setImageScale(0.95);
    tile->mName = "GalleryTile_" + path;
    installTileReactions(*tile, path);
    // Not added through addWidget: the tiles need no layer or manager links.
    return tile;
}

// The delete reaction reloads while the layer's pointer walk is running. The walk holds the
// tile it is calling and re-reads the list's size at every step, so the old tile and this
// reaction live until it returns and the walk goes on over the new tiles.
void WidgetGallery::installTileReactions(WidgetGalleryTile& tile, const std::string& path)
{
    tile.setOnTap([this, path] {
        if (!mOnOpen)
            return;
        hide();
        mOnOpen(path);
    });
    tile.mDeleteButton->setOnTap([this, path] {
        ofFile::removeFile(path, true);
        // The application forgets the file only once it is really gone.
        if (mOnDeleted && !ofFile(path).exists())
            mOnDeleted(path);
        reload();
    });
    tile.mDuplicateButton->setOnTap([this, path] {
        if (mOnDuplicate)
            mOnDuplicate(path);
    });
}

void WidgetGallery::layoutTiles()
{
    const float pitch = kTilePitch * GUIStyle::Instance().mScale;
    const int columns = int(float(mWidth) / pitch);  // 0 when narrower than one tile
    const float left = float(mWidth / 2) - float(columns) * pitch * 0.5f;
    const float side = kTileFill * pitch;

    int column = 0;
    int row = 0;
    for (const std::shared_ptr<Widget>& tile : mWidgets) {
        tile->setRect(ofRectangle(left + float(column) * pitch, kFirstRowTop + float(row) * pitch, side, side));
        if (++column >= columns) {
            ++row;
            column = 0;
        }
    }
    mContentHeight = mWidgets.empty() ? 0.0f : mWidgets.back()->getRect().getBottom();
}

void WidgetGallery::setSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    mToolbar->setRect(ofRectangle(0.0f, 0.0f, float(width), float(mToolbar->getHeight())));
    layoutTiles();
}

// --- Showing -----------------------------------------------------------------------

void WidgetGallery::show()
{
    mFadeAnimation->setRange(0.0, 1.0);
    mGUIManager->addAnimation(mFadeAnimation);
}

void WidgetGallery::hide()
{
    mFadeAnimation->setRange(1.0, 0.0);
    mGUIManager->addAnimation(mFadeAnimation);
}

void WidgetGallery::update()
{
    if (!mVisible)
        return;
    WidgetLayer::update();
    mAlpha = mFadeAnimation->getValue();
    stepScrollSpring();
    mToolbar->update();
}

void WidgetGallery::draw()
{
    if (!(mFadeAnimation->getValue() > 0.0))
        return;
    drawBackground();

    ofPushMatrix();
    ofTranslate(0.0f, mScrollY + toolbarHeight(), 0.0f);
    for (std::size_t i = 0; i < mWidgets.size(); ++i) {
        const std::shared_ptr<Widget> tile = mWidgets[i];
        tile->draw();
    }
    ofPopMatrix();
    mToolbar->draw();
}

// Opaque whatever the fade: the gallery covers the scene at once.
void WidgetGallery::drawBackground()
{
    const ofColor background(30.0f, 255.0f);
    if (mWidth == ofGetWidth() && mHeight == ofGetHeight()) {
        // The whole window: clearing it costs a fraction of filling a rectangle as large,
        // which the software renderers fill sample by sample.
        ofClear(background);
        return;
    }
    ofSetColor(background);
    ofFill();
    ofDrawRectangle(0.0f, 0.0f, float(mWidth), float(mHeight));
}

// --- Pointer and scrolling ---------------------------------------------------------

bool WidgetGallery::onPointerEvent(PointerEvent& event)
{
    if (!mVisible)
        return false;
    mToolbar->onPointerEvent(event);

    switch (event.type) {
    case PointerEventType::Press:
        beginDrag(event.y);
        event.consumed = true;
        break;
    case PointerEventType::Move:
        if (mDragging) {
            dragTo(event.y);
            event.consumed = true;
        }
        break;
    case PointerEventType::Release:
        // A drag that moved is no tap.
        if (endDrag(event.y))
            event.consumed = true;
        break;
    case PointerEventType::Scroll:
        if (scrollBy(event.scrollY))
            event.consumed = true;
        break;
    default:
        break;
    }

    // The tiles see the event in content coordinates, consumed flag included: a consumed
    // press still gives them their press point, so an unmoved release taps.
    PointerEvent contentEvent = event;
    contentEvent.y -= mScrollY + toolbarHeight();
    WidgetLayer::onPointerEvent(contentEvent);
    if (contentEvent.consumed)
        event.consumed = true;
    return event.consumed;
}

void WidgetGallery::beginDrag(float y)
{
    mDragStartY = y;
    mDragStartTargetY = mScrollTargetY;
    mDragging = true;
    mDragMoved = false;
}

void WidgetGallery::dragTo(float y)
{
    mDragMoved = true;
    // Followed freely beyond the ends; the release clamps.
    mScrollTargetY = y - mDragStartY + mDragStartTargetY;
}

bool WidgetGallery::endDrag(float y)
{
    if (mDragging) {
        mScrollTargetY = y - mDragStartY + mDragStartTargetY;
        clampScroll();
        mDragging = false;
    }
    return mDragMoved;
}

bool WidgetGallery::scrollBy(float scrollY)
{
    mScrollTargetY += scrollY * kWheelStep;
    clampScroll();
    return true;
}

void WidgetGallery::clampScroll()
{
    float lower = 0.0f;
    if (!mWidgets.empty())
        lower = std::min(0.0f, float(mHeight) - toolbarHeight() - kBottomMargin - mContentHeight);
    mScrollTargetY = ofClamp(mScrollTargetY, lower, 0.0f);
}

void WidgetGallery::stepScrollSpring()
{
    mScrollVelocity += ((mScrollTargetY - mScrollY) * kSpringStiffness - mScrollVelocity * kSpringDamping) * kSpringStep;
    mScrollY += mScrollVelocity * kSpringStep;
}
