#include "AppStateFiles.h"

#include "applicationinfo.h"
#include "ofFileUtils.h"
#include "ofLog.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// A preferences file is about a kilobyte; only this much of a larger one is looked at.
constexpr std::size_t kMaxPreferencesBytes = 64 * 1024;

// Lines of a complete "preferences.txt", the version last.
constexpr std::size_t kAppStateLines = 23;

// Values of a brush preset that the file keeps: all but the last, maxOpacity.
constexpr std::size_t kStoredBrushValues = kBrushPresetValues - 1;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The first blank-separated word of the text.
std::string firstWord(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end]) && line[end] != '\n')
        ++end;
    return std::string(line.substr(start, end - start));
}

// The line holds exactly count numbers of type T separated by blanks, and nothing else.
template <class T>
bool readNumbers(std::string_view line, T* values, std::size_t count)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    for (std::size_t i = 0; i < count; ++i) {
        while (p != end && isBlank(*p))
            ++p;
        const auto [next, error] = std::from_chars(p, end, values[i]);
        if (error != std::errc() || (next != end && !isBlank(*next)))
            return false;
        p = next;
    }
    while (p != end && isBlank(*p))
        ++p;
    return p == end;
}

bool readIndex(std::string_view line, int optionCount, int& target)
{
    int value = 0;
    if (!readNumbers(line, &value, 1) || value < 0 || value >= optionCount)
        return false;
    target = value;
    return true;
}

bool readColor(std::string_view line, ColorTriple& target)
{
    ColorTriple color{};
    if (!readNumbers(line, color.data(), color.size()))
        return false;
    for (int channel : color) {
        if (channel < 0 || channel > 255)
            return false;
    }
    target = color;
    return true;
}

bool readFinitePair(std::string_view line, double& first, double& second)
{
    double values[2] = {};
    if (!readNumbers(line, values, 2) || !std::isfinite(values[0]) || !std::isfinite(values[1]))
        return false;
    first = values[0];
    second = values[1];
    return true;
}

// The row's stored values over the preset's, taken when the stroke drawing can use them.
bool readBrushRow(std::string_view line, BrushPreset& target)
{
    std::vector<float> values = target.toValues();
    if (!readNumbers(line, values.data(), kStoredBrushValues) || !isUsableBrushPreset(values))
        return false;
    target = BrushPreset::fromValues(values);
    return true;
}

std::ostringstream classicStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

// The whole file or nothing: the path holds either the old or the new content at any
// moment, and nothing but a regular file is replaced.
bool writeFileAtomically(const std::string& path, const std::string& content)
{
    return ofFile::writeAtomically(path, content.data(), content.size(), false);
}

std::ifstream openForReading(const std::string& path)
{
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    file.imbue(std::locale::classic());
    return file;
}

// The first word of the last line that holds more than line ends. Walks back from the
// end in blocks, so neither a long file nor one of nothing but line ends costs memory.
std::string firstWordOfLastLine(std::ifstream& file)
{
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size <= 0)
        return {};
    char block[4096];
    std::streamoff position = size;
    std::streamoff lineStart = 0;
    bool inLastLine = false;
    while (position > 0) {
        const std::streamoff count = std::min<std::streamoff>(position, sizeof block);
        position -= count;
        file.seekg(position);
        if (!file.read(block, count))
            return {};
        for (std::streamoff i = count - 1; i >= 0; --i) {
            const char c = block[i];
            if (!inLastLine) {
                inLastLine = c != '\n' && c != '\r';
            } else if (c == '\n') {
                lineStart = position + i + 1;
                position = 0;
                break;
            }
        }
    }
    if (!inLastLine)
        return {};
    file.clear();
    file.seekg(lineStart);
    char word[64] = {};
    file.read(word, sizeof word);
    return firstWord(std::string_view(word, std::size_t(file.gcount())));
}

std::optional<std::int64_t> timeFromLocalDate(const int (&fields)[6])
{
    std::tm date{};
    date.tm_mday = fields[0];
    date.tm_mon = fields[1];
    date.tm_year = fields[2];
    date.tm_hour = fields[3];
    date.tm_min = fields[4];
    date.tm_sec = fields[5];
    date.tm_isdst = -1;  // let the library decide whether daylight-saving time applied
    const std::time_t time = std::mktime(&date);
    if (time == std::time_t(-1))
        return std::nullopt;
    return std::int64_t(time);
}

std::optional<std::tm> localDate(std::int64_t seconds)
{
    const std::time_t time = std::time_t(seconds);
    std::tm date{};
    if (std::int64_t(time) != seconds || !localtime_r(&time, &date))
        return std::nullopt;
    return date;
}

// The C library's text form of a time, which ends with a line feed.
std::string dateText(std::int64_t seconds)
{
    const std::time_t time = std::time_t(seconds);
    char text[64] = {};
    if (std::int64_t(time) != seconds || !ctime_r(&time, text))
        return std::to_string(seconds) + " s\n";
    return text;
}

} // namespace

std::string appStateVersion()
{
    return detail::ApplicationInfo::Instance().GetVersionString().toStdString();
}

namespace {

// Lines 1 to 22 of the file: everything but the version.
std::string formatAppStateValues(const AppState& state)
{
    std::ostringstream out = classicStream();
    const auto writeTriple = [&out](const ColorTriple& triple) {
        out << triple[0] << ' ' << triple[1] << ' ' << triple[2] << '\n';
    };
    out << 1 << '\n';
    out << state.glowIntensity << '\n';
    for (const ColorTriple& hsb : state.paletteHsb)
        writeTriple(hsb);
    out << state.colorOption << '\n';
    writeTriple(state.background);
    writeTriple(state.customBackground);
    out << state.brushOption << '\n';
    out << state.symmetryOption << '\n';
    out << state.pauseIndex << '\n';
    out << state.colorModeIndex << '\n';
    out << state.ang2 << ' ' << state.ang3 << '\n';
    out << state.scaleeCounter << ' ' << state.scaleeTopLine << '\n';
    for (const BrushPreset& preset : state.brushPresets) {
        const std::vector<float> values = preset.toValues();
        for (std::size_t i = 0; i < kStoredBrushValues; ++i)
            out << values[i] << ' ';
        out << '\n';
    }
    return out.str();
}

std::string versionLine()
{
    return appStateVersion() + '\n';
}

} // namespace

std::string formatAppState(const AppState& state)
{
    return formatAppStateValues(state) + versionLine();
}

AppStateLoadResult parseAppState(const std::string& text, AppState& state, const AppStateLimits& limits)
{
    AppStateLoadResult result;
    std::vector<std::string_view> lines = splitLines(text);
    std::size_t filledLines = lines.size();  // up to the last line with more than line ends
    while (filledLines > 0 && lines[filledLines - 1].find_first_not_of('\r') == std::string_view::npos)
        --filledLines;
    if (filledLines > 0)
        result.version = firstWord(lines[filledLines - 1]);

    // A complete file ends with the version on its last line. When that line is there but
    // the count is wrong, a line is missing or extra somewhere, and every group could hold
    // its neighbour's values: nothing is taken, as from an empty file. A file without the
    // version line was cut short, and its complete groups before the cut are still good.
    if (result.version == appStateVersion() && filledLines != kAppStateLines)
        lines.clear();

    // Line n of the file (counted from 1); a missing line reads as empty, which no
    // group accepts.
    const auto line = [&lines](std::size_t number) {
        return number <= lines.size() ? lines[number - 1] : std::string_view();
    };
    // A group that is read keeps the file's values; one that is not keeps state's and
    // counts one error per value it holds.
    const auto take = [&result](AppStateGroup group, int valueCount, bool read) {
        if (read)
            result.loaded.set(std::size_t(group));
        else
            result.errors += valueCount;
    };

    int firstNumber = 0;  // always 1; read and ignored
    if (!readNumbers(line(1), &firstNumber, 1))
        ++result.errors;

    float glow = 0.0f;
    const bool glowRead =
        readNumbers(line(2), &glow, 1) && glow >= 0.0f && glow <= limits.glowIntensityMax;
    if (glowRead)
        state.glowIntensity = glow;
    take(AppStateGroup::Glow, 1, glowRead);

    std::array<ColorTriple, kPaletteColorCount> palette{};
    bool paletteRead = true;
    for (std::size_t i = 0; i < palette.size() && paletteRead; ++i)
        paletteRead = readColor(line(3 + i), palette[i]);
    if (paletteRead)
        state.paletteHsb = palette;
    take(AppStateGroup::Palette, 1, paletteRead);

    take(AppStateGroup::ColorOption, 1, readIndex(line(8), limits.colorOptions, state.colorOption));
    take(AppStateGroup::Background, 1, readColor(line(9), state.background));
    take(AppStateGroup::CustomBackground, 1, readColor(line(10), state.customBackground));
    take(AppStateGroup::BrushOption, 1, readIndex(line(11), limits.brushOptions, state.brushOption));
    take(AppStateGroup::SymmetryOption, 1, readIndex(line(12), limits.symmetryOptions, state.symmetryOption));
    take(AppStateGroup::PauseIndex, 1, readIndex(line(13), limits.toggleStates, state.pauseIndex));
    take(AppStateGroup::ColorModeIndex, 1, readIndex(line(14), limits.toggleStates, state.colorModeIndex));
    take(AppStateGroup::Angles, 2, readFinitePair(line(15), state.ang2, state.ang3));
    take(AppStateGroup::ScaleWave, 2, readFinitePair(line(16), state.scaleeCounter, state.scaleeTopLine));
    for (std::size_t row = 0; row < state.brushPresets.size(); ++row) {
        take(AppStateGroup(int(AppStateGroup::BrushRow0) + int(row)), int(kStoredBrushValues),
             readBrushRow(line(17 + row), state.brushPresets[row]));
    }
    return result;
}

bool saveAppStateFile(const std::string& path, const AppState& state)
{
    try {
        // The values, the notice, then the version: the notice says that the file is open
        // and its values are written. The path shows the new file once it is complete.
        ofAtomicFile file(path, false);
        const std::string values = formatAppStateValues(state);
        if (file.isOpen() && file.write(values.data(), values.size())) {
            ofLogNotice() << "save app_version:" << appStateVersion();
            const std::string version = versionLine();
            if (file.write(version.data(), version.size()) && file.commit())
                return true;
        }
    } catch (const std::exception&) {
    }
    std::cout << "error saving app state" << std::endl;
    return false;
}

AppStateLoadResult loadAppStateFile(const std::string& path, AppState& state, const AppStateLimits& limits)
{
    try {
        std::ifstream file = openForReading(path);
        if (!file)
            return AppStateLoadResult();
        std::string text(kMaxPreferencesBytes, '\0');
        file.read(text.data(), std::streamsize(text.size()));
        if (file.bad())
            throw std::ios_base::failure("unreadable preferences");
        text.resize(std::size_t(file.gcount()));
        AppStateLoadResult result = parseAppState(text, state, limits);
        result.opened = true;
        file.clear();
        result.version = firstWordOfLastLine(file);
        return result;
    } catch (const std::exception&) {
        std::cout << "error loading preferences" << std::endl;
    }
    return AppStateLoadResult();
}

void printAppStateLoadSummary(int errors)
{
    std::cout << "App state loading finished with " << errors << " errors." << std::endl;
}

bool appStateVersionChanged(const std::string& path)
{
    try {
        std::ifstream file = openForReading(path);
        if (!file)
            return true;
        return firstWordOfLastLine(file) != appStateVersion();
    } catch (const std::exception&) {
        ofLogError() << "error loading file version";
    }
    return false;
}

void UsageRecord::countSave()
{
    if (saveCounter < INT_MAX)
        ++saveCounter;
}

void UsageRecord::restart(std::int64_t now)
{
    saveCounter = 0;
    startTime = now;
}

UsageRecord loadUsageRecord(const std::string& path, std::int64_t now)
{
    UsageRecord record;
    record.restart(now);
    try {
        std::ifstream file = openForReading(path);
        if (!file) {
            saveUsageRecord(path, record);
            return record;
        }
        int date[6] = {};
        bool damaged = false;
        for (int& field : date)
            damaged = !(file >> field) || damaged;
        if (!damaged) {
            const std::optional<std::int64_t> start = timeFromLocalDate(date);
            if (start)
                record.startTime = *start;
            damaged = !start;
        }
        std::cout << "Loaded start date is" << dateText(record.startTime) << std::endl;
        int counter = 0;
        if (file >> counter)
            record.saveCounter = counter;
        else
            damaged = true;
        if (damaged)
            saveUsageRecord(path, record);
    } catch (const std::exception&) {
        std::cout << "error loading stats" << std::endl;
    }
    return record;
}

bool saveUsageRecord(const std::string& path, const UsageRecord& record)
{
    try {
        if (const std::optional<std::tm> date = localDate(record.startTime)) {
            std::ostringstream out = classicStream();
            out << date->tm_mday << ' ' << date->tm_mon << ' ' << date->tm_year << ' ' << date->tm_hour << ' '
                << date->tm_min << ' ' << date->tm_sec << '\n'
                << record.saveCounter << '\n';
            if (writeFileAtomically(path, out.str()))
                return true;
        }
    } catch (const std::exception&) {
    }
    std::cout << "error saving stats " << std::endl;
    return false;
}

bool isRatingRequestDue(const UsageRecord& record, std::int64_t now)
{
    constexpr std::int64_t kThreeDays = 259200;
    return record.saveCounter > 9 && record.startTime < now - kThreeDays;
}

void announceRatingRequest()
{
    std::cout << "showing rating request" << std::endl;
}
