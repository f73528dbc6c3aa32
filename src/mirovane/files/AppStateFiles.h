#pragma once

// The painting state kept between runs in the "prefs" folder: "preferences.txt" (glow,
// palette, colours, control choices, angles, scale wave and the brush table) and
// "stats.txt" (the usage record behind the rating request).
//
// Both files are plain text written through a temporary file that replaces the old one
// only when it is complete, so a crash or a full disk never leaves half a file; a path
// that holds anything but a regular file (a link, a device) is never written. Reading
// never trusts the file: every group of values is checked and a bad group keeps the
// caller's value. Problems are reported on the standard output, never thrown.

#include "BrushPresets.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// Three whole numbers 0 to 255: hue, saturation, brightness or red, green, blue.
using ColorTriple = std::array<int, 3>;

constexpr int kPaletteColorCount = 5;

// Everything "preferences.txt" holds, in the file's order.
struct AppState
{
    float glowIntensity = 1.0f;
    std::array<ColorTriple, kPaletteColorCount> paletteHsb{};
    int colorOption = 0;                     // selected option of the colour menu
    ColorTriple background{0, 0, 0};         // current background colour
    ColorTriple customBackground{26, 52, 126};  // colour of the main menu's custom option
    int brushOption = 0;                     // selected option of the brush menu
    int symmetryOption = 0;                  // selected option of the symmetry menu
    int pauseIndex = 0;                      // index of the pause toggle
    int colorModeIndex = 0;                  // index of the colour-mode toggle
    double ang2 = 0.0;
    double ang3 = 0.0;
    double scaleeCounter = 0.0;              // phase of the scale wave
    double scaleeTopLine = 1.0;
    // The file keeps the first ten values of each preset; maxOpacity is not kept.
    std::array<BrushPreset, kBrushPresetRows> brushPresets{};
};

// The groups of values that are read and checked together, in the file's order.
enum class AppStateGroup
{
    Glow,
    Palette,
    ColorOption,
    Background,
    CustomBackground,
    BrushOption,
    SymmetryOption,
    PauseIndex,
    ColorModeIndex,
    Angles,
    ScaleWave,
    BrushRow0,  // BrushRow0 + i is row i
    Count = BrushRow0 + kBrushPresetRows
};

// What a stored value may be. The menu sizes are those of the interface; the caller may
// pass the option counts of its live menus instead.
struct AppStateLimits
{
    float glowIntensityMax = 2.0f;
    int colorOptions = 8;
    int brushOptions = 6;
    int symmetryOptions = 4;
    int toggleStates = 2;
};

struct AppStateLoadResult
{
    bool opened = false;        // the file existed and could be read
    int errors = 0;             // values that were missing or not acceptable
    std::string version;        // first word of the last non-empty line
    std::bitset<std::size_t(AppStateGroup::Count)> loaded;  // groups taken from the file

    bool has(AppStateGroup group) const { return loaded.test(std::size_t(group)); }
};

// The version that the last line of "preferences.txt" carries: the application's.
std::string appStateVersion();

// The file's text: 23 lines, each ended by a line feed, the version last.
std::string formatAppState(const AppState& state);

// Reads the text line by line into state. Every group is checked against the limits (a
// brush row with isUsableBrushPreset, together with the maxOpacity it keeps); a group
// that is missing or wrong keeps its value in state and counts as many errors as it
// holds values (one for the palette, for a colour line and for each single number; two
// for the angles and for the scale wave; ten for a brush row). A text that ends with the
// version line but has more or fewer lines than the format takes no group at all.
AppStateLoadResult parseAppState(const std::string& text, AppState& state,
                                 const AppStateLimits& limits = AppStateLimits());

// Writes the file (replacing it only once the new one is complete) and logs the
// version. On failure prints "error saving app state" and returns false.
bool saveAppStateFile(const std::string& path, const AppState& state);

// Reads the file into state. A missing file reads nothing and counts no error; a read
// failure prints "error loading preferences".
AppStateLoadResult loadAppStateFile(const std::string& path, AppState& state,
                                    const AppStateLimits& limits = AppStateLimits());

// Prints "App state loading finished with <errors> errors.".
void printAppStateLoadSummary(int errors);

// True when the first word of the file's last non-empty line is not the current version,
// also when the file is missing or empty. The help screen is shown then.
bool appStateVersionChanged(const std::string& path);

// The usage record of "stats.txt": exports counted since the start date.
struct UsageRecord
{
    int saveCounter = 0;
    std::int64_t startTime = 0;  // seconds since 1970

    // One more export; the count stops at the largest int.
    void countSave();
    // Counter 0 and start date now.
    void restart(std::int64_t now);
};

// Reads "stats.txt". Without a readable file, or with a damaged one, the record starts
// now with 0 exports and the file is written again. Prints "Loaded start date is" with
// the start date.
UsageRecord loadUsageRecord(const std::string& path, std::int64_t now);

// Writes the start date as local time (day, month 0 to 11, years since 1900, hour,
// minute, second) and the counter. On failure prints "error saving stats ".
bool saveUsageRecord(const std::string& path, const UsageRecord& record);

// True after more than 9 exports and more than three days since the start date.
bool isRatingRequestDue(const UsageRecord& record, std::int64_t now);

// Prints "showing rating request"; nothing is shown in the window.
void announceRatingRequest();
