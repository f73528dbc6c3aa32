/*
 * Fits an image into the widget and draws it as a textured unit quad whose node transform holds
 * the rotation, the rectangle's centre and the drawn size. updateImageLayout recomputes that
 * transform after every change of rectangle, path, image or scale, then fetches the texture. For a
 * path the texture comes from the icon cache; otherwise it is uploaded from the shared source
 * pixels and rescaled only when the drawn size changes. drawnImageSize also serves callers outside
 * the widget, such as the gallery reader.
 */
#include "ImageButton.h"

#include "IconCache.h"
#include "ofGraphics.h"
#include "ofImageCodec.h"

namespace {

// A square of side 1 about the origin, with texture coordinates 0 to 1.
void buildCenteredUnitQuad(of3dPrimitive& quad)
{
    ofMesh& mesh = quad.getMesh();
    const ofVec2f corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const ofVec2f& corner : corners) {
        // The corners sit at plus and minus 0.5, so the node's scale is the drawn size in pixels
        // and its position is the image's centre.
        mesh.addVertex(ofVec3f(corner.x - 0.5f, corner.y - 0.5f, 0.0f));
        mesh.addTexCoord(corner);
    }
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(2, 3, 0);
    quad.setUseVbo(true);
}

} // namespace

DrawnImageSize drawnImageSize(float naturalWidth, float naturalHeight, const ofRectangle& rect, double scale)
{
    // Written with ! so that a NaN size is rejected too.
    if (!(naturalWidth > 0.0f && naturalHeight > 0.0f))
        return {};  // an image that could not be loaded: nothing to draw
    if (scale < 0.0)
        return {int(naturalWidth), int(naturalHeight)};
    DrawnImageSize size;
    const double aspect = double(naturalWidth) / naturalHeight;
    // A rectangle wider than the image fixes the height: a 200 x 100 image in a 300 x 100
    // rectangle at scale 0.5 draws 100 x 50. In a 100 x 100 rectangle the width is fixed instead,
    // giving 50 x 25.
    if (double(rect.width) / rect.height > aspect) {
        size.height = int(scale * rect.height);
        size.width = int(aspect * size.height);
    } else {
        size.width = int(scale * rect.width);
        size.height = int(size.width / aspect);
    }
    return size;
}

ImageButton::ImageButton()
{
    buildCenteredUnitQuad(mQuad);
}

void ImageButton::setRect(const ofRectangle& rect)
{
    Widget::setRect(rect);
    updateImageLayout();
}

void ImageButton::setX(int x)
{
    Widget::setX(x);
    updateImageLayout();
}

void ImageButton::setY(int y)
{
    Widget::setY(y);
    updateImageLayout();
}

void ImageButton::setRotation(double degrees)
{
    mRotation = degrees;
    const ofVec3f position = mQuad.getPosition();
    const ofVec3f scale = mQuad.getScale();
    // resetTransform clears position and scale as well, so both are restored after the roll.
    mQuad.resetTransform();
    mQuad.roll(float(degrees));
    mQuad.setPosition(position);
    mQuad.setScale(scale);
}

void ImageButton::setImagePath(const std::string& path)
{
    mImagePath = path;
    if (path.empty())
        return;
    // The icon replaces a given image.
    mSourcePixels.reset();
    mIconTexture.clear();
    const std::pair<int, int> size = getIconImageSize(path);
    mImageSize.set(float(size.first), float(size.second));
    updateImageLayout();
}

void ImageButton::setImage(const ofImage& image)
{
    setImage(std::make_shared<const ofPixels>(image.getPixels()), image.getWidth(), image.getHeight());
}

void ImageButton::setImage(std::shared_ptr<const ofPixels> pixels, float naturalWidth, float naturalHeight)
{
    mImagePath.clear();
    mImageSize.set(naturalWidth, naturalHeight);
    mSourcePixels = std::move(pixels);
    mIconTexture.clear();  // made again from the new pixels
    updateImageLayout();
}

void ImageButton::clearImage()
{
    mImagePath.clear();
    mSourcePixels.reset();
    mIconTexture.clear();
    updateImageLayout();
}

void ImageButton::setImageScale(double scale)
{
    mImageScale = scale;
    updateImageLayout();
}

void ImageButton::fitRectToImage()
{
    if (mImagePath.empty())
        return;
    const std::pair<int, int> size = getIconImageSize(mImagePath);
    if (size.first > 0 && size.second > 0) {
        const double aspect = double(size.first) / size.second;
        const double rectAspect = double(mRect.width) / mRect.height;
        // For a 200 x 100 icon in a 100 x 100 rectangle, the height becomes 50 and y moves down by
        // 25.
        if (aspect > rectAspect) {
            const int height = int(mRect.width / aspect);
            mRect.y += int((mRect.height - height) / 2);
            mRect.height = float(height);
        } else if (aspect < rectAspect) {
            const int width = int(mRect.height * aspect);
            mRect.x += int((mRect.width - width) / 2);
            mRect.width = float(width);
        }
    }
    updateImageLayout();
}

void ImageButton::updateImageLayout()
{
    const ofVec3f keptPosition = mQuad.getPosition();
    const ofVec3f keptScale = mQuad.getScale();
    mQuad.resetTransform();
    mQuad.roll(float(mRotation));

    // At scale 0 the drawn size and quad placement of the last layout stay; only the rotation is
    // applied again.
    if (mImageScale == 0.0) {
        mQuad.setPosition(keptPosition);
        mQuad.setScale(keptScale);
    } else {
        const DrawnImageSize drawn = drawnImageSize(mImageSize.x, mImageSize.y, mRect, mImageScale);
        mDrawnWidth = drawn.width;
        mDrawnHeight = drawn.height;
        const ofPoint centre = mRect.getCenter();
        mQuad.setPosition(centre.x, centre.y, 0.0f);
        mQuad.setScale(float(mDrawnWidth), float(mDrawnHeight), 1.0f);
    }

    if (mDrawnWidth > 0 && mDrawnHeight > 0) {
        // The cache is asked for the drawn size times kWidgetTextureScale, cut to whole pixels,
        // and it files that size under its 10-pixel class.
        if (!mImagePath.empty())
            mIconTexture = getIconTexture(mImagePath, float(int(kWidgetTextureScale * mDrawnWidth)),
                                          float(int(kWidgetTextureScale * mDrawnHeight)));
        else
            updateScaledImage();
    }
}

void ImageButton::updateScaledImage()
{
    if (!mSourcePixels || !mSourcePixels->isAllocated())
        return;
    const ofTextureData& uploaded = mIconTexture.getTextureData();
    // Nothing to do when the texture already has the drawn size.
    if (mIconTexture.isAllocated() && uploaded.width == mDrawnWidth && uploaded.height == mDrawnHeight)
        return;
    // A new texture each time: the old one may still be shared.
    ofTexture texture;
    if (int(mSourcePixels->getWidth()) == mDrawnWidth && int(mSourcePixels->getHeight()) == mDrawnHeight) {
        texture.loadData(*mSourcePixels);
    } else {
        // Copied because the source is const and may be shared. A failed resize keeps the previous
        // texture.
        ofPixels scaled = *mSourcePixels;
        if (!ofImageCodec::resize(scaled, mDrawnWidth, mDrawnHeight))
            return;
        texture.loadData(scaled);
    }
    mIconTexture = texture;
}

void ImageButton::draw()
{
    Widget::draw();
    drawImage();
}

void ImageButton::drawImage()
{
    const double alpha = getEffectiveAlpha();
    const double imageAlpha = mImageColor.a * alpha;
    // The colour is set even when nothing is drawn. Its alpha is the image colour's alpha times
    // the widget's effective alpha.
    ofSetColor(mImageColor, int(imageAlpha));
    if (imageAlpha > 0.0 && hasImage() && mDrawnWidth > 0 && mDrawnHeight > 0 && mIconTexture.isAllocated()) {
        // Normalized coordinates match the quad's 0 to 1 texture coordinates, and they are turned
        // off again after the draw.
        ofEnableNormalizedTexCoords();
        mIconTexture.bind();
        mQuad.draw();
        mIconTexture.unbind();
        ofDisableNormalizedTexCoords();
    }
}
