#include "IconCache.h"

#include "imageloading.h"
#include "ofImage.h"

#include <algorithm>
#include <map>

namespace {

// Textures are never made smaller than this: a size class under 10 pixels (0) cannot be
// made, so such requests share a 10-pixel copy.
constexpr int kSmallestIconSide = 10;

std::map<std::string, std::map<IconSizeKey, ofTexture>>& iconTextures()
{
    static std::map<std::string, std::map<IconSizeKey, ofTexture>> textures;
    return textures;
}

std::map<std::string, std::pair<int, int>>& iconSizes()
{
    static std::map<std::string, std::pair<int, int>> sizes;
    return sizes;
}

// The image's pixels, with no texture of their own; empty when it cannot be loaded.
ofImage loadIconPixels(const std::string& path)
{
    ofImage image;
    image.setUseTexture(false);
    loadImageWithResources(path, image);
    return image;
}

// Shrinks the image to the size class when it is larger in either direction.
void fitToSizeClass(ofImage& image, const IconSizeKey& key)
{
    const int width = std::max(key.width, kSmallestIconSide);
    const int height = std::max(key.height, kSmallestIconSide);
    if (image.getWidth() > width || image.getHeight() > height)
        image.resize(width, height);
}

void uploadTo(ofTexture& texture, const ofImage& image)
{
    texture.clear();
    if (image.isAllocated())
        texture.loadData(image.getPixels());
}

} // namespace

IconSizeKey makeIconSizeKey(float width, float height)
{
    const float w = width > 1.0f ? width : 1.0f;
    const float h = height > 1.0f ? height : 1.0f;
    return {int(w) / 10 * 10, int(h) / 10 * 10};
}

ofTexture& getIconTexture(const std::string& path, float width, float height)
{
    const IconSizeKey key = makeIconSizeKey(width, height);
    std::map<IconSizeKey, ofTexture>& textures = iconTextures()[path];
    const auto cached = textures.find(key);
    // A texture made in an OpenGL context that is gone is loaded again, in this one.
    if (cached != textures.end() && (!cached->second.isAllocated() || cached->second.isFromCurrentContext()))
        return cached->second;

    ofImage image = loadIconPixels(path);
    iconSizes()[path] = {int(image.getWidth()), int(image.getHeight())};
    fitToSizeClass(image, key);
    ofTexture& texture = textures[key];
    uploadTo(texture, image);
    return texture;
}

std::pair<int, int> getIconImageSize(const std::string& path)
{
    auto& sizes = iconSizes();
    const auto known = sizes.find(path);
    if (known != sizes.end())
        return known->second;
    const ofImage image = loadIconPixels(path);
    return sizes[path] = {int(image.getWidth()), int(image.getHeight())};
}

void reloadIconTextures()
{
    for (auto& [path, textures] : iconTextures()) {
        for (auto& [key, texture] : textures) {
            ofImage image = loadIconPixels(path);
            fitToSizeClass(image, key);
            uploadTo(texture, image);
        }
    }
}
