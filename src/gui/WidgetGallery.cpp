#include "WidgetGallery.h"

#include "GUIStyle.h"
#include "fileutils.h"
#include "ofAppRunner.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofMath.h"
#include "ofUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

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
// Tiles within a row of the view get their thumbnails; tiles more than three rows away
// let them go, so scrolling back a little finds them still there.
constexpr float kThumbnailRows = 1.0f;
constexpr float kKeptThumbnailRows = 3.0f;

// "2000 x 1500 px"
std::string sizeLabel(const GalleryCatalog::Entry& artwork)
{
    return std::to_string(artwork.width) + " x " + std::to_string(artwork.height) + " px";
}

const ofColor kBackgroundColor(30.0f, 255.0f);

// Grey across one row of tiles, from left on for the given width; nothing for a width of 0
// or less (a tile reaching past the window's edge).
void fillRowPart(float left, float width, const ofRectangle& row)
{
    if (width > 0.0f)
        ofDrawRectangle(left, row.y, width, row.height);
}

// No tile range at all: the next look at the tiles near the view is a fresh one.
constexpr std::size_t kUnknownIndex = std::numeric_limits<std::size_t>::max();

} // namespace

WidgetGallery::WidgetGallery(GUIManager* manager, ofTrueTypeFont* font, const std::string& path)
    : WidgetLayer(manager),
      mFadeAnimation(std::make_shared<AnimatedDouble>()),
      mToolbar(std::make_shared<WidgetGalleryToolbar>()),
      mCatalog(std::make_unique<GalleryCatalog>()),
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
    const TileRange near = listingNearView();
    mWidgets.clear();
    mTilePaths.clear();
    mListing = listFolder();
    mNextListed = 0;
    mCatalog->refresh(mListing, near.first, near.last, tileSide());
    mContentHeight = 0.0f;
    addReadTiles();
    showThumbnailsNearView();
}

std::vector<std::string> WidgetGallery::listFolder()
{
    ofDirectory directory(mPath);
    if (directory.listDir(mPath) == 0) {
        copyExamplesIntoFolder();
        directory.listDir(mPath);
    }
    // The last entry of the listing becomes the first tile.
    std::vector<std::string> paths;
    for (std::size_t i = directory.size(); i-- > 0;)
        paths.push_back(directory.getPath(i));
    return paths;
}

void WidgetGallery::addReadTiles()
{
    for (; mNextListed < mListing.size(); ++mNextListed) {
        const std::string& path = mListing[mNextListed];
        const GalleryCatalog::Entry* artwork = mCatalog->find(path);
        if (!artwork->isRead)
            return;  // the tiles keep the listing's order
        if (!artwork->isArtwork)
            continue;  // not an artwork file: left out without a word
        mWidgets.push_back(makeTile(path, sizeLabel(*artwork)));
        mTilePaths.push_back(path);
        placeTile(mWidgets.size() - 1);
    }
}

void WidgetGallery::copyExamplesIntoFolder()
{
    const std::string examples = ofToDataPath("examples");
    // Whatever could not be copied simply does not show in the listing that follows.
    cpDir(QString::fromStdString(examples), QString::fromStdString(mPath), true);
}

// The thumbnail comes later, from showThumbnailsNearView.
std::shared_ptr<WidgetGalleryTile> WidgetGallery::makeTile(const std::string& path, const std::string& label)
{
    const auto tile = std::make_shared<WidgetGalleryTile>(mFont, label);
    tile->setAlpha(1.0);
    tile->setBackgroundColor(ofColor(0.0f, 255.0f));
    tile->setParent(this);
    tile->setImageScale(WidgetGalleryTile::kThumbnailScale);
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
        if (!moveToTrash(path)) {
            if (mOnTrashFailed)
                mOnTrashFailed(path);
            return;
        }
        if (mOnDeleted)
            mOnDeleted(path);
        reload();
    });
    tile.mDuplicateButton->setOnTap([this, path] {
        if (mOnDuplicate)
            mOnDuplicate(path);
    });
}

// Into the desktop's trash, from where the user can bring the artwork back; one tap never
// destroys a painting. A file already gone counts as moved.
bool WidgetGallery::moveToTrash(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    QString inTrash;
    if (!QFile::moveToTrash(file, &inTrash))
        return !QFileInfo::exists(file);
    if (QFileInfo(inTrash).isAbsolute())
        return true;
    // When it cannot make the trash folder, Qt 5.15 moves the file into "files" under the
    // working folder and reports success. Put it back where the user keeps it.
    const QFileInfo moved(inTrash);
    QDir trash = moved.absoluteDir();
    trash.cdUp();
    QFile::rename(moved.absoluteFilePath(), file);
    QFile::remove(trash.absoluteFilePath("info/" + moved.fileName() + ".trashinfo"));
    trash.rmdir("files");
    trash.rmdir("info");
    return false;
}

float WidgetGallery::tilePitch() const
{
    return kTilePitch * GUIStyle::Instance().mScale;
}

float WidgetGallery::tileSide() const
{
    return kTileFill * tilePitch();
}

void WidgetGallery::layoutTiles()
{
    for (std::size_t i = 0; i < mWidgets.size(); ++i)
        placeTile(i);
    if (mWidgets.empty())
        mContentHeight = 0.0f;
}

// Row by row in as many columns as fit, centred; 0 columns when the area is narrower than
// a tile, which puts every tile in a row of its own at the middle.
void WidgetGallery::placeTile(std::size_t index)
{
    const float pitch = tilePitch();
    const int columns = int(float(mWidth) / pitch);
    const float left = float(mWidth / 2) - float(columns) * pitch * 0.5f;
    const std::size_t perRow = std::size_t(std::max(columns, 1));
    const std::size_t column = columns > 0 ? index % perRow : 0;
    const std::size_t row = index / perRow;
    const std::shared_ptr<Widget>& tile = mWidgets[index];
    tile->setRect(ofRectangle(left + float(column) * pitch, kFirstRowTop + float(row) * pitch, tileSide(), tileSide()));
    if (index + 1 == mWidgets.size())
        mContentHeight = tile->getRect().getBottom();
    mTilesKept = {kUnknownIndex, kUnknownIndex};
}

void WidgetGallery::setSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    mToolbar->setRect(ofRectangle(0.0f, 0.0f, float(width), float(mToolbar->getHeight())));
    layoutTiles();
    // A larger window may show past the last row at the old offset.
    clampScroll();
}

// --- Thumbnails --------------------------------------------------------------------

WidgetGallery::TileRange WidgetGallery::tilesBetween(float top, float bottom) const
{
    // The rows go down the list, so the tiles in the band lie together.
    const auto begin = mWidgets.begin();
    const auto first = std::partition_point(begin, mWidgets.end(), [top](const std::shared_ptr<Widget>& tile) {
        return tile->getRect().getBottom() <= top;
    });
    const auto last = std::partition_point(first, mWidgets.end(), [bottom](const std::shared_ptr<Widget>& tile) {
        return tile->getRect().y < bottom;
    });
    return {std::size_t(first - begin), std::size_t(last - begin)};
}

WidgetGallery::TileRange WidgetGallery::tilesNearView(float marginRows) const
{
    const float margin = marginRows * tilePitch();
    const float viewHeight = float(mHeight) - toolbarHeight();
    return tilesBetween(-std::max(mScrollY, mScrollTargetY) - margin,
                        -std::min(mScrollY, mScrollTargetY) + viewHeight + margin);
}

WidgetGallery::TileRange WidgetGallery::listingNearView() const
{
    const float pitch = tilePitch();
    const int width = mWidth > 0 ? mWidth : ofGetWidth();
    const int height = mHeight > 0 ? mHeight : ofGetHeight();
    const int columns = std::max(int(float(width) / pitch), 1);
    const int rows = int(std::ceil(float(height) / pitch)) + 1 + 2 * int(kThumbnailRows);
    const std::size_t first = tilesNearView(kThumbnailRows).first;
    return {first, first + std::size_t(columns * rows)};
}

void WidgetGallery::showThumbnailsNearView()
{
    const TileRange near = tilesNearView(kThumbnailRows);
    for (std::size_t i = near.first; i < near.last; ++i)
        showThumbnail(i);

    const TileRange kept = tilesNearView(kKeptThumbnailRows);
    if (kept == mTilesKept)
        return;
    mTilesKept = kept;
    for (std::size_t i = 0; i < mWidgets.size(); ++i)
        if (i < kept.first || i >= kept.last)
            releaseThumbnail(i);
}

void WidgetGallery::showThumbnail(std::size_t index)
{
    WidgetGalleryTile& tile = *getTile(index);
    const GalleryCatalog::Entry* artwork = mCatalog->find(mTilePaths[index]);
    const float side = tileSide();
    if (artwork->thumbnail && artwork->thumbnailTileSide == side) {
        if (tile.getImagePixels() != artwork->thumbnail)
            tile.setImage(artwork->thumbnail, artwork->thumbnailWidth, artwork->thumbnailHeight);
        return;
    }
    // Until the thumbnail for this size comes, the tile shows what it has.
    if (!artwork->thumbnailAsked)
        mCatalog->askThumbnail(mTilePaths[index], side);
}

void WidgetGallery::releaseThumbnail(std::size_t index)
{
    WidgetGalleryTile& tile = *getTile(index);
    if (tile.getImagePixels())
        tile.clearImage();
    mCatalog->releaseThumbnail(mTilePaths[index]);
}

bool WidgetGallery::showsEveryThumbnailInView() const
{
    const float viewBottom = -mScrollY + float(mHeight) - toolbarHeight();
    const bool allTilesInView = !isReading() || mContentHeight >= viewBottom;
    if (!allTilesInView)
        return false;
    const TileRange inView = tilesNearView(0.0f);
    for (std::size_t i = inView.first; i < inView.last; ++i)
        if (!getTile(i)->hasImageTexture())
            return false;
    return true;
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
    if (mCatalog->takeReadings())
        addReadTiles();
    WidgetLayer::update();
    mAlpha = mFadeAnimation->getValue();
    stepScrollSpring();
    mToolbar->update();
    showThumbnailsNearView();
}

void WidgetGallery::draw()
{
    if (!(mFadeAnimation->getValue() > 0.0))
        return;
    // Only the tiles that reach into the window, those beneath the toolbar included.
    const float viewTop = -mScrollY - toolbarHeight();
    const float viewBottom = -mScrollY + float(mHeight) - toolbarHeight();
    const TileRange shown = tilesBetween(viewTop, viewBottom);
    const bool onBlack = canDrawTilesOnBlack(shown);
    if (onBlack)
        ofClear(ofColor(0.0f, 255.0f));
    else
        drawBackground();

    ofPushMatrix();
    ofTranslate(0.0f, mScrollY + toolbarHeight(), 0.0f);
    if (onBlack)
        drawBackgroundAroundTiles(shown, viewTop, viewBottom);
    for (std::size_t i = shown.first; i < shown.last; ++i) {
        if (onBlack)
            getTile(i)->drawOnBlack();
        else
            mWidgets[i]->draw();
    }
    ofPopMatrix();
    mToolbar->draw();
}

// The software renderers fill every pixel of the 4x multisampled window sample by sample,
// and the tiles' black squares cover most of the window: filling them over the grey was
// most of a scrolling frame. Clearing the window black and filling grey only between the
// tiles gives the same pixels for a fraction of the cost, when the squares are opaque and
// the grey reaches the window's edges.
bool WidgetGallery::canDrawTilesOnBlack(TileRange shown) const
{
    return shown.first < shown.last && mWidth == ofGetWidth() && mHeight == ofGetHeight() &&
           getEffectiveAlpha() >= 1.0;
}

// Grey over every part of the view, in content coordinates, that the shown tiles leave
// uncovered. The grey meets each tile along the very edge coordinates the tile's square is
// drawn with (x + width and y + height as the renderer computes them), so that every sample
// on either side of an edge gets the colour it got when the squares were drawn over the grey.
void WidgetGallery::drawBackgroundAroundTiles(TileRange shown, float viewTop, float viewBottom)
{
    ofSetColor(kBackgroundColor);
    ofFill();
    const float width = float(mWidth);
    // Above the first row, drawn upwards from the row's top so that this edge is exact.
    const float firstRowTop = mWidgets[shown.first]->getRect().y;
    if (viewTop < firstRowTop)
        ofDrawRectangle(0.0f, firstRowTop, width, viewTop - firstRowTop);

    // Row by row: left of each tile, right of the last, then the gap below the row. Each
    // part starts at an edge of a tile; its far edge, start plus size, comes out exact too,
    // as the size is the difference of two neighbouring edges less than a factor of two
    // apart, or of an edge and 0.
    std::size_t rowStart = shown.first;
    while (rowStart < shown.last) {
        const ofRectangle row = mWidgets[rowStart]->getRect();
        float left = 0.0f;
        std::size_t next = rowStart;
        for (; next < shown.last && mWidgets[next]->getRect().y == row.y; ++next) {
            const ofRectangle tile = mWidgets[next]->getRect();
            fillRowPart(left, tile.x - left, row);
            left = tile.x + tile.width;
        }
        fillRowPart(left, width - left, row);

        const float rowBottom = row.y + row.height;
        const float nextRowTop = next < shown.last ? mWidgets[next]->getRect().y : viewBottom;
        if (nextRowTop > rowBottom)
            ofDrawRectangle(0.0f, rowBottom, width, nextRowTop - rowBottom);
        rowStart = next;
    }
}

// Opaque whatever the fade: the gallery covers the scene at once.
void WidgetGallery::drawBackground()
{
    const ofColor& background = kBackgroundColor;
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
