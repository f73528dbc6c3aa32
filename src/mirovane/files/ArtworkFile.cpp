#include "ArtworkFile.h"

#include "ofBuffer.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofStringUtils.h"
#include "ofXml.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

namespace {

const char* const kXmlEntry = "artwork.xml";
const char* const kCanvasEntry = "canvas.png";
const char* const kThumbnailEntry = "scene_thumb.png";

// Entry sizes beyond these are refused before anything is read: the settings are a few
// hundred bytes, and the largest canvas (2400 x 2400 RGB) is 17 MB even uncompressed.
constexpr zip_uint64_t kMaxXmlBytes = 16 * 1024;
constexpr zip_uint64_t kMaxPngBytes = 64 * 1024 * 1024;
constexpr zip_uint64_t kReadChunkBytes = 16384;

// ---- The settings text

std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string colorText(const ofColor& color)
{
    return ofToString(int(color.r)) + ", " + ofToString(int(color.g)) + ", " + ofToString(int(color.b)) + ", " +
           ofToString(int(color.a));
}

// A decimal int with optional leading blanks and sign and nothing after it; -1 for
// anything else ("7a", "abc", a number beyond an int).
int readVersion(const std::string& text)
{
    const char* const start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || end != start + text.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return -1;
    return int(value);
}

// ---- Reading entries

bool readZipEntry(zip_t* archive, const std::string& name, ofBuffer& out, zip_uint64_t maxBytes)
{
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(index), ZIP_FL_ENC_UTF_8, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > maxBytes)
        return false;
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return false;

    // Never more than the size the archive declares. The read after the last byte must
    // report the end: it fails for an entry that is longer or whose checksum is wrong.
    out.allocate(std::size_t(stat.size));
    zip_uint64_t total = 0;
    zip_int64_t count = 1;
    while (total < stat.size && count > 0) {
        count = zip_fread(file, out.getData() + total, std::min(kReadChunkBytes, stat.size - total));
        total += count > 0 ? zip_uint64_t(count) : 0;
    }
    char spare = 0;
    const bool endsThere = total == stat.size && zip_fread(file, &spare, 1) == 0;
    zip_fclose(file);
    return endsThere;
}

std::uint32_t readBigEndian(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

// The bytes start like a PNG file whose header gives sides of 1 to maxSide pixels.
bool isPngOfSoundSize(const ofBuffer& bytes, std::uint32_t maxSide)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.getData());
    if (std::memcmp(data, kSignature, sizeof kSignature) != 0 || readBigEndian(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const std::uint32_t width = readBigEndian(data + 16);
    const std::uint32_t height = readBigEndian(data + 20);
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

std::shared_ptr<ofPixels> decodePngFromMemory(zip_t* archive, const std::string& name, int maxSide)
{
    ofBuffer bytes;
    if (!readZipEntry(archive, name, bytes, kMaxPngBytes) || !isPngOfSoundSize(bytes, std::uint32_t(maxSide)))
        return nullptr;
    auto pixels = std::make_shared<ofPixels>();
    if (!ofLoadImage(*pixels, bytes))
        return nullptr;
    return pixels;
}

bool isSoundArtworkSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= kMaxArtworkSide && height <= kMaxArtworkSide;
}

// Closes an archive that was only read.
struct ReadArchive
{
    zip_t* archive;
    ~ReadArchive() { zip_discard(archive); }
};

// ---- Writing

// Each thumbnail pixel is the average of the block of scene pixels under it. The scene
// (up to 4096 x 2160 and more) is read once and nothing of its size is allocated, which
// keeps a general resampler's copies of it out of the time the window stands still.
ofPixels averageDown(const ofPixels& scene, std::size_t width, std::size_t height)
{
    const std::size_t sceneWidth = scene.getWidth();
    const std::size_t sceneHeight = scene.getHeight();
    const std::size_t channels = scene.getNumChannels();
    ofPixels thumbnail;
    thumbnail.allocate(width, height, channels);
    std::vector<std::size_t> columnStart(width + 1);
    for (std::size_t x = 0; x <= width; ++x)
        columnStart[x] = x * sceneWidth / width;
    std::vector<std::uint64_t> sums(width * channels);
    unsigned char* target = thumbnail.getData();
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t rowStart = y * sceneHeight / height;
        const std::size_t rowEnd = (y + 1) * sceneHeight / height;
        std::fill(sums.begin(), sums.end(), 0);
        for (std::size_t sceneY = rowStart; sceneY < rowEnd; ++sceneY) {
            const unsigned char* row = scene.getData() + sceneY * sceneWidth * channels;
            std::uint64_t* sum = sums.data();
            for (std::size_t x = 0; x < width; ++x, sum += channels) {
                for (std::size_t i = columnStart[x] * channels; i < columnStart[x + 1] * channels; i += channels) {
                    for (std::size_t c = 0; c < channels; ++c)
                        sum[c] += row[i + c];
                }
            }
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint64_t count = (rowEnd - rowStart) * (columnStart[x + 1] - columnStart[x]);
            for (std::size_t c = 0; c < channels; ++c)
                *target++ = static_cast<unsigned char>((sums[x * channels + c] + count / 2) / count);
        }
    }
    return thumbnail;
}

// The scene at the thumbnail's size: averaged down, or, for a scene smaller than the
// thumbnail, resampled up.
ofPixels thumbnailOf(const ofPixels& scene, ArtworkThumbnailSize size)
{
    const auto width = std::size_t(size.width);
    const auto height = std::size_t(size.height);
    if (scene.getWidth() >= width && scene.getHeight() >= height)
        return averageDown(scene, width, height);
    ofImage image;
    image.setUseTexture(false);
    image.setFromPixels(scene);
    image.resize(size.width, size.height);
    return image.getPixels();
}

struct EncodedArtwork
{
    std::string xml;
    ofBuffer canvasPng;
    ofBuffer thumbnailPng;
};

bool encodeArtwork(const ofPixels& scene, const ofPixels& canvas, const ArtworkInfo& info, EncodedArtwork& out)
{
    if (!scene.isAllocated() || !canvas.isAllocated())
        return false;
    ArtworkInfo written = info;
    written.canvasFile = kCanvasEntry;
    written.sceneThumbFile = kThumbnailEntry;
    written.width = int(scene.getWidth());
    written.height = int(scene.getHeight());
    out.xml = writeArtworkXml(written);

    if (!ofSaveImage(canvas, out.canvasPng, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST))
        return false;

    const ArtworkThumbnailSize size = artworkThumbnailSize(written.width, written.height);
    return ofSaveImage(thumbnailOf(scene, size), out.thumbnailPng, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST);
}

// Adds or replaces an entry. libzip reads the data only when the archive is closed, so it
// must stay alive until then.
bool addEntry(zip_t* archive, const char* name, const char* data, std::size_t size)
{
    if (size == 0)
        return false;
    zip_source_t* source = zip_source_buffer(archive, data, size, 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFAULT, 1) == 0;
}

// Adds the three entries and closes the archive. libzip writes the whole archive to a
// temporary file and renames it over the old one, so a failure at any point leaves the
// old file as it was.
bool writeArchive(zip_t* archive, const EncodedArtwork& artwork)
{
    const bool added = addEntry(archive, kXmlEntry, artwork.xml.data(), artwork.xml.size()) &&
                       addEntry(archive, kCanvasEntry, artwork.canvasPng.getData(), artwork.canvasPng.size()) &&
                       addEntry(archive, kThumbnailEntry, artwork.thumbnailPng.getData(), artwork.thumbnailPng.size());
    if (added && zip_close(archive) == 0)
        return true;
    zip_discard(archive);
    return false;
}

bool isEmptyFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::file_size(std::filesystem::u8path(path), error) == 0 && !error;
}

// Gives the file at path a second name beside it, path + ".damaged" or the first free
// ".damaged-<n>", as a hard link or, where the file system has none, as a copy.
// Returns the new name; empty when none could be made.
std::string keepBesideUnderFreeName(const std::string& path)
{
    for (int number = 1; number <= 1000; ++number) {
        const std::string name = path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
        if (::link(path.c_str(), name.c_str()) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        std::error_code error;
        if (std::filesystem::copy_file(path, name, std::filesystem::copy_options::none, error))
            return name;
        if (error != std::errc::file_exists)
            return {};
    }
    return {};
}

// libzip writes a save to "<archive>.XXXXXX" (six letters or digits) and renames it over
// the archive when complete. The archive's name for such a name; empty for any other.
std::string artworkOfTemporaryName(const std::string& name)
{
    constexpr std::size_t kRandomPart = 6;
    const std::string extension = ".mrv.";
    if (name.size() <= extension.size() + kRandomPart)
        return {};
    const std::size_t random = name.size() - kRandomPart;
    const bool randomPartIsAlphanumeric = std::all_of(name.begin() + std::ptrdiff_t(random), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!randomPartIsAlphanumeric || name.compare(random - extension.size(), extension.size(), extension) != 0)
        return {};
    return name.substr(0, random - 1);
}

} // namespace

ArtworkThumbnailSize artworkThumbnailSize(int sceneWidth, int sceneHeight)
{
    const double side = kArtworkThumbnailSide;
    if (sceneWidth > sceneHeight)
        return {kArtworkThumbnailSide, std::max(1, int(side * sceneHeight / sceneWidth + 0.5))};
    return {std::max(1, int(side * sceneWidth / sceneHeight + 0.5)), kArtworkThumbnailSide};
}

std::string writeArtworkXml(const ArtworkInfo& info)
{
    std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n";
    text += "<mirovane_artwork" + attribute("version", ofToString(info.version)) + ">\n";
    text += "    <canvas" + attribute("filename", info.canvasFile) + " />\n";
    text += "    <scene" + attribute("thumb", info.sceneThumbFile) + attribute("width", ofToString(info.width)) +
            attribute("height", ofToString(info.height)) + attribute("bg_color", colorText(info.bgColor)) + " />\n";
    text += "    <viewport" + attribute("symmetry_type", symmetryTypeName(info.symmetryType)) +
            attribute("ang2", ofToString(info.ang2)) + attribute("ang3", ofToString(info.ang3)) +
            attribute("glow_intensity", ofToString(info.glowIntensity)) +
            attribute("scalee_counter", ofToString(info.scaleeCounter)) +
            attribute("scalee_top_line", ofToString(info.scaleeTopLine)) +
            attribute("scalee_wave_range", ofToString(info.scaleeWaveRange)) +
            attribute("scalee", ofToString(info.scalee)) + attribute("min_scalee", ofToString(info.minScalee)) +
            attribute("max_scalee", ofToString(info.maxScalee)) +
            attribute("is_paused", info.isPaused ? "true" : "false") + " />\n";
    text += "</mirovane_artwork>\n";
    return text;
}

ArtworkInfo readArtworkXml(const std::string& text)
{
    ArtworkInfo info;
    ofXml xml;
    if (!xml.load(ofBuffer(text)))
        return info;

    if (xml.getName() == "mirovane_artwork") {
        const auto attributes = xml.getAttributes();
        const auto version = attributes.find("version");
        if (version != attributes.end())
            info.version = readVersion(version->second);
    }
    if (xml.setTo("mirovane_artwork//canvas"))
        info.canvasFile = xml.getAttribute("filename");
    if (xml.setTo("mirovane_artwork//scene")) {
        info.sceneFile = xml.getAttribute("filename");
        info.sceneThumbFile = xml.getAttribute("thumb");
        info.height = ofToInt(xml.getAttribute("height"));
        info.width = ofToInt(xml.getAttribute("width"));
        info.bgColor = ofFromString<ofColor>(xml.getAttribute("bg_color"));
    }
    if (xml.setTo("mirovane_artwork//viewport")) {
        info.symmetryType = symmetryTypeFromName(xml.getAttribute("symmetry_type"));
        info.ang2 = ofToDouble(xml.getAttribute("ang2"));
        info.ang3 = ofToDouble(xml.getAttribute("ang3"));
        info.glowIntensity = ofToDouble(xml.getAttribute("glow_intensity"));
        info.scaleeCounter = ofToDouble(xml.getAttribute("scalee_counter"));
        info.scaleeTopLine = ofToDouble(xml.getAttribute("scalee_top_line"));
        info.scaleeWaveRange = ofToDouble(xml.getAttribute("scalee_wave_range"));
        info.scalee = ofToDouble(xml.getAttribute("scalee"));
        info.minScalee = ofToDouble(xml.getAttribute("min_scalee"));
        info.maxScalee = ofToDouble(xml.getAttribute("max_scalee"));
        info.isPaused = ofToBool(xml.getAttribute("is_paused"));
    }
    return info;
}

bool saveArtworkFile(const ofPixels& scene, const ofPixels& canvas, const ArtworkInfo& info,
                     const std::string& path)
{
    if (!ofFile::isReplaceable(path, false)) {
        ofLogError() << "Not saving the artwork over what is not a file: " << path;
        return false;
    }
    try {
        EncodedArtwork artwork;
        if (!encodeArtwork(scene, canvas, info, artwork))
            return false;
        // The consistency check also refuses an archive whose entries lie beyond its
        // end, which libzip could open but never copy into a new one.
        int error = ZIP_ER_OK;
        if (zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_CHECKCONS, &error))
            return writeArchive(archive, artwork);
        if (error != ZIP_ER_NOZIP && error != ZIP_ER_INCONS)
            return false;

        // The file is there but is no readable archive: write a fresh one and keep the
        // old file beside it, so nothing the user had is destroyed. An empty file (the
        // one a new artwork makes for its name) holds nothing to keep.
        const std::string kept = isEmptyFile(path) ? std::string() : keepBesideUnderFreeName(path);
        if (kept.empty() && !isEmptyFile(path))
            return false;
        zip_t* fresh = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (fresh && writeArchive(fresh, artwork))
            return true;
        if (!kept.empty())
            std::remove(kept.c_str());  // the old file is still at path
    } catch (const std::exception&) {
        // std::bad_alloc: the images did not fit in memory.
    }
    return false;
}

bool saveArtworkFile(ofFbo& scene, ofFbo& canvas, const ArtworkInfo& info, const std::string& path)
{
    try {
        ofPixels scenePixels;
        ofPixels canvasPixels;
        scene.readToPixels(scenePixels);
        canvas.readToPixels(canvasPixels);
        return saveArtworkFile(scenePixels, canvasPixels, info, path);
    } catch (const std::exception&) {
        return false;
    }
}

std::string reserveArtworkFile(const std::string& folder, const std::string& name)
{
    for (int number = 1; number <= 100000; ++number) {
        const std::string path =
            folder + "/" + name + (number == 1 ? "" : "_" + std::to_string(number)) + ".mrv";
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

int removeLeftoversOfCutSaves(const std::string& folder)
{
    // A save still being written has been touched within the last few seconds.
    constexpr auto kUntouchedFor = std::chrono::minutes(1);
    namespace fs = std::filesystem;
    std::error_code listError;
    int removed = 0;
    for (fs::directory_iterator entry(fs::u8path(folder), listError), end; !listError && entry != end;
         entry.increment(listError)) {
        const fs::path path = entry->path();
        const std::string artworkName = artworkOfTemporaryName(path.filename().u8string());
        if (artworkName.empty())
            continue;
        std::error_code error;
        const fs::path artwork = path.parent_path() / fs::u8path(artworkName);
        if (!fs::is_regular_file(fs::symlink_status(path, error)) ||
            !fs::is_regular_file(fs::symlink_status(artwork, error)))
            continue;
        const auto modified = fs::last_write_time(path, error);
        if (error || fs::file_time_type::clock::now() - modified < kUntouchedFor)
            continue;
        if (fs::remove(path, error))
            ++removed;
    }
    return removed;
}

LoadedArtwork loadArtworkFile(const std::string& path, int flags)
{
    LoadedArtwork result;
    try {
        int error = ZIP_ER_OK;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!archive)
            return result;
        const ReadArchive closer{archive};

        ofBuffer xml;
        if (!readZipEntry(archive, kXmlEntry, xml, kMaxXmlBytes))
            return result;
        result.info = readArtworkXml(xml.getText());
        if (!isSoundArtworkSize(result.info.width, result.info.height))
            return result;
        result.ok = true;

        if (flags & ARTWORK_THUMBNAIL) {
            result.thumbnail = decodePngFromMemory(archive, result.info.sceneThumbFile, kArtworkThumbnailSide);
            result.ok = result.thumbnail != nullptr;
            if (!result.ok)
                return result;
        }
        if (flags & ARTWORK_CANVAS) {
            result.canvas = decodePngFromMemory(archive, result.info.canvasFile, kMaxArtworkSide);
            result.ok = result.canvas != nullptr;
        }
    } catch (const std::exception&) {
        // std::bad_alloc: an image too large for the memory left.
        result.ok = false;
    }
    return result;
}
