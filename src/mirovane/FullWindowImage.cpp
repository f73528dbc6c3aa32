/*
 * Loads a picture once into a texture, fits its drawn rectangle each time the widget rectangle is
 * set, and draws it over the widget's own drawing at the widget's effective alpha. The fitted
 * rectangle is the only state that setRect and draw share. A picture that failed to load leaves
 * the texture unallocated, and draw then skips the picture.
 */
#include "FullWindowImage.h"

#include "imageloading.h"
#include "ofGraphics.h"
#include "ofImage.h"

#include <algorithm>

FullWindowImage::FullWindowImage(const std::string& path)
{
    ofImage image;
    // The temporary image keeps only CPU pixels; the single GPU copy is made into mTexture.
    image.setUseTexture(false);
    loadImageWithResources(path, image);
    if (image.isAllocated())
        mTexture.loadData(image.getPixels());
}

void FullWindowImage::setRect(const ofRectangle& rect)
{
    // Not ImageButton::setRect: that would ask the icon cache for a texture of this size.
    Widget::setRect(rect);
    fitImage();
}

void FullWindowImage::fitImage()
{
    const float imageW = mTexture.isAllocated() ? mTexture.getWidth() : 0.0f;
    const float imageH = mTexture.isAllocated() ? mTexture.getHeight() : 0.0f;
    if (!(imageW > 0.0f && imageH > 0.0f && mRect.width > 0.0f && mRect.height > 0.0f)) {
        // A zero-size rectangle at the centre, which draw skips.
        mImageRect = ofRectangle(mRect.getCenter().x, mRect.getCenter().y, 0.0f, 0.0f);
        return;
    }
    // For a 1000×500 image in an 800×600 rectangle: scale 0.8 gives 800×400, placed 100 down from
    // the top.
    const float scale = std::min(mRect.width / imageW, mRect.height / imageH);
    const float width = imageW * scale;
    const float height = imageH * scale;
    mImageRect = ofRectangle(mRect.x + (mRect.width - width) / 2.0f, mRect.y + (mRect.height - height) / 2.0f,
                             width, height);
}

void FullWindowImage::draw()
{
    Widget::draw();
    const double alpha = getEffectiveAlpha();
    // Written as !(alpha > 0) so that a NaN alpha also skips drawing.
    if (!(alpha > 0.0) || !mTexture.isAllocated() || mImageRect.width <= 0.0f || mImageRect.height <= 0.0f)
        return;
    ofSetColor(255, 255, 255, int(255 * alpha));
    mTexture.draw(mImageRect.x, mImageRect.y, mImageRect.width, mImageRect.height);
}
