#pragma once

// Artwork files: one ZIP archive (".mrv") per artwork, holding
//   "artwork.xml"      the artwork's settings as six lines of text,
//   "canvas.png"       the paint buffer,
//   "scene_thumb.png"  the scene, 512 pixels on its longer side, for the gallery.
// Entries of other names in an existing archive survive a save.
//
// The gallery reads every file of the folder at each start, so reading never trusts a
// file: entry sizes, image signatures and image sizes are checked before anything is
// decoded, and a file that fails any check is simply not an artwork. Saving replaces the
// file only once the new archive is complete. No exception leaves these functions.

#include "SymmetryType.h"
#include "ofColor.h"
#include "ofPixels.h"

#include <memory>
#include <string>

class ofFbo;

// The values of "artwork.xml".
struct ArtworkInfo
{
    std::string canvasFile;      // entry of the paint buffer image
    std::string sceneFile;       // entry of a scene image; read, never written
    std::string sceneThumbFile;  // entry of the thumbnail
    int width = 0;               // the artwork (scene) size in pixels
    int height = 0;
    int symmetryType = kDefaultSymmetryType;
    double ang2 = 0.0;
    double ang3 = 0.0;
    double glowIntensity = 0.0;
    double scaleeCounter = 0.0;
    double scaleeTopLine = 0.0;
    double scaleeWaveRange = 0.0;
    double scalee = 0.0;
    double minScalee = 0.0;
    double maxScalee = 0.0;
    bool isPaused = false;
    ofColor bgColor;             // opaque white until read
    int version = -1;            // format version; -1 when the file has none
};

// What reading an artwork file gives.
struct LoadedArtwork
{
    std::shared_ptr<ofPixels> canvas;     // only when asked for and decoded
    std::shared_ptr<ofPixels> thumbnail;  // the same
    ArtworkInfo info;
    bool ok = false;
};

// What loadArtworkFile decodes besides the settings, combined with |.
enum ArtworkLoadFlags
{
    ARTWORK_CANVAS = 1,     // the paint buffer (opening an artwork)
    ARTWORK_THUMBNAIL = 4   // the thumbnail (the gallery)
};

constexpr int kArtworkThumbnailSide = 512;
// The largest artwork side that is read: twice the longest side of the largest size
// preset (4096), which also leaves room for canvases the size of an 8K screen, and a
// texture size that the OpenGL drivers we run on offer.
constexpr int kMaxArtworkSide = 8192;

struct ArtworkThumbnailSize
{
    int width;
    int height;
};

// The thumbnail of a scene: 512 on the longer side (the width when both are equal), the
// other side in proportion, rounded, and never below 1.
ArtworkThumbnailSize artworkThumbnailSize(int sceneWidth, int sceneHeight);

// The six lines of "artwork.xml", each ended by a line feed.
std::string writeArtworkXml(const ArtworkInfo& info);

// The settings of the text. Text that is not well-formed XML gives the defaults.
ArtworkInfo readArtworkXml(const std::string& text);

// Writes the artwork to path: the settings (with the entry names and the scene's size
// filled in), the canvas pixels and a thumbnail of the scene pixels. Returns false when
// the file could not be written; the file on disk is then as it was. An existing file
// that is not a readable archive is kept beside the new one under a free name
// (path + ".damaged", ".damaged-2", ...). Anything at path but a regular file (a link, a
// folder, a device) is left alone and the save fails.
bool saveArtworkFile(const ofPixels& scene, const ofPixels& canvas, const ArtworkInfo& info,
                     const std::string& path);
// The same with the pixels read from the scene and canvas frame buffers.
bool saveArtworkFile(ofFbo& scene, ofFbo& canvas, const ArtworkInfo& info, const std::string& path);

// Makes the empty file of a new artwork in folder, named name + ".mrv" or, when that is
// taken, name + "_<n>.mrv" with the lowest free n from 2 on. The file is created only
// where no file is, so a second program making an artwork in the same second gets a name
// of its own and no artwork is ever written into another's file. Returns the path;
// empty when no file can be made there.
std::string reserveArtworkFile(const std::string& folder, const std::string& name);

// Removes what saves that were cut short (a crash, a kill) left in the folder: libzip's
// temporary files, named like an artwork of the folder + "." + six letters or digits,
// untouched for a minute, so that a save still running in another window of the program
// keeps its file. Returns the number removed.
int removeLeftoversOfCutSaves(const std::string& folder);

// Reads the settings and, as the flags ask, the canvas and the thumbnail. ok is false
// when the file is not an archive, has no readable "artwork.xml", gives a size outside
// 1 to kMaxArtworkSide, or an asked-for image is missing or not a PNG of a sound size.
// Without the thumbnail the canvas is not decoded.
LoadedArtwork loadArtworkFile(const std::string& path, int flags);
