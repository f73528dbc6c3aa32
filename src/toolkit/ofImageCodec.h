#pragma once

// Image files in memory: decoding with FreeImage, encoding PNG with zlib (fast, for the
// large canvases) and other formats with FreeImage, and resampling. Used by ofImage,
// ofLoadImage and ofSaveImage.

#include "ofPixels.h"

#include <string>
#include <vector>

enum ofImageQualityType
{
    OF_IMAGE_QUALITY_BEST,
    OF_IMAGE_QUALITY_HIGH,
    OF_IMAGE_QUALITY_MEDIUM,
    OF_IMAGE_QUALITY_LOW,
    OF_IMAGE_QUALITY_WORST
};

enum ofImageFormat
{
    OF_IMAGE_FORMAT_PNG,
    OF_IMAGE_FORMAT_JPEG,
    OF_IMAGE_FORMAT_BMP
};

namespace ofImageCodec {

// Decodes any format FreeImage reads into RGB or RGBA pixels (RGBA when the image has
// transparency). Returns false, leaving pixels unchanged, when the bytes do not decode.
bool decode(const unsigned char* bytes, std::size_t size, ofPixels& pixels);

// Encodes pixels of 1, 3 or 4 channels. PNG is lossless and always written with the
// fastest compression; the quality applies to JPEG. Returns false when it cannot.
bool encode(const ofPixels& pixels, ofImageFormat format, ofImageQualityType quality,
            std::vector<unsigned char>& bytes);
// The same with the format named by a file name's extension.
bool encodeForFileName(const ofPixels& pixels, const std::string& fileName, ofImageQualityType quality,
                       std::vector<unsigned char>& bytes);

// Resamples to the new size (bilinear). Returns false when it cannot.
bool resize(ofPixels& pixels, int width, int height);

bool readFile(const std::string& path, std::vector<unsigned char>& bytes);
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace ofImageCodec
