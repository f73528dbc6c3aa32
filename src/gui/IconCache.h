#pragma once

// The process-wide cache of interface images: each image is loaded once per path and
// 10-pixel size class, shrunk on the processor and kept as a texture that every later
// request of that path and class shares. Paths that begin with ':' are embedded
// resources. Entries are never removed.

#include "ofTexture.h"

#include <string>
#include <utility>

// A size class: the whole part of each side (at least 1) rounded down to a multiple of 10.
struct IconSizeKey
{
    int width = 0;
    int height = 0;

    bool operator==(const IconSizeKey& other) const { return width == other.width && height == other.height; }
    bool operator<(const IconSizeKey& other) const
    {
        return width != other.width ? width < other.width : height < other.height;
    }
};

IconSizeKey makeIconSizeKey(float width, float height);

// The texture of the image for that size class. An image larger than the class is
// resized to it (an image smaller is kept as it is); an image that cannot be loaded gives
// an empty texture, and is not tried again.
ofTexture& getIconTexture(const std::string& path, float width, float height);

// The image's own size in pixels (0 x 0 when it cannot be loaded), loaded once.
std::pair<int, int> getIconImageSize(const std::string& path);

// Loads every cached texture again from its image (after textures were lost).
void reloadIconTextures();
