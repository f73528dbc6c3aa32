#pragma once

// An image in memory: width x height pixels of 1 (grey), 3 (RGB) or 4 (RGBA) 8-bit
// channels, rows from the top, no padding between rows.

#include "ofColor.h"

#include <cstddef>
#include <vector>

enum ofImageType
{
    OF_IMAGE_GRAYSCALE,
    OF_IMAGE_COLOR,
    OF_IMAGE_COLOR_ALPHA,
    OF_IMAGE_UNDEFINED
};

class ofPixels
{
public:
    // Zero-filled pixels of that size. A zero size leaves the pixels empty. A size whose
    // byte count does not fit in memory (or overflows) throws std::bad_alloc and leaves
    // the pixels as they were. Channel counts other than 1, 3 and 4 leave them empty.
    void allocate(std::size_t width, std::size_t height, std::size_t channels);
    void allocate(std::size_t width, std::size_t height, ofImageType type);

    // A copy of data laid out as described above.
    void setFromPixels(const unsigned char* data, std::size_t width, std::size_t height, std::size_t channels);

    void clear();
    void swap(ofPixels& other);

    bool isAllocated() const { return !mData.empty(); }
    unsigned char* getData() { return mData.data(); }
    const unsigned char* getData() const { return mData.data(); }
    std::size_t getWidth() const { return mWidth; }
    std::size_t getHeight() const { return mHeight; }
    std::size_t getNumChannels() const { return mChannels; }
    std::size_t size() const { return mData.size(); }  // bytes
    ofImageType getImageType() const;

    // The colour of a pixel (grey repeats its one channel; without alpha it is 255).
    ofColor getColor(std::size_t x, std::size_t y) const;
    void setColor(std::size_t x, std::size_t y, const ofColor& color);

    bool operator==(const ofPixels& other) const;

private:
    std::vector<unsigned char> mData;
    std::size_t mWidth = 0;
    std::size_t mHeight = 0;
    std::size_t mChannels = 0;
};

// The channel count of an image type (0 for OF_IMAGE_UNDEFINED).
std::size_t ofChannelsForImageType(ofImageType type);
