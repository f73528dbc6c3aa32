/*
 * Builds and inspects a folder of artworks for the gallery benchmarks, and reads process figures
 * from /proc. writeArtworks makes the first sixteen artworks from generated wave pixels and fills
 * the rest by copying files, naming each one through artworkPath. drawsThumbnailOnTile renders the
 * whole gallery off screen and samples the middle of one tile. The other helpers parse a count
 * argument and report the load average and the peak resident memory; resetPeakResident clears that
 * peak so a later reading covers only what follows it.
 */
#include "gallery_folder.h"

#include "ArtworkFile.h"
#include "WidgetGallery.h"
#include "ofFbo.h"
#include "ofGraphics.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace benchgallery {

namespace {

// Artworks from this index on are copies of earlier ones, so the cost of generating pixels stays
// fixed however many files are asked for.
constexpr int kDistinctArtworks = 16;

// Soft colour waves, different for every artwork, so that the images compress like
// painted ones rather than like flat colour.
ofPixels wavesOf(int width, int height, int index)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(width), std::size_t(height), OF_IMAGE_COLOR);
    unsigned char* p = pixels.getData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Shifting x by the index changes the phase for each artwork; the index + 1 divisor on
            // the green channel keeps index 0 from dividing by zero.
            const double t = 0.02 * (x + index * 37) + 0.03 * y;
            *p++ = (unsigned char)(127 + 127 * std::sin(t));
            *p++ = (unsigned char)(127 + 127 * std::sin(1.3 * t + 0.01 * x * y / (index + 1)));
            *p++ = (unsigned char)((x ^ y ^ index) & 0xff);
        }
    return pixels;
}

} // namespace

std::string artworkPath(const std::string& folder, int index)
{
    char name[32];
    // Zero-padding to six digits keeps the names sorting in index order up to 999999; snprintf
    // truncates within the 32-byte buffer rather than writing past it.
    std::snprintf(name, sizeof name, "/20260101-%06d.mrv", index);
    return folder + name;
}

bool writeArtworks(const std::string& folder, int count)
{
    // mkpath also creates missing parents and succeeds when the folder already exists; its result
    // is not checked, so a failure shows up only when the first save fails.
    QDir().mkpath(QString::fromStdString(folder));
    for (int i = 0; i < count; ++i) {
        const std::string path = artworkPath(folder, i);
        // Copies read from index i % 16, so artwork 37 copies artwork 5, which already exists
        // because i counts upward.
        if (i < kDistinctArtworks) {
            ArtworkInfo info;
            info.version = 0;
            if (!saveArtworkFile(wavesOf(1280, 720, i), wavesOf(1080, 1080, i), info, path))
                return false;
        } else if (!QFile::copy(QString::fromStdString(artworkPath(folder, i % kDistinctArtworks)),
                                QString::fromStdString(path))) {
            return false;
        }
    }
    return true;
}

bool drawsThumbnailOnTile(WidgetGallery& gallery, std::size_t index, int windowWidth, int windowHeight)
{
    ofFbo frame;
    frame.allocate(windowWidth, windowHeight, GL_RGBA);
    frame.begin();
    ofClear(0, 0, 0, 255);
    gallery.draw();
    frame.end();
    ofPixels pixels;
    frame.readToPixels(pixels);

    ofRectangle tile = gallery.getTile(index)->getRect();
    // Shifts the tile's rectangle by the scroll offset and the toolbar height to place it in the
    // frame buffer's coordinates before sampling.
    tile.y += gallery.getScrollY() + gallery.getToolbar()->getRect().height;
    int coloured = 0;
    // Samples a 3 x 3 grid at 30–70 % of the width and 40–60 % of the height, skipping points
    // outside the window. Black and the grey (30, 30, 30) count as empty, and at least 5 of the 9
    // points must differ from both, so a tile half off screen can fail.
    for (float x : {0.3f, 0.5f, 0.7f})
        for (float y : {0.4f, 0.5f, 0.6f}) {
            const ofPoint at(tile.x + x * tile.width, tile.y + y * tile.height);
            if (at.x < 0 || at.y < 0 || at.x >= windowWidth || at.y >= windowHeight)
                continue;
            const ofColor c = pixels.getColor(std::size_t(at.x), std::size_t(at.y));
            if (c != ofColor(0, 0, 0) && c != ofColor(30, 30, 30))
                ++coloured;
        }
    return coloured >= 5;
}

int artworkCountOf(const char* argument)
{
    char* end = nullptr;
    const long count = std::strtol(argument, &end, 10);
    // The whole string must be a base-10 number from 1 to 100000: "12x", "0" and an empty argument
    // all give 0.
    return end != argument && *end == '\0' && count >= 1 && count <= 100000 ? int(count) : 0;
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    // If the file cannot be read, the three fields stay empty and the result is just the two
    // separating spaces.
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0.0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    return 0.0;
}

void resetPeakResident()
{
    // On Linux, writing 5 to clear_refs resets the peak that VmHWM reports.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace benchgallery
