#pragma once

// An image: its pixels in memory and, unless setUseTexture(false) made it a pixels-only
// image, a texture that update() keeps in step with them. Copies copy the pixels and make
// their own texture.
//
// Files are read and written through ofToDataPath, so a relative path lies in the data
// folder. Failed loads leave the image as it was and return false.

#include "ofBuffer.h"
#include "ofImageCodec.h"
#include "ofPixels.h"
#include "ofTexture.h"

#include <string>

class ofImage
{
public:
    ofImage() = default;
    explicit ofImage(const std::string& path) { load(path); }
    explicit ofImage(const ofPixels& pixels) { setFromPixels(pixels); }
    ofImage(const ofImage& other);
    ofImage& operator=(const ofImage& other);
    ofImage(ofImage&&) = default;
    ofImage& operator=(ofImage&&) = default;

    bool load(const std::string& path);
    bool load(const ofBuffer& buffer);

    // Zero-filled pixels of that size and type (std::bad_alloc when they do not fit).
    void allocate(int width, int height, ofImageType type);
    void setFromPixels(const ofPixels& pixels);
    void clear();

    void setUseTexture(bool useTexture);
    bool isUsingTexture() const { return mUseTexture; }
    // Uploads the pixels to the texture (after changing them through getPixels()).
    void update();
    // Resamples the pixels to the new size; sizes that are not positive change nothing.
    void resize(int width, int height);

    void draw(float x, float y) const;
    void draw(float x, float y, float width, float height) const;

    ofPixels& getPixels() { return mPixels; }
    const ofPixels& getPixels() const { return mPixels; }
    ofTexture& getTexture() { return mTexture; }
    const ofTexture& getTexture() const { return mTexture; }
    float getWidth() const { return float(mPixels.getWidth()); }
    float getHeight() const { return float(mPixels.getHeight()); }
    ofImageType getImageType() const { return mPixels.getImageType(); }
    bool isAllocated() const { return mPixels.isAllocated(); }

private:
    void takePixels(ofPixels& pixels);

    ofPixels mPixels;
    ofTexture mTexture;
    bool mUseTexture = true;
};

// Decodes an image file or the bytes of one. On failure the pixels stay as they were.
bool ofLoadImage(ofPixels& pixels, const std::string& path);
bool ofLoadImage(ofPixels& pixels, const ofBuffer& buffer);

// Writes the pixels in the format of the path's extension, or into a buffer.
bool ofSaveImage(const ofPixels& pixels, const std::string& path,
                 ofImageQualityType quality = OF_IMAGE_QUALITY_BEST);
bool ofSaveImage(const ofPixels& pixels, ofBuffer& buffer, ofImageFormat format = OF_IMAGE_FORMAT_PNG,
                 ofImageQualityType quality = OF_IMAGE_QUALITY_BEST);
