#pragma once

// Loading toolkit images from the embedded resources or from files.

#include <string>

class ofImage;

// Loads the image at path into image. A path that begins with ':' is read from the
// embedded resources (a resource that cannot be read leaves image as it was); any other
// path goes to the toolkit's own loading, relative to its data folder. Failures are
// reported by the toolkit's log only.
void loadImageWithResources(const std::string& path, ofImage& image);
