/*
 * Stores an 8-bit image as one tightly packed byte vector with its width, height and channel
 * count. allocate sets all four together after checking the size for overflow. Pixel access
 * derives the byte offset from them and ignores coordinates outside the image.
 */
#include "ofPixels.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The byte count of an image, or throws std::bad_alloc when it cannot be represented.
std::size_t byteCount(std::size_t width, std::size_t height, std::size_t channels)
{
    // Each product is checked by division before it is formed; for example, a 2^40 x 2^40 image
    // throws at the first test.
    const std::size_t limit = std::numeric_limits<std::ptrdiff_t>::max();
    if (height != 0 && width > limit / height)
        throw std::bad_alloc();
    const std::size_t pixels = width * height;
    if (channels != 0 && pixels > limit / channels)
        throw std::bad_alloc();
    return pixels * channels;
}

} // namespace

std::size_t ofChannelsForImageType(ofImageType type)
{
    switch (type) {
    case OF_IMAGE_GRAYSCALE: return 1;
    case OF_IMAGE_COLOR: return 3;
    case OF_IMAGE_COLOR_ALPHA: return 4;
    case OF_IMAGE_UNDEFINED: break;
    }
    return 0;
}

void ofPixels::allocate(std::size_t width, std::size_t height, std::size_t channels)
{
    const std::size_t bytes = byteCount(width, height, channels);
    // A zero size or a channel count other than 1, 3 or 4 empties the pixels rather than throwing.
    if (bytes == 0 || (channels != 1 && channels != 3 && channels != 4)) {
        clear();
        return;
    }
    // The data is filled in a local vector and swapped in only on success, so a throw leaves the
    // old pixels and sizes intact.
    std::vector<unsigned char> data;
    try {
        data.assign(bytes, 0);
    } catch (const std::length_error&) {
        throw std::bad_alloc();
    }
    mData.swap(data);
    mWidth = width;
    mHeight = height;
    mChannels = channels;
}

void ofPixels::allocate(std::size_t width, std::size_t height, ofImageType type)
{
    allocate(width, height, ofChannelsForImageType(type));
}

void ofPixels::setFromPixels(const unsigned char* data, std::size_t width, std::size_t height,
                             std::size_t channels)
{
    allocate(width, height, channels);
    // A null data pointer leaves the zero-filled image from allocate.
    if (isAllocated() && data)
        std::memcpy(mData.data(), data, mData.size());
}

void ofPixels::clear()
{
    // Swapping with an empty vector also frees the capacity, which vector::clear would keep.
    std::vector<unsigned char>().swap(mData);
    mWidth = mHeight = mChannels = 0;
}

void ofPixels::swap(ofPixels& other)
{
    mData.swap(other.mData);
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
    std::swap(mChannels, other.mChannels);
}

ofImageType ofPixels::getImageType() const
{
    switch (mChannels) {
    case 1: return OF_IMAGE_GRAYSCALE;
    case 3: return OF_IMAGE_COLOR;
    case 4: return OF_IMAGE_COLOR_ALPHA;
    default: return OF_IMAGE_UNDEFINED;
    }
}

ofColor ofPixels::getColor(std::size_t x, std::size_t y) const
{
    if (x >= mWidth || y >= mHeight)
        return ofColor();
    // Row-major offset: in a 10-pixel-wide RGB image, (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    const unsigned char* p = &mData[(y * mWidth + x) * mChannels];
    switch (mChannels) {
    case 1: return ofColor(p[0], p[0], p[0]);
    case 3: return ofColor(p[0], p[1], p[2]);
    // The default case serves 4 channels; an empty image has width 0 and already returned above.
    default: return ofColor(p[0], p[1], p[2], p[3]);
    }
}

void ofPixels::setColor(std::size_t x, std::size_t y, const ofColor& color)
{
    if (x >= mWidth || y >= mHeight)
        return;
    unsigned char* p = &mData[(y * mWidth + x) * mChannels];
    if (mChannels == 1) {
        p[0] = static_cast<unsigned char>(color.getBrightness());
        return;
    }
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (mChannels == 4)
        p[3] = color.a;
}

bool ofPixels::operator==(const ofPixels& other) const
{
    return mWidth == other.mWidth && mHeight == other.mHeight && mChannels == other.mChannels &&
           mData == other.mData;
}
