/*
 * Keeps one process-wide data folder, "data/" until it is changed, and prefixes it to relative
 * paths.
 */
#include "ofUtils.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string& dataPathRoot()
{
    static std::string root = "data/";
    return root;
}

bool isAbsolute(const std::string& path)
{
    return fs::u8path(path).is_absolute();
}

} // namespace

void ofSetDataPathRoot(const std::string& root)
{
    std::string folder = root;
    // A separator is appended so that joining works: "assets" and "a.png" give "assets/a.png". An
    // empty root stays empty and leaves paths as they are.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    dataPathRoot() = folder;
}

std::string ofGetDataPathRoot()
{
    return dataPathRoot();
}

std::string ofToDataPath(const std::string& path, bool makeAbsolute)
{
    std::string result = isAbsolute(path) ? path : dataPathRoot() + path;
    if (makeAbsolute && !isAbsolute(result))
        result = fs::absolute(fs::u8path(result)).u8string();
    return result;
}
