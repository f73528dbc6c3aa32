#pragma once

// What the gallery benchmarks share: a "Gallery" folder of many artworks, the number of
// artworks from the command line, and the process figures they print with their times.

#include <cstddef>
#include <string>

class WidgetGallery;

namespace benchgallery {

// The artworks are "HD" paintings (scene 1280 x 720, so thumbnails of 512 x 288, and a
// canvas of 1080 x 1080), named by time like the program's own, "20260101-000000.mrv" on.
// Sixteen distinct paintings are written and the rest are copies of them: the gallery
// reads each file whole either way. Returns false when a file could not be written.
bool writeArtworks(const std::string& folder, int count);
std::string artworkPath(const std::string& folder, int index);

// The number of artworks an argument gives; 0 for one that is no number of 1 or more.
int artworkCountOf(const char* argument);

// Draws the gallery alone into a frame buffer of the window's size and tells whether the
// tile shows a thumbnail: most points of its middle differ from its black square and from
// the gallery's grey.
bool drawsThumbnailOnTile(WidgetGallery& gallery, std::size_t index, int windowWidth, int windowHeight);

// The machine's load average over the last minute, five and fifteen minutes, as
// /proc/loadavg gives it: other work on the machine weighs on every figure.
std::string loadAverage();

// The process's largest resident memory since its start or the last reset, in MiB.
double peakResidentMegabytes();
void resetPeakResident();

} // namespace benchgallery
