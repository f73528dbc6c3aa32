#pragma once

// A picture that covers the window (the splash, help and credits screens). It is loaded
// once at its own size and only fitted into the rectangle when that changes, so resizing
// the window loads and keeps nothing more.

#include "ImageButton.h"

#include <string>

class FullWindowImage : public ImageButton
{
public:
    // An embedded resource (leading ':') or a file; a picture that cannot be loaded
    // shows only the fill colour.
    explicit FullWindowImage(const std::string& path);

    void draw() override;
    void setRect(const ofRectangle& rect) override;

    bool isLoaded() const { return mTexture.isAllocated(); }
    // Where the picture is drawn: as large as fits the rectangle, centred, keeping its
    // aspect ratio; empty for an empty rectangle.
    ofRectangle getImageRect() const { return mImageRect; }
    unsigned getTextureId() const { return mTexture.getTextureData().textureID; }

private:
    void fitImage();

    ofTexture mTexture;
    ofRectangle mImageRect;
};
