// Fuzz target: "preferences.txt" and "stats.txt" of arbitrary bytes. A damaged state file
// must never stop the program from starting, and every value it accepts must lie within
// the limits that the painting code relies on.

#include "AppStateFiles.h"
#include "ofLog.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string inputPath(const char* name)
{
    return "/tmp/mirovane-fuzz-" + std::to_string(getpid()) + "-" + name;
}

void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// Stops the run when an accepted group holds a value the painting code cannot use.
void checkWithinLimits(const AppState& state, const AppStateLoadResult& result)
{
    const AppStateLimits limits;
    bool sound = true;
    if (result.has(AppStateGroup::Glow))
        sound &= state.glowIntensity >= 0.0f && state.glowIntensity <= limits.glowIntensityMax;
    if (result.has(AppStateGroup::BrushOption))
        sound &= state.brushOption >= 0 && state.brushOption < limits.brushOptions;
    if (result.has(AppStateGroup::Angles))
        sound &= std::isfinite(state.ang2) && std::isfinite(state.ang3);
    for (int row = 0; row < kBrushPresetRows; ++row) {
        if (result.has(AppStateGroup(int(AppStateGroup::BrushRow0) + row)))
            sound &= isUsableBrushPreset(state.brushPresets[std::size_t(row)].toValues());
    }
    if (!sound)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofSetLogLevel(OF_LOG_SILENT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string preferences = inputPath("preferences.txt");
    writeInput(preferences, data, size);
    AppState state;
    for (BrushPreset& preset : state.brushPresets)
        preset.maxOpacity = 20;
    const AppStateLoadResult result = loadAppStateFile(preferences, state);
    checkWithinLimits(state, result);
    appStateVersionChanged(preferences);
    std::remove(preferences.c_str());

    const std::string stats = inputPath("stats.txt");
    writeInput(stats, data, size);
    const UsageRecord record = loadUsageRecord(stats, 1700000000);
    isRatingRequestDue(record, 1700000000);
    std::remove(stats.c_str());
    return 0;
}
