#include "ImageButton.h"

#include "IconCache.h"
#include "ofGraphics.h"

namespace {

// A square of side 1 about the origin, with texture coordinates 0 to 1.
void buildCenteredUnitQuad(of3dPrimitive& quad)
{
    ofMesh& mesh = quad.getMesh();
    const ofVec2f corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const ofVec2f& corner : corners) {
        mesh.addVertex(ofVec3f(corner.x - 0.5f, corner.y - 0.5f, 0.0f));
        mesh.addTexCoord(corner);
    }
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(2, 3, 0);
    quad.setUseVbo(true);
}

} // namespace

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
    mImage.clear();
    mSourcePixels.clear();
    const std::pair<int, int> size = getIconImageSize(path);
    mImageSize.set(float(size.first), float(size.second));
    updateImageLayout();
}

void ImageButton::setImage(const ofImage& image)
{
    mImagePath.clear();
    mImageSize.set(image.getWidth(), image.getHeight());
    mSourcePixels = image.getPixels();
    mImage.clear();  // scaled again from the new pixels
    updateImageLayout();
}

void ImageButton::clearImage()
{
    mImagePath.clear();
    mImage.clear();
    mSourcePixels.clear();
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

    const double scale = mImageScale;
    const bool knownSize = mImageSize.x > 0.0f && mImageSize.y > 0.0f;
    if (scale == 0.0) {
        mQuad.setPosition(keptPosition);
        mQuad.setScale(keptScale);
    } else {
        if (!knownSize) {
            // An image that could not be loaded: nothing to draw.
            mDrawnWidth = 0;
            mDrawnHeight = 0;
        } else if (scale > 0.0) {
            const double aspect = double(mImageSize.x) / mImageSize.y;
            if (double(mRect.width) / mRect.height > aspect) {
                mDrawnHeight = int(scale * mRect.height);
                mDrawnWidth = int(aspect * mDrawnHeight);
            } else {
                mDrawnWidth = int(scale * mRect.width);
                mDrawnHeight = int(mDrawnWidth / aspect);
            }
        } else {
            mDrawnWidth = int(mImageSize.x);
            mDrawnHeight = int(mImageSize.y);
        }
        const ofPoint centre = mRect.getCenter();
        mQuad.setPosition(centre.x, centre.y, 0.0f);
        mQuad.setScale(float(mDrawnWidth), float(mDrawnHeight), 1.0f);
    }

    if (mDrawnWidth > 0 && mDrawnHeight > 0) {
        if (!mImagePath.empty())
            mIconTexture = getIconTexture(mImagePath, float(int(kWidgetTextureScale * mDrawnWidth)),
                                          float(int(kWidgetTextureScale * mDrawnHeight)));
        else
            updateScaledImage();
    }
}

void ImageButton::updateScaledImage()
{
    if (!mSourcePixels.isAllocated())
        return;
    if (mImage.isAllocated() && int(mImage.getWidth()) == mDrawnWidth && int(mImage.getHeight()) == mDrawnHeight)
        return;
    // Resized as pixels only, then uploaded once.
    mImage.setUseTexture(false);
    mImage.setFromPixels(mSourcePixels);
    mImage.resize(mDrawnWidth, mDrawnHeight);
    mImage.setUseTexture(true);
    mImage.update();
    mIconTexture = mImage.getTexture();
}

void ImageButton::draw()
{
    const double alpha = getEffectiveAlpha();
    Widget::draw();

    const double imageAlpha = mImageColor.a * alpha;
    ofSetColor(mImageColor, int(imageAlpha));
    if (imageAlpha > 0.0 && hasImage() && mDrawnWidth > 0 && mDrawnHeight > 0 && mIconTexture.isAllocated()) {
        ofEnableNormalizedTexCoords();
        mIconTexture.bind();
        mQuad.draw();
        mIconTexture.unbind();
        ofDisableNormalizedTexCoords();
    }
}
