#pragma once

// Helpers of the artwork file tests: pixels to save and archives made by hand.

#include "ofPixels.h"

#include <string>
#include <utility>
#include <vector>

namespace artworkfixtures {

// Pixels of that size: seed 0 gives noise (which no compression shrinks), other seeds
// soft gradients with a sprinkle of noise, different for each seed.
ofPixels testPixels(int width, int height, int channels, unsigned seed);

// Writes a ZIP archive with the entries (name, bytes), compressed. With truncate false
// the entries are added to the archive that is already there.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              bool truncate = true);

// The entry names of an archive in their order; the bytes of one entry (empty when missing).
std::vector<std::string> entryNames(const std::string& path);
std::string readEntry(const std::string& path, const std::string& name);

} // namespace artworkfixtures
