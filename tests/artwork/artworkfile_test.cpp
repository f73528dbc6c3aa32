/*
 * Exercises the artwork file format end to end: writing and reading the settings XML, sizing and
 * scaling thumbnails, saving and loading the archive that holds settings, canvas and scene
 * thumbnail, and how saving behaves around damaged, foreign or concurrently written files. Small
 * helpers build paths under the test home's Gallery folder, write raw bytes, and produce a
 * standard saved sample, so each test can compare loaded results against the exact pixels it
 * saved. Damaged inputs are built by copying entries out of a real saved archive and rewriting
 * chosen bytes or attributes. Every load is judged by the ok flag and by which of canvas and
 * thumbnail are present for the flags requested.
 */
#include "ArtworkFile.h"
#include "artworkfixtures.h"
#include "testenv.h"

#include "ofImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

using artworkfixtures::entryNames;
using artworkfixtures::readEntry;
using artworkfixtures::testPixels;
using artworkfixtures::writeZip;

namespace {

// Creates the Gallery folder on every call, so each test may write its file without setting the
// folder up first.
std::string galleryPath(const std::string& name)
{
    const QString folder = testenv::homePath() + "/Gallery";
    QDir().mkpath(folder);
    return folder.toStdString() + "/" + name;
}

std::string readBytes(const std::string& path)
{
    return testenv::readFile(QString::fromStdString(path)).toStdString();
}

// On failure ASSERT_TRUE ends only this helper, not the calling test, so the caller carries on
// with whatever was written.
void writeBytes(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(path), QByteArray::fromStdString(bytes)));
}

// The settings a new artwork is saved with.
ArtworkInfo newArtworkInfo()
{
    ArtworkInfo info;
    info.symmetryType = KALEIDO_HEXAGON;
    info.glowIntensity = 1.0;
    info.scaleeTopLine = 1.0;
    info.scaleeWaveRange = 0.25;
    info.scalee = 1.0;
    info.minScalee = 0.47;
    info.maxScalee = 1.5;
    // Black here, while readArtworkXml falls back to white when bg_color is missing or unreadable,
    // so a test can tell a read value from a default.
    info.bgColor = ofColor(0, 0, 0);
    info.version = 0;
    return info;
}

// Each attribute string is pasted straight after its element name, so a non-empty one must begin
// with a space; the text has no XML declaration and the canvas entry is fixed.
std::string xmlWithAttributes(const std::string& root, const std::string& scene, const std::string& viewport)
{
    return "<mirovane_artwork" + root + ">\n    <canvas filename=\"canvas.png\" />\n    <scene" + scene +
           " />\n    <viewport" + viewport + " />\n</mirovane_artwork>\n";
}

// The PNG with other sides in its header (and the header's checksum made to match).
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    // Writes the value most significant byte first, as PNG stores its integers.
    const auto putBigEndian = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + std::size_t(i)] = char(value >> (24 - 8 * i));
    };
    // In a PNG the 8-byte signature is followed by the IHDR length (offset 8) and type (offset
    // 12), so width sits at 16 and height at 20.
    putBigEndian(16, width);
    putBigEndian(20, height);
    // The IHDR CRC covers the 4-byte type and 13 data bytes, 17 bytes from offset 12, and is
    // stored at 29, right after the data; without it a decoder would reject the chunk before
    // reaching the size check under test.
    putBigEndian(29, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

// A saved artwork with a 300 x 300 canvas and a 640 x 360 scene.
struct SavedArtwork
{
    std::string path;
    ofPixels canvas;
    ofPixels scene;
};

// The default argument means callers get the black-background settings unless they pass their own.
SavedArtwork saveSample(const std::string& name, const ArtworkInfo& info = newArtworkInfo())
{
    // saveArtworkFile takes the scene first and the canvas second; the two fixtures use different
    // seeds so a mix-up shows in a pixel comparison.
    SavedArtwork saved{galleryPath(name), testPixels(300, 300, 3, 1), testPixels(640, 360, 3, 2)};
    EXPECT_TRUE(saveArtworkFile(saved.scene, saved.canvas, info, saved.path));
    return saved;
}

} // namespace

// Pins the exact text of a new artwork, including fields left at ArtworkInfo's defaults (ang2,
// ang3, scalee_counter, is_paused), so any change to order, spacing or number formatting fails
// here.
TEST(ArtworkXml, ANewArtworkWritesTheseSixLines)
{
    ArtworkInfo info = newArtworkInfo();
    info.canvasFile = "canvas.png";
    info.sceneThumbFile = "scene_thumb.png";
    info.width = 1920;
    info.height = 1080;
    // Numbers come out in shortest form ("1", not "1.0"), the colour as four comma-separated
    // components with alpha, and the symmetry as its name.
    EXPECT_EQ(writeArtworkXml(info),
              "<?xml version='1.0' encoding='UTF-8'?>\n"
              "<mirovane_artwork version=\"0\">\n"
              "    <canvas filename=\"canvas.png\" />\n"
              "    <scene thumb=\"scene_thumb.png\" width=\"1920\" height=\"1080\" bg_color=\"0, 0, 0, 255\" />\n"
              "    <viewport symmetry_type=\"KALEIDO_HEXAGON\" ang2=\"0\" ang3=\"0\" glow_intensity=\"1\" "
              "scalee_counter=\"0\" scalee_top_line=\"1\" scalee_wave_range=\"0.25\" scalee=\"1\" "
              "min_scalee=\"0.47\" max_scalee=\"1.5\" is_paused=\"false\" />\n"
              "</mirovane_artwork>\n");
}

// Round-trips values chosen to stress the text form: a negative angle beyond a full turn, a tiny
// exponent value, a long fraction, and a colour with alpha below 255.
TEST(ArtworkXml, ValuesSurviveTheTextInTheirWrittenForm)
{
    ArtworkInfo info = newArtworkInfo();
    info.canvasFile = "c.png";
    info.sceneThumbFile = "t.png";
    info.width = 4096;
    info.height = 2160;
    info.symmetryType = SQUARE;
    info.ang2 = -361.5;
    info.ang3 = 1e-7;
    info.scaleeCounter = 3.14159265358979;
    info.isPaused = true;
    info.bgColor = ofColor(26, 52, 126, 200);
    info.version = 7;

    const ArtworkInfo read = readArtworkXml(writeArtworkXml(info));
    EXPECT_EQ(read.canvasFile, "c.png");
    EXPECT_EQ(read.sceneThumbFile, "t.png");
    EXPECT_EQ(read.width, 4096);
    EXPECT_EQ(read.height, 2160);
    EXPECT_EQ(read.symmetryType, SQUARE);
    EXPECT_EQ(read.ang2, -361.5);
    EXPECT_EQ(read.ang3, 1e-7);
    EXPECT_EQ(read.scaleeCounter, 3.14159);  // six digits, still the phase pi within 0.01
    EXPECT_EQ(read.glowIntensity, 1.0);
    EXPECT_EQ(read.minScalee, 0.47);
    EXPECT_TRUE(read.isPaused);
    EXPECT_EQ(read.bgColor, ofColor(26, 52, 126, 200));
    EXPECT_EQ(read.version, 7);
}

// Each table row pairs an attribute text with the value the reader must produce, and the row's
// text is streamed into the failure message to name the failing case.
TEST(ArtworkXml, ReadingRulesForVersionSymmetryColourAndFlags)
{
    const struct
    {
        const char* attribute;
        int version;
    } versions[] = {{" version=\"7\"", 7}, {" version=\" 7\"", 7}, {" version=\"-3\"", -3},
                    {" version=\"7a\"", -1}, {" version=\"abc\"", -1}, {" version=\"\"", -1},
                    {"", -1}, {" version=\"99999999999\"", -1}};
    for (const auto& c : versions)
        EXPECT_EQ(readArtworkXml(xmlWithAttributes(c.attribute, "", "")).version, c.version) << c.attribute;

    const struct
    {
        const char* name;
        int type;
    } symmetries[] = {{"CIRCLE", CIRCLE}, {"KALEIDO_HEXAGON", KALEIDO_HEXAGON}, {"KALEIDO_SQUARE", KALEIDO_SQUARE},
                      {"HEXAGON", HEXAGON}, {"SQUARE", SQUARE}, {"circle", KALEIDO_HEXAGON},
                      {"", KALEIDO_HEXAGON}, {"TRIANGLE", KALEIDO_HEXAGON}};
    // Names are matched case-sensitively: "circle" and unknown names such as "TRIANGLE" fall back
    // to KALEIDO_HEXAGON, as does a missing attribute.
    for (const auto& c : symmetries) {
        const std::string viewport = std::string(" symmetry_type=\"") + c.name + "\"";
        EXPECT_EQ(readArtworkXml(xmlWithAttributes("", "", viewport)).symmetryType, c.type) << c.name;
    }
    // Relies on CIRCLE through SQUARE being consecutive, so every valid type maps to a name and
    // back; out-of-range values such as 5 or -1 give an empty name.
    for (int type = CIRCLE; type <= SQUARE; ++type)
        EXPECT_EQ(symmetryTypeFromName(symmetryTypeName(type)), type);
    EXPECT_EQ(symmetryTypeName(5), "");
    EXPECT_EQ(symmetryTypeName(-1), "");
    EXPECT_EQ(readArtworkXml(xmlWithAttributes("", "", "")).symmetryType, KALEIDO_HEXAGON);

    const struct
    {
        const char* text;
        ofColor color;
    } colors[] = {{"1, 2, 3, 4", ofColor(1, 2, 3, 4)}, {"1,2,3,4", ofColor(1, 2, 3, 4)},
                  {"256, 513, 3, 4", ofColor(0, 1, 3, 4)}, {"10, 20, 30", ofColor(10, 20, 30, 255)},
                  {"", ofColor(255, 255, 255, 255)}, {"red", ofColor(255, 255, 255, 255)}};
    for (const auto& c : colors) {
        const std::string scene = std::string(" bg_color=\"") + c.text + "\"";
        EXPECT_EQ(readArtworkXml(xmlWithAttributes("", scene, "")).bgColor, c.color) << c.text;
    }

    const struct
    {
        const char* text;
        bool paused;
    } flags[] = {{"true", true}, {"TRUE", true}, {"False", false}, {"1", true}, {"-3", true},
                 {"0", false}, {"yes", false}, {"", false}};
    for (const auto& c : flags) {
        const std::string viewport = std::string(" is_paused=\"") + c.text + "\"";
        EXPECT_EQ(readArtworkXml(xmlWithAttributes("", "", viewport)).isPaused, c.paused) << c.text;
    }
}

// Malformed text, invalid bytes, an unclosed root and any DOCTYPE with an entity declaration are
// all refused outright, leaving every field at its default rather than at a partly read value.
TEST(ArtworkXml, TextThatIsNotXmlGivesTheDefaults)
{
    for (const std::string text : {"", "not xml", "<mirovane_artwork version=\"3\">", "\xff\xfe<a/>",
                                   "<!DOCTYPE a [<!ENTITY e \"x\">]><mirovane_artwork version=\"3\"/>"}) {
        const ArtworkInfo info = readArtworkXml(text);
        EXPECT_EQ(info.version, -1) << text;
        EXPECT_EQ(info.canvasFile, "");
        EXPECT_EQ(info.width, 0);
        EXPECT_EQ(info.symmetryType, KALEIDO_HEXAGON);
        EXPECT_EQ(info.bgColor, ofColor(255, 255, 255, 255));
    }
}

// The longer side becomes 512 and the shorter one scales by the same factor, rounded to nearest
// but never below 1: 1000 x 3 gives 3 x 512 / 1000 = 1.536, so 2; 8192 x 1 gives 0.0625, raised to
// 1; 100 x 50 grows to 512 x 256.
TEST(ArtworkThumbnail, TheLongerSideIs512AndNoSideRoundsToZero)
{
    const struct
    {
        int width, height, thumbWidth, thumbHeight;
    } cases[] = {{1920, 1080, 512, 288}, {1080, 1920, 288, 512}, {2400, 2400, 512, 512}, {1000, 3, 512, 2},
                 {3, 1000, 2, 512},      {8192, 1, 512, 1},      {1, 8192, 1, 512},      {100, 50, 512, 256}};
    for (const auto& c : cases) {
        const ArtworkThumbnailSize size = artworkThumbnailSize(c.width, c.height);
        EXPECT_EQ(size.width, c.thumbWidth) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.thumbHeight) << c.width << " x " << c.height;
    }
}

// The first save passes the half-red, half-blue picture as the scene, so it is what the thumbnail
// shows; the second passes the small plain scene, so the thumbnail must scale it up.
TEST(ArtworkThumbnail, ShowsTheSceneAveragedDownOrScaledUp)
{
    // Left half red, right half blue, at a size that is not a whole multiple of the
    // thumbnail's, and a small scene that has to grow.
    ofPixels halves;
    halves.allocate(1920, 1080, 3);
    for (std::size_t y = 0; y < 1080; ++y)
        for (std::size_t x = 0; x < 1920; ++x)
            halves.setColor(x, y, x < 960 ? ofColor(255, 0, 0) : ofColor(0, 0, 255));
    ofPixels small;
    small.allocate(100, 50, 3);
    for (std::size_t y = 0; y < 50; ++y)
        for (std::size_t x = 0; x < 100; ++x)
            small.setColor(x, y, ofColor(10, 200, 30));

    const std::string path = galleryPath("thumbnail.mrv");
    ASSERT_TRUE(saveArtworkFile(halves, small, newArtworkInfo(), path));
    const LoadedArtwork wide = loadArtworkFile(path, ARTWORK_THUMBNAIL);
    ASSERT_TRUE(wide.ok);
    ASSERT_EQ(wide.thumbnail->getWidth(), 512u);
    ASSERT_EQ(wide.thumbnail->getHeight(), 288u);
    // Each thumbnail pixel spans 1920 / 512 = 3.75 source columns: column 255 covers 956.25 to 960
    // and column 256 covers 960 to 963.75, so the colour split falls exactly between them and
    // averaging must not blend red into blue.
    for (std::size_t y : {0u, 143u, 287u}) {
        EXPECT_EQ(wide.thumbnail->getColor(0, y), ofColor(255, 0, 0));
        EXPECT_EQ(wide.thumbnail->getColor(255, y), ofColor(255, 0, 0));
        EXPECT_EQ(wide.thumbnail->getColor(256, y), ofColor(0, 0, 255));
        EXPECT_EQ(wide.thumbnail->getColor(511, y), ofColor(0, 0, 255));
    }

    ASSERT_TRUE(saveArtworkFile(small, halves, newArtworkInfo(), path));
    const LoadedArtwork grown = loadArtworkFile(path, ARTWORK_THUMBNAIL);
    ASSERT_TRUE(grown.ok);
    ASSERT_EQ(grown.thumbnail->getWidth(), 512u);
    ASSERT_EQ(grown.thumbnail->getHeight(), 256u);
    // A single-colour 100 x 50 scene grown to 512 x 256 must keep its exact colour at an inner
    // pixel.
    EXPECT_EQ(grown.thumbnail->getColor(300, 100), ofColor(10, 200, 30));
}

TEST(ArtworkFile, SavingAndOpeningGivesTheSamePixelsAndSettings)
{
    ArtworkInfo info = newArtworkInfo();
    info.ang2 = 12.5;
    info.isPaused = true;
    const SavedArtwork saved = saveSample("round trip.mrv", info);

    // The archive holds exactly these three entries in this order; the file name with a space
    // checks that such paths are handled.
    EXPECT_EQ(entryNames(saved.path), (std::vector<std::string>{"artwork.xml", "canvas.png", "scene_thumb.png"}));

    // Asking only for the canvas decodes no thumbnail, and the canvas must match the saved pixels
    // exactly, so its PNG storage is lossless.
    const LoadedArtwork opened = loadArtworkFile(saved.path, ARTWORK_CANVAS);
    ASSERT_TRUE(opened.ok);
    ASSERT_TRUE(opened.canvas);
    EXPECT_FALSE(opened.thumbnail);
    EXPECT_TRUE(*opened.canvas == saved.canvas);
    EXPECT_EQ(opened.info.canvasFile, "canvas.png");
    EXPECT_EQ(opened.info.sceneThumbFile, "scene_thumb.png");
    EXPECT_EQ(opened.info.width, 640);
    EXPECT_EQ(opened.info.height, 360);
    EXPECT_EQ(opened.info.ang2, 12.5);
    EXPECT_TRUE(opened.info.isPaused);
    EXPECT_EQ(opened.info.bgColor, ofColor(0, 0, 0));
    EXPECT_EQ(opened.info.version, 0);

    const LoadedArtwork tile = loadArtworkFile(saved.path, ARTWORK_THUMBNAIL);
    ASSERT_TRUE(tile.ok);
    EXPECT_FALSE(tile.canvas);
    ASSERT_TRUE(tile.thumbnail);
    EXPECT_EQ(tile.thumbnail->getWidth(), 512u);
    // 640 x 360 scaled so its longer side is 512 gives 512 x 288.
    EXPECT_EQ(tile.thumbnail->getHeight(), 288u);

    const LoadedArtwork both = loadArtworkFile(saved.path, ARTWORK_CANVAS | ARTWORK_THUMBNAIL);
    EXPECT_TRUE(both.ok && both.canvas && both.thumbnail);
    // With no image flags, only the settings are read, and that alone counts as success.
    EXPECT_TRUE(loadArtworkFile(saved.path, 0).ok);
}

TEST(ArtworkFile, ASecondSaveReplacesTheThreeEntriesAndKeepsOthers)
{
    const SavedArtwork first = saveSample("twice.mrv");
    // Appends a foreign entry to the existing archive without truncating it, to check that a later
    // save keeps entries it does not own.
    writeZip(first.path, {{"notes/foreign.txt", "kept"}}, /*truncate=*/false);

    ArtworkInfo info = newArtworkInfo();
    info.symmetryType = CIRCLE;
    const ofPixels canvas = testPixels(200, 200, 3, 9);
    const ofPixels scene = testPixels(100, 300, 3, 8);
    ASSERT_TRUE(saveArtworkFile(scene, canvas, info, first.path));

    // The three artwork entries come first and the foreign one follows, and the foreign entry's
    // content is unchanged.
    EXPECT_EQ(entryNames(first.path),
              (std::vector<std::string>{"artwork.xml", "canvas.png", "scene_thumb.png", "notes/foreign.txt"}));
    EXPECT_EQ(readEntry(first.path, "notes/foreign.txt"), "kept");
    const LoadedArtwork opened = loadArtworkFile(first.path, ARTWORK_CANVAS | ARTWORK_THUMBNAIL);
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(opened.info.symmetryType, CIRCLE);
    EXPECT_EQ(opened.info.width, 100);
    EXPECT_TRUE(*opened.canvas == canvas);
    // A 100 x 300 scene scales its longer side to 512, and 100 x 512 / 300 = 170.67 rounds to 171.
    EXPECT_EQ(opened.thumbnail->getWidth(), 171u);
    EXPECT_EQ(opened.thumbnail->getHeight(), 512u);
}

// Each archive is rebuilt from the real entries of a saved sample with one entry left out, so only
// the missing entry can explain a failure.
TEST(ArtworkFile, MissingEntriesFailOnlyWhatNeedsThem)
{
    const SavedArtwork saved = saveSample("source.mrv");
    const std::string xml = readEntry(saved.path, "artwork.xml");
    const std::string canvas = readEntry(saved.path, "canvas.png");
    const std::string thumbnail = readEntry(saved.path, "scene_thumb.png");

    const std::string noXml = galleryPath("no xml.mrv");
    writeZip(noXml, {{"canvas.png", canvas}, {"scene_thumb.png", thumbnail}});
    // The settings are required even when no image is requested.
    EXPECT_FALSE(loadArtworkFile(noXml, 0).ok);

    const std::string noThumbnail = galleryPath("no thumbnail.mrv");
    writeZip(noThumbnail, {{"artwork.xml", xml}, {"canvas.png", canvas}});
    EXPECT_FALSE(loadArtworkFile(noThumbnail, ARTWORK_THUMBNAIL).ok);
    // When both images are requested and the thumbnail is missing, the whole load fails and no
    // canvas is handed back.
    EXPECT_FALSE(loadArtworkFile(noThumbnail, ARTWORK_THUMBNAIL | ARTWORK_CANVAS).canvas);
    EXPECT_TRUE(loadArtworkFile(noThumbnail, ARTWORK_CANVAS).ok);

    const std::string noCanvas = galleryPath("no canvas.mrv");
    writeZip(noCanvas, {{"artwork.xml", xml}, {"scene_thumb.png", thumbnail}});
    EXPECT_TRUE(loadArtworkFile(noCanvas, ARTWORK_THUMBNAIL).ok);
    EXPECT_FALSE(loadArtworkFile(noCanvas, ARTWORK_CANVAS).ok);

    const std::string badXml = galleryPath("bad xml.mrv");
    writeZip(badXml, {{"artwork.xml", "<mirovane_artwork"}, {"canvas.png", canvas}, {"scene_thumb.png", thumbnail}});
    const LoadedArtwork bad = loadArtworkFile(badXml, ARTWORK_CANVAS);
    EXPECT_FALSE(bad.ok);
    // A settings entry that fails to parse makes the load fail and leaves the info at its defaults
    // rather than partly filled.
    EXPECT_EQ(bad.info.canvasFile, "");
}

// Every case builds a file at the same path from real entries with one part damaged, and each must
// come back with ok false under both the canvas and the thumbnail flags, without the process
// ending.
TEST(ArtworkFile, HostileFilesAreRefusedWithoutACrash)
{
    const SavedArtwork saved = saveSample("source.mrv");
    const std::string xml = readEntry(saved.path, "artwork.xml");
    const std::string canvas = readEntry(saved.path, "canvas.png");
    const std::string thumbnail = readEntry(saved.path, "scene_thumb.png");
    const std::string archive = readBytes(saved.path);

    const std::string hugePng = withPngSize(thumbnail, 100000, 100000);
    const std::string zeroPng = withPngSize(thumbnail, 0, 288);
    // Keeps the signature and IHDR chunk intact so decoding gets past the header, then fills the
    // rest with a repeated byte.
    std::string brokenPng = thumbnail.substr(0, 40) + std::string(2000, '\x55');
    ofBuffer jpeg;
    // Valid images in formats other than PNG, to check that an entry named .png must really be
    // PNG.
    ASSERT_TRUE(ofSaveImage(testPixels(64, 36, 3, 3), jpeg, OF_IMAGE_FORMAT_JPEG));
    ofBuffer bmp;
    ASSERT_TRUE(ofSaveImage(testPixels(64, 36, 3, 3), bmp, OF_IMAGE_FORMAT_BMP));

    // Substitutes one attribute text in the real settings; find must hit, because the sample's
    // scene is 640 x 360.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = xml;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const auto files = [&](const std::string& xmlText, const std::string& canvasPng, const std::string& thumbPng) {
        return std::vector<std::pair<std::string, std::string>>{
            {"artwork.xml", xmlText}, {"canvas.png", canvasPng}, {"scene_thumb.png", thumbPng}};
    };
    // Nested entities expand multiplicatively: a is 10 characters, b is ten copies of a (100), and
    // c is seven copies of b (700), so the reader must refuse entity declarations rather than
    // expand them.
    const std::string laughs = "<?xml version='1.0'?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\">"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\">]>"
                               "<mirovane_artwork version=\"&c;\"><scene width=\"10\" height=\"10\" "
                               "thumb=\"scene_thumb.png\"/></mirovane_artwork>";

    // 80 << 20 is 80 MiB of zeros, so the archive entry is tiny while its unpacked size is large;
    // loading must stop at a size limit rather than inflate it all.
    const std::string bomb(80 << 20, '\0');  // deflates to 80 KiB

    // The settings entry comes first; its checksum sits at byte 14 of its local header
    // and at byte 16 of its central directory record.
    std::string wrongChecksum = archive;
    // Flipping the same low bit in both headers keeps them in agreement, so only a check of the
    // CRC over the unpacked data can catch it.
    wrongChecksum[14] = char(wrongChecksum[14] ^ 1);
    // "PK\x01\x02" is the ZIP central directory record signature; the first match belongs to the
    // settings entry, the first one written.
    const std::size_t record = wrongChecksum.find(std::string("PK\x01\x02", 4));
    wrongChecksum[record + 16] = char(wrongChecksum[record + 16] ^ 1);

    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;  // empty: raw bytes below
        std::string raw;
    };
    const std::vector<Case> cases = {
        {"zip bomb in the images", files(xml, bomb, bomb), ""},
        {"zip bomb in the settings", files(xml + std::string(1 << 20, ' '), canvas, thumbnail), ""},
        {"image dimensions of 100000", files(xml, hugePng, hugePng), ""},
        {"image dimension of 0", files(xml, zeroPng, zeroPng), ""},
        {"image data broken after the header", files(xml, brokenPng, brokenPng), ""},
        {"a JPEG image", files(xml, std::string(jpeg.getData(), jpeg.size()), std::string(jpeg.getData(), jpeg.size())), ""},
        {"a BMP image", files(xml, std::string(bmp.getData(), bmp.size()), std::string(bmp.getData(), bmp.size())), ""},
        {"artwork of 100000 pixels", files(replaced("width=\"640\"", "width=\"100000\""), canvas, thumbnail), ""},
        {"artwork of 0 pixels", files(replaced("height=\"360\"", "height=\"0\""), canvas, thumbnail), ""},
        {"artwork of negative size", files(replaced("width=\"640\"", "width=\"-640\""), canvas, thumbnail), ""},
        {"entities in the settings", files(laughs, canvas, thumbnail), ""},
        {"settings with a wrong checksum", {}, wrongChecksum},
        {"truncated archive", {}, archive.substr(0, archive.size() / 2)},
        {"archive cut before its directory", {}, archive.substr(0, archive.size() - 30)},
        {"not a zip", {}, "This is a text file, not an artwork.\n"},
        {"empty file", {}, ""},
        {"zip signature only", {}, std::string("PK\x05\x06", 4) + std::string(18, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = galleryPath("hostile.mrv");
        // Removed first so that writeZip builds a fresh archive instead of adding to the previous
        // case's file.
        QFile::remove(QString::fromStdString(path));
        if (c.entries.empty())
            writeBytes(path, c.raw);
        else
            writeZip(path, c.entries);
        for (int flags : {ARTWORK_CANVAS, ARTWORK_THUMBNAIL}) {
            const LoadedArtwork loaded = loadArtworkFile(path, flags);
            EXPECT_FALSE(loaded.ok) << "flags " << flags;
        }
    }

    // A folder named like an artwork, and a missing file.
    QDir().mkpath(QString::fromStdString(galleryPath("folder.mrv")));
    // A directory and an absent path must both fail rather than open.
    EXPECT_FALSE(loadArtworkFile(galleryPath("folder.mrv"), ARTWORK_THUMBNAIL).ok);
    EXPECT_FALSE(loadArtworkFile(galleryPath("missing.mrv"), ARTWORK_THUMBNAIL).ok);
}

TEST(ArtworkFile, AFileThatIsNotAReadableArchiveIsKeptBesideTheNewOne)
{
    const SavedArtwork saved = saveSample("source.mrv");
    // Appends a 5000-byte entry so the last directory record belongs to it and rewriting its
    // offset damages only that entry.
    writeZip(saved.path, {{"extra.bin", std::string(5000, 'x')}}, /*truncate=*/false);
    std::string entryBeyondTheEnd = readBytes(saved.path);
    // The last central directory record is the extra entry's; its local header offset
    // (at byte 42 of the record) is made to point past the end of the file.
    const std::size_t record = entryBeyondTheEnd.rfind(std::string("PK\x01\x02", 4));
    // The local header offset is a 4-byte field at byte 42 of a central directory record; the new
    // value lies beyond the file's size, so the archive still parses but that entry cannot be
    // reached.
    entryBeyondTheEnd.replace(record + 42, 4, std::string("\xff\xff\xff\x7f", 4));
    const std::string archive = readBytes(saved.path);

    const std::string damaged[] = {"not an archive", archive.substr(0, archive.size() - 30), entryBeyondTheEnd};
    const std::string path = galleryPath("damaged.mrv");
    const ofPixels canvas = testPixels(100, 100, 3, 4);
    const ofPixels scene = testPixels(120, 90, 3, 5);
    // Each earlier kept copy is still there when the next save runs, so the names are numbered:
    // .damaged, then .damaged-2, then .damaged-3.
    const std::string kept[] = {path + ".damaged", path + ".damaged-2", path + ".damaged-3"};
    for (int i = 0; i < 3; ++i) {
        writeBytes(path, damaged[i]);
        ASSERT_TRUE(saveArtworkFile(scene, canvas, newArtworkInfo(), path)) << i;
        // The kept copy holds the damaged bytes unchanged, and the new save at the original path
        // loads with the new canvas.
        EXPECT_EQ(readBytes(kept[i]), damaged[i]) << i;
        const LoadedArtwork loaded = loadArtworkFile(path, ARTWORK_CANVAS);
        ASSERT_TRUE(loaded.ok) << i;
        EXPECT_TRUE(*loaded.canvas == canvas);
    }

    // An empty file (a new artwork's reserved name) holds nothing to keep; it simply
    // becomes the artwork.
    writeBytes(path, "");
    ASSERT_TRUE(saveArtworkFile(scene, canvas, newArtworkInfo(), path));
    EXPECT_TRUE(loadArtworkFile(path, ARTWORK_CANVAS).ok);
    // An empty file is overwritten in place, so no fourth kept copy appears.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".damaged-4")));
}

// A save that fails must change neither the existing file's bytes nor the folder's list of files,
// so no temporary or kept copy may stay behind.
TEST(ArtworkFile, AFailedSaveLeavesTheOldFileByteIdentical)
{
    const SavedArtwork saved = saveSample("kept.mrv");
    const std::string before = readBytes(saved.path);
    const QStringList filesBefore = QDir(testenv::homePath() + "/Gallery").entryList(QDir::Files);

    // Nothing to save, and pixels whose archive cannot be written to the disk: the file
    // may grow no larger than the old one, as on a full disk.
    EXPECT_FALSE(saveArtworkFile(ofPixels(), saved.canvas, newArtworkInfo(), saved.path));
    EXPECT_FALSE(saveArtworkFile(saved.scene, ofPixels(), newArtworkInfo(), saved.path));
    // Without ignoring SIGXFSZ, writing past the file size limit would end the process; ignored,
    // the write fails with an error the save code must report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Caps any file this process writes at the old archive's size, so the new one cannot be
    // written in full.
    const rlimit limit{rlim_t(before.size()), rlim_t(before.size())};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const ofPixels noise = testPixels(800, 800, 3, 0);
    // An 800 x 800 noise canvas compresses poorly, so its archive cannot fit within the limit.
    EXPECT_FALSE(saveArtworkFile(saved.scene, noise, newArtworkInfo(), saved.path));

    EXPECT_EQ(readBytes(saved.path), before);
    EXPECT_EQ(QDir(testenv::homePath() + "/Gallery").entryList(QDir::Files), filesBefore);
}

// A path that is a directory, and a path in a missing folder, both make the save fail.
TEST(ArtworkFile, ASaveToAPlaceThatCannotHoldAFileFails)
{
    const ofPixels pixels = testPixels(10, 10, 3, 6);
    QDir().mkpath(QString::fromStdString(galleryPath("folder.mrv")));
    EXPECT_FALSE(saveArtworkFile(pixels, pixels, newArtworkInfo(), galleryPath("folder.mrv")));
    EXPECT_FALSE(saveArtworkFile(pixels, pixels, newArtworkInfo(), galleryPath("missing/x.mrv")));
}

TEST(ArtworkFile, NewArtworksOfTheSameSecondInSeveralProgramsKeepTheirOwnFiles)
{
    // Real processes that each make a new artwork under the same time stamp and save it
    // at once, as several windows of the program would.
    const std::string folder = testenv::homePath().toStdString() + "/SameSecond";
    QDir().mkpath(QString::fromStdString(folder));
    // Each child reserves a name under the same time stamp and saves at once, so reserving must
    // pick distinct names even when processes race.
    constexpr int kPrograms = 6;
    std::vector<pid_t> children;
    for (int program = 0; program < kPrograms; ++program) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string path = reserveArtworkFile(folder, "20240131-174502");
            ArtworkInfo info = newArtworkInfo();
            // The version field carries the child's number, so each file can be traced back to the
            // process that wrote it.
            info.version = program;
            const ofPixels pixels = testPixels(40, 30, 3, unsigned(program + 1));
            // _exit leaves the child without running the test framework's exit handlers; the exit
            // status tells the parent whether reserving and saving both worked.
            _exit(!path.empty() && saveArtworkFile(pixels, pixels, info, path) ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The first reservation takes the plain name and the others get suffixes _2 through _6, with
    // no hidden or temporary files left over.
    QStringList expected{"20240131-174502.mrv"};
    for (int number = 2; number <= kPrograms; ++number)
        expected << QString("20240131-174502_%1.mrv").arg(number);
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' '),
              expected.join(' '));
    // Each child number must appear in exactly one file, and that file's canvas must match the
    // pixels the child saved.
    std::vector<bool> found(kPrograms, false);
    for (const QString& name : expected) {
        const LoadedArtwork artwork = loadArtworkFile(folder + "/" + name.toStdString(), ARTWORK_CANVAS);
        ASSERT_TRUE(artwork.ok) << name.toStdString();
        const int program = artwork.info.version;
        ASSERT_TRUE(program >= 0 && program < kPrograms && !found[std::size_t(program)]) << program;
        found[std::size_t(program)] = true;
        EXPECT_TRUE(*artwork.canvas == testPixels(40, 30, 3, unsigned(program + 1))) << name.toStdString();
    }
}

// Only a regular file named after an existing artwork plus a dot and six letters or digits, and
// older than a recent write, counts as a leftover to remove.
TEST(ArtworkFile, OnlyLeftoversOfCutSavesBesideTheirArtworkAreRemoved)
{
    const std::string folder = testenv::homePath().toStdString() + "/Leftovers";
    const auto make = [&folder](const std::string& name, bool old) {
        const std::string path = folder + "/" + name;
        writeBytes(path, "bytes");
        if (old) {
            // Back-dates the file, since a recently written file may be another window's save
            // still in progress.
            const auto twoMinutesAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
            std::filesystem::last_write_time(path, twoMinutesAgo);
        }
    };
    make("a.mrv", true);
    make("a.mrv.Ab12Cd", true);   // a cut save of a.mrv: removed
    make("a.mrv.zzzzzz", true);   // another: removed
    make("a.mrv.Xy98Zq", false);  // a save being written right now by another window
    make("b.mrv.Ab12Cd", true);   // no artwork b.mrv beside it
    make("a.mrv.Ab12C", true);    // not the temporary name's shape
    make("a.mrv.Ab-2Cd", true);
    make("a.mrv.Ab12Cd.png", true);
    make("notes.txt.Ab12Cd", true);
    QDir().mkpath(QString::fromStdString(folder + "/a.mrv.Qw12Er"));
    // A symlink with a leftover-shaped name is kept, as is the directory above, so only regular
    // files are removed.
    std::filesystem::create_symlink(folder + "/a.mrv", folder + "/a.mrv.Li12Nk");

    // Only a.mrv.Ab12Cd and a.mrv.zzzzzz qualify, so two are removed.
    EXPECT_EQ(removeLeftoversOfCutSaves(folder), 2);
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                              QDir::Name)
                  .join(' '),
              "a.mrv a.mrv.Ab-2Cd a.mrv.Ab12C a.mrv.Ab12Cd.png a.mrv.Li12Nk a.mrv.Qw12Er a.mrv.Xy98Zq "
              "b.mrv.Ab12Cd notes.txt.Ab12Cd");
    // A missing folder removes nothing and reports 0.
    EXPECT_EQ(removeLeftoversOfCutSaves(folder + "/missing"), 0);
}

// A symlink or a FIFO at the artwork path is refused, so neither the link's target is overwritten
// nor the save blocks opening the FIFO.
TEST(ArtworkFile, NothingButARegularFileIsSavedOver)
{
    const ofPixels pixels = testPixels(10, 10, 3, 7);
    const std::string target = galleryPath("target.bin");
    writeBytes(target, "someone else's file");
    const std::string link = galleryPath("link.mrv");
    std::filesystem::create_symlink(target, link);
    const std::string fifo = galleryPath("fifo.mrv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_FALSE(saveArtworkFile(pixels, pixels, newArtworkInfo(), link));
    EXPECT_FALSE(saveArtworkFile(pixels, pixels, newArtworkInfo(), fifo));
    EXPECT_EQ(readBytes(target), "someone else's file");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Both special files are still in place, so the save did not replace them with a regular file
    // either.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
