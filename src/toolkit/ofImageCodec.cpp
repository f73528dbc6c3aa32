/*
 * Converts between ofPixels (top row first, red first) and FreeImage bitmaps, and writes PNG
 * itself with zlib. decode loads any readable format, converts it to 24 or 32 bits and copies it
 * out through fromBitmap. encode and encodeForFileName pick a FreeImage format and go through
 * encodeAs, which sends PNG to encodePng and other formats to encodeWithFreeImage, and turns
 * std::bad_alloc into false. resize goes out to a bitmap with toBitmap, rescales it and reads it
 * back. Every bitmap is held by a BitmapOwner, and results are built locally and swapped into the
 * caller's object only on success.
 */
#include "ofImageCodec.h"

#include <FreeImage.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

namespace ofImageCodec {
namespace {

// FreeImage keeps rows from the bottom and, on little-endian machines, blue first.
FIBITMAP* toBitmap(const ofPixels& pixels)
{
    const int width = int(pixels.getWidth());
    const int height = int(pixels.getHeight());
    const int channels = int(pixels.getNumChannels());
    // Bits per pixel are channels times 8: 8 for grey, 24 for RGB, 32 for RGBA.
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, channels * 8, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                          FI_RGBA_BLUE_MASK);
    if (!bitmap)
        return nullptr;
    if (channels == 1) {
        // An 8-bit bitmap is palettized; entry i set to grey level i makes each stored byte read
        // back as that grey.
        RGBQUAD* palette = FreeImage_GetPalette(bitmap);
        for (int i = 0; i < 256; ++i)
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = BYTE(i);
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = pixels.getData() + std::size_t(y) * width * channels;
        BYTE* target = FreeImage_GetScanLine(bitmap, height - 1 - y);
        if (channels == 1) {
            std::memcpy(target, source, std::size_t(width));
            continue;
        }
        for (int x = 0; x < width; ++x, source += channels, target += channels) {
            target[FI_RGBA_RED] = source[0];
            target[FI_RGBA_GREEN] = source[1];
            target[FI_RGBA_BLUE] = source[2];
            if (channels == 4)
                target[FI_RGBA_ALPHA] = source[3];
        }
    }
    return bitmap;
}

// Pixels from a 24- or 32-bit bitmap. Throws std::bad_alloc when they do not fit.
void fromBitmap(FIBITMAP* bitmap, ofPixels& pixels)
{
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    // Channels come from bits per pixel, so 24 gives 3 and 32 gives 4; callers convert to one of
    // these depths first.
    const int channels = int(FreeImage_GetBPP(bitmap) / 8);
    // Filled in a local and swapped in at the end, so a throwing allocate leaves the caller's
    // pixels unchanged.
    ofPixels result;
    result.allocate(std::size_t(width), std::size_t(height), std::size_t(channels));
    for (int y = 0; y < height; ++y) {
        const BYTE* source = FreeImage_GetScanLine(bitmap, height - 1 - y);
        unsigned char* target = result.getData() + std::size_t(y) * width * channels;
        for (int x = 0; x < width; ++x, source += channels, target += channels) {
            target[0] = source[FI_RGBA_RED];
            target[1] = source[FI_RGBA_GREEN];
            target[2] = source[FI_RGBA_BLUE];
            if (channels == 4)
                target[3] = source[FI_RGBA_ALPHA];
        }
    }
    pixels.swap(result);
}

// Frees the held bitmap on whichever return leaves the scope; a null bitmap is allowed and
// skipped.
struct BitmapOwner
{
    FIBITMAP* bitmap;
    ~BitmapOwner()
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
};

void appendBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    // Most significant byte first, as PNG stores integers: 13 becomes 00 00 00 0D.
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void appendChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size)
{
    appendBigEndian(out, std::uint32_t(size));
    // The CRC covers the type and the data but not the length, so the position where the type
    // starts is remembered here.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeStart, uInt(4 + size));
    appendBigEndian(out, std::uint32_t(crc));
}

// PNG at zlib's fastest level. Every row uses the "sub" filter (each byte minus the same
// channel of the pixel to its left), which costs one pass and lets deflate find far more
// repeats in painted images than in the raw bytes.
bool encodePng(const ofPixels& pixels, std::vector<unsigned char>& bytes)
{
    const std::size_t width = pixels.getWidth();
    const std::size_t height = pixels.getHeight();
    const std::size_t channels = pixels.getNumChannels();
    // PNG limits width and height to 2^31-1.
    if (width > 0x7fffffff || height > 0x7fffffff)
        return false;
    // The PNG colour type comes from the channel count: 1 gives 0 (grey), 3 gives 2 (RGB) and
    // anything else gives 6 (RGBA).
    const unsigned char colorType = channels == 1 ? 0 : channels == 3 ? 2 : 6;

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Bytes 10 to 12 stay 0, meaning deflate compression, the standard filter method and no
    // interlacing.
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        // Width and height are written big-endian into the first eight bytes, so a width of 300
        // gives 00 00 01 2C.
        header[i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = colorType;
    appendChunk(out, "IHDR", header, sizeof header);

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return false;
    const std::size_t rowBytes = width * channels;
    std::vector<unsigned char> row(rowBytes + 1);
    // The buffer is sized for the whole filtered image, one filter byte plus the row for each
    // line, so the output never needs refilling; avail_out is clamped to what uInt can count.
    std::vector<unsigned char> compressed(deflateBound(&stream, uLong((rowBytes + 1) * height)));
    stream.next_out = compressed.data();
    stream.avail_out = uInt(std::min<std::size_t>(compressed.size(), std::numeric_limits<uInt>::max()));
    bool ok = true;
    for (std::size_t y = 0; y < height && ok; ++y) {
        const unsigned char* source = pixels.getData() + y * rowBytes;
        // For RGB bytes 10 20 30 12 25 30 the row becomes 1 10 20 30 2 5 0, because the first
        // pixel has nothing to its left and is copied as it is. Differences wrap modulo 256, so 5
        // minus 10 stores 251.
        row[0] = 1;  // sub
        std::memcpy(&row[1], source, channels);
        for (std::size_t i = channels; i < rowBytes; ++i)
            row[1 + i] = static_cast<unsigned char>(source[i] - source[i - channels]);
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        // Each row must be consumed entirely; only the last call finishes the stream, so deflate
        // can find matches across rows.
        ok = deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR &&
             stream.avail_in == 0;
    }
    // Free output space after the finish is taken as the sign that the buffer did not fill first;
    // with no rows, deflate was never called.
    ok = ok && (height == 0 || stream.avail_out > 0);
    const std::size_t compressedSize = stream.total_out;
    deflateEnd(&stream);
    if (!ok)
        return false;
    appendChunk(out, "IDAT", compressed.data(), compressedSize);
    appendChunk(out, "IEND", nullptr, 0);
    bytes.swap(out);
    return true;
}

int jpegFlags(ofImageQualityType quality)
{
    switch (quality) {
    case OF_IMAGE_QUALITY_BEST: return JPEG_QUALITYSUPERB;
    case OF_IMAGE_QUALITY_HIGH: return JPEG_QUALITYGOOD;
    case OF_IMAGE_QUALITY_MEDIUM: return JPEG_QUALITYNORMAL;
    case OF_IMAGE_QUALITY_LOW: return JPEG_QUALITYAVERAGE;
    case OF_IMAGE_QUALITY_WORST: return JPEG_QUALITYBAD;
    }
    // Values outside the enum get 0, FreeImage's default flags.
    return 0;
}

bool encodeWithFreeImage(const ofPixels& pixels, FREE_IMAGE_FORMAT format, ofImageQualityType quality,
                         std::vector<unsigned char>& bytes)
{
    BitmapOwner bitmap{toBitmap(pixels)};
    if (!bitmap.bitmap)
        return false;
    // When the format cannot store this depth, the bitmap is converted to 24 bits; after the swap,
    // rgb holds the original and frees it on leaving the block.
    if (!FreeImage_FIFSupportsExportBPP(format, int(FreeImage_GetBPP(bitmap.bitmap)))) {
        BitmapOwner rgb{FreeImage_ConvertTo24Bits(bitmap.bitmap)};
        std::swap(bitmap.bitmap, rgb.bitmap);
        if (!bitmap.bitmap)
            return false;
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    // Quality flags are passed only for JPEG.
    bool ok = FreeImage_SaveToMemory(format, bitmap.bitmap, memory, format == FIF_JPEG ? jpegFlags(quality) : 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    // The acquired bytes belong to the memory stream, so they are copied before it is closed; an
    // empty result counts as failure.
    ok = ok && FreeImage_AcquireMemory(memory, &data, &size) && size > 0;
    if (ok)
        bytes.assign(data, data + size);
    FreeImage_CloseMemory(memory);
    return ok;
}

bool encodeAs(const ofPixels& pixels, FREE_IMAGE_FORMAT format, ofImageQualityType quality,
              std::vector<unsigned char>& bytes)
{
    // Unallocated pixels fail at once, and so does FIF_UNKNOWN, which comes from a file name
    // without a known extension.
    if (!pixels.isAllocated() || format == FIF_UNKNOWN)
        return false;
    try {
        if (format == FIF_PNG)
            return encodePng(pixels, bytes);
        return encodeWithFreeImage(pixels, format, quality, bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool decode(const unsigned char* bytes, std::size_t size, ofPixels& pixels)
{
    // FreeImage_OpenMemory takes a DWORD size, so larger inputs are refused rather than truncated;
    // the const_cast only matches its non-const parameter.
    if (!bytes || size == 0 || size > std::numeric_limits<DWORD>::max())
        return false;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), DWORD(size));
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    BitmapOwner loaded{format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format)
                           ? FreeImage_LoadFromMemory(format, memory, 0)
                           : nullptr};
    FreeImage_CloseMemory(memory);
    if (!loaded.bitmap)
        return false;
    // Transparency or an RGBA colour type selects 32 bits and everything else 24, so grey and
    // palette images come out as RGB.
    const bool alpha = FreeImage_IsTransparent(loaded.bitmap) || FreeImage_GetColorType(loaded.bitmap) == FIC_RGBALPHA;
    BitmapOwner converted{alpha ? FreeImage_ConvertTo32Bits(loaded.bitmap) : FreeImage_ConvertTo24Bits(loaded.bitmap)};
    if (!converted.bitmap)
        return false;
    try {
        fromBitmap(converted.bitmap, pixels);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool encode(const ofPixels& pixels, ofImageFormat format, ofImageQualityType quality,
            std::vector<unsigned char>& bytes)
{
    switch (format) {
    case OF_IMAGE_FORMAT_PNG: return encodeAs(pixels, FIF_PNG, quality, bytes);
    case OF_IMAGE_FORMAT_JPEG: return encodeAs(pixels, FIF_JPEG, quality, bytes);
    case OF_IMAGE_FORMAT_BMP: return encodeAs(pixels, FIF_BMP, quality, bytes);
    }
    // Values other than the three enumerators fall through to false.
    return false;
}

bool encodeForFileName(const ofPixels& pixels, const std::string& fileName, ofImageQualityType quality,
                       std::vector<unsigned char>& bytes)
{
    // The extension picks the format: "out.jpg" gives FIF_JPEG, and an unknown one gives
    // FIF_UNKNOWN, which encodeAs refuses.
    return encodeAs(pixels, FreeImage_GetFIFFromFilename(fileName.c_str()), quality, bytes);
}

bool resize(ofPixels& pixels, int width, int height)
{
    if (!pixels.isAllocated() || width <= 0 || height <= 0)
        return false;
    // An unchanged size succeeds without resampling or touching the pixels.
    if (std::size_t(width) == pixels.getWidth() && std::size_t(height) == pixels.getHeight())
        return true;
    const std::size_t channels = pixels.getNumChannels();
    BitmapOwner source{toBitmap(pixels)};
    if (!source.bitmap)
        return false;
    BitmapOwner scaled{FreeImage_Rescale(source.bitmap, width, height, FILTER_BILINEAR)};
    if (!scaled.bitmap)
        return false;
    try {
        // Grey results are read back one byte per pixel, with rows flipped as in toBitmap, because
        // fromBitmap reads red, green and blue offsets.
        if (channels == 1) {
            ofPixels grey;
            grey.allocate(std::size_t(width), std::size_t(height), std::size_t(1));
            for (int y = 0; y < height; ++y)
                std::memcpy(grey.getData() + std::size_t(y) * width, FreeImage_GetScanLine(scaled.bitmap, height - 1 - y),
                            std::size_t(width));
            pixels.swap(grey);
        } else {
            fromBitmap(scaled.bitmap, pixels);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file)
        return false;
    std::vector<unsigned char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reading to the end sets eofbit, so only bad() counts as failure; bytes are replaced only on
    // success.
    if (file.bad())
        return false;
    bytes.swap(content);
    return true;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    // A failure in opening, writing or closing leaves the failbit set, which this check reports.
    return bool(file);
}

} // namespace ofImageCodec
