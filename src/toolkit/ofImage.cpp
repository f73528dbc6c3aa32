/*
 * Loads, builds, resizes and saves images through ofImageCodec, with the pixels as the master copy
 * and the texture as an upload of them. Each path that replaces the pixels decodes or builds into
 * a local ofPixels first, then swaps it in through takePixels, which calls update() to re-upload.
 * A failure therefore leaves the image untouched. The free ofLoadImage and ofSaveImage functions
 * work on bare pixels the same way and resolve paths through ofToDataPath.
 */
#include "ofImage.h"

#include "ofLog.h"
#include "ofUtils.h"

#include <algorithm>
#include <vector>

namespace {

bool decodeBuffer(const ofBuffer& buffer, ofPixels& pixels)
{
    return ofImageCodec::decode(reinterpret_cast<const unsigned char*>(buffer.getData()), buffer.size(), pixels);
}

// Decoding is not tried when the file cannot be read, because && stops at the first false.
bool decodeFile(const std::string& path, ofPixels& pixels)
{
    std::vector<unsigned char> bytes;
    return ofImageCodec::readFile(ofToDataPath(path), bytes) &&
           ofImageCodec::decode(bytes.data(), bytes.size(), pixels);
}

} // namespace

// The texture is not copied; update() uploads the copied pixels into this object's own texture
// when the copy uses one.
ofImage::ofImage(const ofImage& other) : mPixels(other.mPixels), mUseTexture(other.mUseTexture)
{
    update();
}

ofImage& ofImage::operator=(const ofImage& other)
{
    if (this != &other) {
        mPixels = other.mPixels;
        mUseTexture = other.mUseTexture;
        // Cleared first because update() returns at once for a pixels-only image, which would
        // otherwise keep the texture it held before.
        mTexture.clear();
        update();
    }
    return *this;
}

void ofImage::takePixels(ofPixels& pixels)
{
    // The swap hands the old pixels back to the argument; every caller passes a local, so they are
    // dropped when it goes out of scope.
    mPixels.swap(pixels);
    update();
}

bool ofImage::load(const std::string& path)
{
    ofPixels pixels;
    if (!decodeFile(path, pixels)) {
        ofLogError("ofImage") << "loadImage(): couldn't load image from \"" << path << "\"";
        return false;
    }
    takePixels(pixels);
    return true;
}

bool ofImage::load(const ofBuffer& buffer)
{
    ofPixels pixels;
    if (!decodeBuffer(buffer, pixels)) {
        ofLogError("ofImage") << "loadImage(): couldn't load image from ofBuffer";
        return false;
    }
    takePixels(pixels);
    return true;
}

void ofImage::allocate(int width, int height, ofImageType type)
{
    ofPixels pixels;
    // Negative sizes are clamped to 0, so allocate(-3, 8, type) asks for 0 by 8 pixels.
    pixels.allocate(std::size_t(std::max(width, 0)), std::size_t(std::max(height, 0)), type);
    takePixels(pixels);
}

void ofImage::setFromPixels(const ofPixels& pixels)
{
    ofPixels copy = pixels;
    takePixels(copy);
}

void ofImage::clear()
{
    mPixels.clear();
    mTexture.clear();
}

void ofImage::setUseTexture(bool useTexture)
{
    // Switching the texture back on uploads nothing until update() is called.
    mUseTexture = useTexture;
    if (!useTexture)
        mTexture.clear();
}

void ofImage::update()
{
    if (!mUseTexture)
        return;
    if (mPixels.isAllocated())
        mTexture.loadData(mPixels);
    else
        mTexture.clear();
}

void ofImage::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        ofLogError("ofImage") << "resize(): size " << width << "x" << height << " is not positive";
        return;
    }
    // The codec returns false, touching nothing, for unallocated pixels; for an unchanged size it
    // returns true and the pixels are uploaded again.
    if (ofImageCodec::resize(mPixels, width, height))
        update();
}

void ofImage::draw(float x, float y) const { mTexture.draw(x, y); }

void ofImage::draw(float x, float y, float width, float height) const { mTexture.draw(x, y, width, height); }

bool ofLoadImage(ofPixels& pixels, const std::string& path)
{
    ofPixels decoded;
    if (!decodeFile(path, decoded)) {
        ofLogError("ofImage") << "loadImage(): couldn't load image from \"" << path << "\"";
        return false;
    }
    pixels.swap(decoded);
    return true;
}

bool ofLoadImage(ofPixels& pixels, const ofBuffer& buffer)
{
    ofPixels decoded;
    if (!decodeBuffer(buffer, decoded)) {
        ofLogError("ofImage") << "loadImage(): couldn't load image from ofBuffer";
        return false;
    }
    pixels.swap(decoded);
    return true;
}

bool ofSaveImage(const ofPixels& pixels, const std::string& path, ofImageQualityType quality)
{
    // The full path picks the encoder by its extension and is the one written, while the log
    // quotes the path as the caller gave it.
    const std::string fullPath = ofToDataPath(path);
    std::vector<unsigned char> bytes;
    if (!ofImageCodec::encodeForFileName(pixels, fullPath, quality, bytes) ||
        !ofImageCodec::writeFile(fullPath, bytes)) {
        ofLogError("ofImage") << "saveImage(): couldn't save image to \"" << path << "\"";
        return false;
    }
    return true;
}

bool ofSaveImage(const ofPixels& pixels, ofBuffer& buffer, ofImageFormat format, ofImageQualityType quality)
{
    std::vector<unsigned char> bytes;
    if (!ofImageCodec::encode(pixels, format, quality, bytes)) {
        ofLogError("ofImage") << "saveImage(): couldn't encode image into ofBuffer";
        return false;
    }
    buffer.set(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}
