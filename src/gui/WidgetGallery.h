#pragma once

// The full-window gallery of the artwork files in one folder: a grid of tiles under a
// toolbar, scrolled by dragging or with the wheel. A tap on a tile hides the gallery and
// asks the application to open that file.
//
// Tiles keep their rectangles in content coordinates; the content is drawn, and pointer
// positions are taken, with the scroll offset and the toolbar's height added to y.

#include "WidgetGalleryTile.h"
#include "WidgetGalleryToolbar.h"
#include "gui.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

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
    // Called with the path of a file that a tile's delete button has removed, before the
    // gallery lists the folder again.
    void setOnDeleted(std::function<void(std::string)> onDeleted) { mOnDeleted = std::move(onDeleted); }

    // Places the tiles in as many columns of 300 * scale pixels as fit, centred.
    void layoutTiles();
    // Keeps the scroll target between the top and the last row.
    void clampScroll();

    std::shared_ptr<WidgetGalleryToolbar> getToolbar() const { return mToolbar; }
    std::size_t getTileCount() const { return mWidgets.size(); }
    // Tiles in display order, from the top left.
    std::shared_ptr<WidgetGalleryTile> getTile(std::size_t index) const;
    float getScrollY() const { return mScrollY; }
    float getScrollTargetY() const { return mScrollTargetY; }
    float getContentHeight() const { return mContentHeight; }

private:
    std::shared_ptr<WidgetGalleryTile> makeTile(const std::string& path, const ofPixels& thumbnail,
                                                const std::string& label);
    // The tile's reactions, each holding its own copy of the path.
    void installTileReactions(WidgetGalleryTile& tile, const std::string& path);
    void copyExamplesIntoFolder();
    void drawBackground();
    float toolbarHeight() const { return mToolbar->getRect().height; }

    void beginDrag(float y);
    void dragTo(float y);
    // Returns whether the drag moved.
    bool endDrag(float y);
    bool scrollBy(float scrollY);
    // One step of the spring that moves the offset towards the target.
    void stepScrollSpring();

    std::shared_ptr<AnimatedDouble> mFadeAnimation;  // 1 = shown
    std::shared_ptr<WidgetGalleryToolbar> mToolbar;
    int mWidth = 0;
    int mHeight = 0;
    float mContentHeight = 0.0f;  // bottom edge of the last tile; 0 without tiles
    std::string mPath;
    std::function<void(std::string)> mOnOpen;
    std::function<void(std::string)> mOnDuplicate;
    std::function<void(std::string)> mOnDeleted;
    ofTrueTypeFont* mFont = nullptr;
    bool mDragging = false;   // a press came and no release yet
    bool mDragMoved = false;  // the current drag moved; cleared by the next press
    float mScrollY = 0.0f;    // 0 = top, negative = scrolled down
    float mDragStartY = 0.0f;
    float mScrollTargetY = 0.0f;
    float mDragStartTargetY = 0.0f;
    float mScrollVelocity = 0.0f;
};
