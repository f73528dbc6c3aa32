// Fuzz target: artwork files of arbitrary bytes. The gallery reads every file of its
// folder, so no bytes may crash the reader or make it exhaust the memory. The same bytes
// are also read as the settings text of an artwork.

#include "ArtworkFile.h"
#include "ofLog.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string inputPath()
{
    static const std::string path = "/tmp/mirovane-fuzz-artwork-" + std::to_string(getpid()) + ".mrv";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofSetLogLevel(OF_LOG_SILENT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = inputPath();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    loadArtworkFile(path, ARTWORK_THUMBNAIL);
    loadArtworkFile(path, ARTWORK_CANVAS);
    readArtworkXml(std::string(reinterpret_cast<const char*>(data), size));
    std::remove(path.c_str());
    return 0;
}
