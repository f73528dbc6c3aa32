#pragma once

// The full-window gallery of the artwork files in one folder: a grid of tiles under a
// toolbar, scrolled by dragging or with the wheel. A tap on a tile hides the gallery and
// asks the application to open that file.

#include "WidgetGalleryTile.h"
#include "WidgetGalleryToolbar.h"
#include "gui.h"

#include <functional>
#include <memory>
#include <string>

class ofTrueTypeFont;

class WidgetGallery : public WidgetLayer
{
public:
    // Lists the folder at once; an empty folder first receives the example artworks.
    WidgetGallery(GUIManager* manager, ofTrueTypeFont* font, const std::string& path);
    ~WidgetGallery() override;

    void draw() override;
    void update() override;
    bool onPointerEvent(PointerEvent& event) override;

    // Builds the tiles again from the folder; the scroll offset stays.
    void reload();
    void setSize(int width, int height);
    void show();
    void hide();
    void setOnOpen(std::function<void(std::string)> onOpen) { mOnOpen = std::move(onOpen); }
    void setOnDuplicate(std::function<void(std::string)> onDuplicate) { mOnDuplicate = std::move(onDuplicate); }
    // Called with the path of a file that a tile's delete button has removed.
    void setOnDeleted(std::function<void(std::string)> onDeleted) { mOnDeleted = std::move(onDeleted); }

    void layoutTiles();
    void clampScroll();

    std::shared_ptr<WidgetGalleryToolbar> getToolbar() const { return mToolbar; }

private:
    void beginDrag(float y);
    void dragTo(float y);
    bool endDrag(float y);
    bool scrollBy(float scrollY);

    std::shared_ptr<AnimatedDouble> mFadeAnimation;
    std::shared_ptr<WidgetGalleryToolbar> mToolbar;
    int mWidth = 0;
    int mHeight = 0;
    float mContentHeight = 0.0f;
    std::string mPath;
    std::function<void(std::string)> mOnOpen;
    std::function<void(std::string)> mOnDuplicate;
    std::function<void(std::string)> mOnDeleted;
    ofTrueTypeFont* mFont = nullptr;
    bool mDragging = false;
    bool mDragMoved = false;
    float mScrollY = 0.0f;
    float mDragStartY = 0.0f;
    float mScrollTargetY = 0.0f;
    float mDragStartTargetY = 0.0f;
    float mScrollVelocity = 0.0f;
};
