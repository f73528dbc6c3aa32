#pragma once

// The full-window gallery of the artwork files in one folder: a grid of tiles under a
// toolbar, scrolled by dragging or with the wheel. A tap on a tile hides the gallery and
// asks the application to open that file.
//
// Tiles keep their rectangles in content coordinates; the content is drawn, and pointer
// positions are taken, with the scroll offset and the toolbar's height added to y.
//
// The files are read on worker threads (GalleryCatalog), so the window never waits for
// them: the tiles are built on the main thread in the listing's order as the readings
// come in, and only the tiles near the view hold their thumbnails' textures.

#include "GalleryCatalog.h"
#include "WidgetGalleryTile.h"
#include "WidgetGalleryToolbar.h"
#include "gui.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ofTrueTypeFont;

class WidgetGallery : public WidgetLayer
{
public:
    // Lists the folder at once; an empty folder first receives the example artworks of
    // the data folder. The gallery starts shown. The font is not owned.
    WidgetGallery(GUIManager* manager, ofTrueTypeFont* font, const std::string& path);
    ~WidgetGallery() override;

    void draw() override;
    void update() override;
    // Takes every press while visible, so nothing below the gallery starts on one.
    bool onPointerEvent(PointerEvent& event) override;

    // Builds the tiles again from the folder, newest name first; the scroll offset stays.
    // Files read before and unchanged since give their tiles at once; the others follow
    // as they are read.
    void reload();
    // The gallery's area in window pixels: the toolbar across the top, the tiles below.
    void setSize(int width, int height);
    // Fade in or out over 0.2 s; the layer turns invisible once the fade-out ends.
    void show();
    void hide();
    // Called with the file's path when a tile is tapped, after the gallery began to hide.
    void setOnOpen(std::function<void(std::string)> onOpen) { mOnOpen = std::move(onOpen); }
    // Called with the file's path by a tile's duplicate button.
    void setOnDuplicate(std::function<void(std::string)> onDuplicate) { mOnDuplicate = std::move(onDuplicate); }
    // Called with the path of a file that a tile's delete button has moved to the trash,
    // before the gallery lists the folder again.
    void setOnDeleted(std::function<void(std::string)> onDeleted) { mOnDeleted = std::move(onDeleted); }
    // Called with the path of a file that the trash could not take; the file stays.
    void setOnTrashFailed(std::function<void(std::string)> onTrashFailed) { mOnTrashFailed = std::move(onTrashFailed); }

    // Places the tiles in as many columns of 300 * scale pixels as fit, centred.
    void layoutTiles();
    // Keeps the scroll target between the top and the last row.
    void clampScroll();

    // Some file of the folder is still being read, so more tiles may come.
    bool isReading() const { return mNextListed < mListing.size(); }
    // Every tile in view is there and shows its thumbnail.
    bool showsEveryThumbnailInView() const;

    std::shared_ptr<WidgetGalleryToolbar> getToolbar() const { return mToolbar; }
    std::size_t getTileCount() const { return mWidgets.size(); }
    // Tiles in display order, from the top left.
    std::shared_ptr<WidgetGalleryTile> getTile(std::size_t index) const;
    float getScrollY() const { return mScrollY; }
    float getScrollTargetY() const { return mScrollTargetY; }
    float getContentHeight() const { return mContentHeight; }

private:
    // Tile indices from first up to, not including, last.
    struct TileRange
    {
        std::size_t first;
        std::size_t last;
        bool operator==(const TileRange& other) const { return first == other.first && last == other.last; }
    };

    // The folder's entries in the order of the tiles; an empty folder first receives the
    // examples.
    std::vector<std::string> listFolder();
    // Builds the tiles of the entries read so far, in order, up to the first unread one.
    void addReadTiles();
    std::shared_ptr<WidgetGalleryTile> makeTile(const std::string& path, const std::string& label);
    // The tile's reactions, each holding its own copy of the path.
    void installTileReactions(WidgetGalleryTile& tile, const std::string& path);
    // Moves the file to the trash; false when the trash could not take a file that is
    // there, which then stays where it was.
    static bool moveToTrash(const std::string& path);
    void copyExamplesIntoFolder();
    void placeTile(std::size_t index);
    float tilePitch() const;
    float tileSide() const;
    float toolbarHeight() const { return mToolbar->getRect().height; }

    // The tiles that reach into the band between two content heights.
    TileRange tilesBetween(float top, float bottom) const;
    // The tiles in view, at the offset shown and at the one scrolled to, and that many
    // rows of tiles above and below.
    TileRange tilesNearView(float marginRows) const;
    // Where the tiles near the view will likely lie in the next listing: from the first
    // tile near it now, as many as the gallery's size (or the window's, before the gallery
    // has one) shows with its margins.
    TileRange listingNearView() const;
    // Gives the tiles near the view their thumbnails, asking for those not read yet, and
    // lets the thumbnails of the tiles far from it go.
    void showThumbnailsNearView();
    void showThumbnail(std::size_t index);
    void releaseThumbnail(std::size_t index);

    void drawBackground();
    // Whether the window can be cleared black under the tiles, with grey filled around them.
    bool canDrawTilesOnBlack(TileRange shown) const;
    void drawBackgroundAroundTiles(TileRange shown, float viewTop, float viewBottom);

    void beginDrag(float y);
    void dragTo(float y);
    // Returns whether the drag moved.
    bool endDrag(float y);
    bool scrollBy(float scrollY);
    // One step of the spring that moves the offset towards the target.
    void stepScrollSpring();

    std::shared_ptr<AnimatedDouble> mFadeAnimation;  // 1 = shown
    std::shared_ptr<WidgetGalleryToolbar> mToolbar;
    std::unique_ptr<GalleryCatalog> mCatalog;
    std::vector<std::string> mListing;    // the folder's entries in the order of the tiles
    std::size_t mNextListed = 0;          // the first entry not yet read or made a tile
    std::vector<std::string> mTilePaths;  // each tile's file
    TileRange mTilesKept{0, 0};           // the tiles near the view at the last look
    int mWidth = 0;
    int mHeight = 0;
    float mContentHeight = 0.0f;  // bottom edge of the last tile; 0 without tiles
    std::string mPath;
    std::function<void(std::string)> mOnOpen;
    std::function<void(std::string)> mOnDuplicate;
    std::function<void(std::string)> mOnDeleted;
    std::function<void(std::string)> mOnTrashFailed;
    ofTrueTypeFont* mFont = nullptr;
    bool mDragging = false;   // a press came and no release yet
    bool mDragMoved = false;  // the current drag moved; cleared by the next press
    float mScrollY = 0.0f;    // 0 = top, negative = scrolled down
    float mDragStartY = 0.0f;
    float mScrollTargetY = 0.0f;
    float mDragStartTargetY = 0.0f;
    float mScrollVelocity = 0.0f;
};
