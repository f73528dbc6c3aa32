/*
 * Builds inputs for the artwork file tests: pixel buffers that are repeatable for a given seed,
 * and ZIP archives that are written, listed and read through libzip. Each archive function opens
 * the archive itself and closes or discards it before returning, so the calls share no state and
 * can come in any order.
 */
#include "artworkfixtures.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace artworkfixtures {

// Bytes are filled row by row with channels interleaved. The state takes one multiply-add step per
// byte, and its top 8 bits are the noise. For a nonzero seed a byte is x·(c+1) + y·seed plus the
// noise's low 3 bits, wrapped to 0..255. For example, seed 1 at x 2, y 3, channel 0 gives 5 plus
// 0..7.
ofPixels testPixels(int width, int height, int channels, unsigned seed)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(width), std::size_t(height), std::size_t(channels));
    unsigned state = seed * 2654435761u + 1u;
    unsigned char* data = pixels.getData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c, ++data) {
                state = state * 1103515245u + 12345u;
                const unsigned noise = state >> 24;
                *data = static_cast<unsigned char>(seed == 0 ? noise : (x * (c + 1) + y * seed + (noise & 7)) & 0xff);
            }
        }
    }
    return pixels;
}

void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              bool truncate)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | (truncate ? ZIP_TRUNCATE : 0), &error);
    ASSERT_NE(archive, nullptr) << "libzip error " << error;
    for (const auto& [name, bytes] : entries) {
        // With freep 0, libzip neither copies nor frees the buffer, and it reads it only at
        // zip_close, so the entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::vector<std::string> entryNames(const std::string& path)
{
    std::vector<std::string> names;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.emplace_back(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_UTF_8));
    zip_discard(archive);
    return names;
}

std::string readEntry(const std::string& path, const std::string& name)
{
    std::string bytes;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    if (!archive)
        return bytes;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), ZIP_FL_ENC_UTF_8)) {
        char chunk[65536];
        // Reads up to 64 KiB per call until zip_fread returns 0 at the end or -1 on an error.
        for (zip_int64_t count; (count = zip_fread(file, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, std::size_t(count));
        zip_fclose(file);
    }
    zip_discard(archive);
    return bytes;
}

} // namespace artworkfixtures
