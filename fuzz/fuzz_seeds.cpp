// Writes the seed corpus of the fuzz targets with our own writers: a few small artwork
// files and state files, valid ones and ones with an extra entry or a shifted line.
//
//     fuzz_seeds <artwork corpus folder> <app state corpus folder>

#include "AppStateFiles.h"
#include "ArtworkFile.h"
#include "ofLog.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Smooth pixels, which make small PNG files and so small seeds.
ofPixels gradient(int width, int height, int channels)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(width), std::size_t(height), std::size_t(channels));
    unsigned char* data = pixels.getData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                *data++ = static_cast<unsigned char>((x + y) * (c + 1));
    return pixels;
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void addExtraEntry(const std::string& path)
{
    zip_t* archive = zip_open(path.c_str(), 0, nullptr);
    if (!archive)
        return;
    static const char note[] = "an entry of another program";
    zip_source_t* source = zip_source_buffer(archive, note, sizeof note - 1, 0);
    if (zip_file_add(archive, "notes.txt", source, ZIP_FL_OVERWRITE) < 0)
        zip_source_free(source);
    if (zip_close(archive) != 0)
        zip_discard(archive);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <artwork corpus> <app state corpus>\n");
        return 2;
    }
    ofSetLogLevel(OF_LOG_SILENT);
    const std::string artworks = argv[1];
    const std::string states = argv[2];

    ArtworkInfo info;
    info.symmetryType = SQUARE;
    info.glowIntensity = 1.0;
    info.scaleeCounter = 3.14159;
    info.version = 1;
    // Scenes of extreme shapes keep the 512-pixel thumbnails small.
    bool ok = saveArtworkFile(gradient(1024, 4, 3), gradient(16, 16, 3), info, artworks + "/wide.mrv");
    ok &= saveArtworkFile(gradient(6, 1024, 3), gradient(12, 12, 4), ArtworkInfo(), artworks + "/tall.mrv");
    ok &= saveArtworkFile(gradient(2048, 8, 3), gradient(8, 8, 3), info, artworks + "/extra.mrv");
    addExtraEntry(artworks + "/extra.mrv");
    info.width = 1024;
    info.height = 4;
    writeText(artworks + "/artwork.xml", writeArtworkXml(info));

    // Every group with a value the reader accepts.
    AppState state;
    for (int i = 0; i < kPaletteColorCount; ++i)
        state.paletteHsb[std::size_t(i)] = {i * 50, 255, 204};
    state.colorOption = 2;
    state.scaleeCounter = 3.14159;
    for (BrushPreset& preset : state.brushPresets)
        preset = BrushPreset::fromValues({5, 50, 1, 1.5f, 0.6f, 0.15f, 1, 0, 3, 20, 20});
    const std::string preferences = formatAppState(state);
    writeText(states + "/preferences.txt", preferences);
    writeText(states + "/preferences-cut.txt", preferences.substr(0, preferences.size() / 2));
    UsageRecord record;
    record.startTime = 1700000000;
    record.saveCounter = 12;
    ok &= saveUsageRecord(states + "/stats.txt", record);
    return ok ? 0 : 1;
}
