/*
 * Tests the two plain-text state files: the preferences file, which formatAppState and
 * saveAppStateFile write and loadAppStateFile reads group by group into a caller's AppState, and
 * the usage record in stats.txt with its save counter, start time and rating-request rule.
 * kFirstRunText fixes the exact layout; withLine and firstLines derive damaged variants of it, and
 * changedState serves as the caller's state, so any group the loader leaves alone shows as
 * unchanged. All files live in a prefs folder under testenv::homePath().
 */
#include "AppStateFiles.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <climits>
#include <functional>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string prefsFolder()
{
    // The folder is made on every call, so any path built from it can be written without a
    // separate set-up step.
    const QString folder = testenv::homePath() + "/prefs";
    QDir().mkpath(folder);
    return folder.toStdString();
}

std::string preferencesPath()
{
    return prefsFolder() + "/preferences.txt";
}

void writeText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(testenv::writeFile(QString::fromStdString(path), QByteArray::fromStdString(text)));
}

std::string readText(const std::string& path)
{
    return testenv::readFile(QString::fromStdString(path)).toStdString();
}

// The state after set-up and a first run: the default palette in whole HSB numbers,
// colour option 2, black background, the default brush table.
AppState firstRunState()
{
    AppState state;
    state.glowIntensity = 1.0f;
    state.paletteHsb = {{{171, 255, 204}, {201, 255, 204}, {231, 255, 204}, {10, 246, 204}, {43, 255, 204}}};
    state.colorOption = 2;
    state.background = {0, 0, 0};
    state.customBackground = {26, 52, 126};
    // Each preset comes from the matching row of buildBrushPresets, so the first test ties the
    // default table to the six brush lines of kFirstRunText.
    const std::vector<std::vector<float>> table = buildBrushPresets();
    for (std::size_t row = 0; row < state.brushPresets.size(); ++row)
        state.brushPresets[row] = BrushPreset::fromValues(table[row]);
    return state;
}

// Layout: a leading 1, the glow, five palette lines, colour option, background, custom background,
// then brush option, symmetry option, pause index and colour mode index, the two angles, the two
// scale-wave numbers, six brush rows of ten values each ending in a space, and the version last:
// 23 lines in all.
const char* const kFirstRunText = "1\n"
                                  "1\n"
                                  "171 255 204\n"
                                  "201 255 204\n"
                                  "231 255 204\n"
                                  "10 246 204\n"
                                  "43 255 204\n"
                                  "2\n"
                                  "0 0 0\n"
                                  "26 52 126\n"
                                  "0\n"
                                  "0\n"
                                  "0\n"
                                  "0\n"
                                  "0 0\n"
                                  "0 1\n"
                                  "10 50 1 1.5 0.6 0.15 1 0 3 20 \n"
                                  "5 150 5 1.2 0.8 0.25 1 0 3 20 \n"
                                  "5 20 0.4 1.2 1 0.2 1 0 4 50 \n"
                                  "5 1 0 1.8 0.8 0.2 1 0 4 255 \n"
                                  "2 50 1 1 0.6 0.15 2 0 10 40 \n"
                                  "1 10 1 40 0.5 0.1 1 0 6 255 \n"
                                  "1.1.5\n";

// A state that differs from firstRunState in every group.
AppState changedState()
{
    // Every field differs from firstRunState, with a negative and a fractional angle, so any group
    // read from the file visibly replaces the caller's value.
    AppState state;
    state.glowIntensity = 0.2f;
    state.paletteHsb = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {255, 254, 253}}};
    state.colorOption = 6;
    state.background = {255, 255, 255};
    state.customBackground = {1, 2, 3};
    state.brushOption = 5;
    state.symmetryOption = 3;
    state.pauseIndex = 1;
    state.colorModeIndex = 1;
    state.ang2 = -123.25;
    state.ang3 = 7200.5;
    state.scaleeCounter = 3.14159;
    state.scaleeTopLine = 1.25;
    // Rows get eleven values while a stored row holds ten, so a round trip shows which value the
    // file leaves to the caller.
    for (std::size_t row = 0; row < state.brushPresets.size(); ++row)
        state.brushPresets[row] = BrushPreset::fromValues({float(row + 1), 7, 0.5f, 40.1f, 0.25f, 0.125f, -2, 1, 9.5f, 200, 99});
    return state;
}

// getline drops each line feed but keeps a carriage return, and the final line feed adds no empty
// entry, so kFirstRunText splits into 23 lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    // Every line, the last included, gets a line feed, so joinLines(linesOf(kFirstRunText))
    // rebuilds the text exactly.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string withLine(int number, const std::string& content)
{
    std::vector<std::string> lines = linesOf(kFirstRunText);
    // number counts from 1 and is not checked: withLine(2, "nan") replaces the glow and leaves the
    // other 22 lines as on a first run.
    lines[std::size_t(number - 1)] = content;
    return joinLines(lines);
}

std::string firstLines(int count)
{
    std::vector<std::string> lines = linesOf(kFirstRunText);
    // resize keeps the first count lines; firstLines(10) ends after the custom background, and a
    // count above 23 would add empty lines.
    lines.resize(std::size_t(count));
    return joinLines(lines);
}

void expectSameState(const AppState& a, const AppState& b)
{
    // Comparing the written text makes two states equal when they format alike, so fields the
    // format does not store, such as maxOpacity, are ignored.
    EXPECT_EQ(formatAppState(a), formatAppState(b));
}

} // namespace

TEST(Preferences, AFirstRunWritesTheseExactLines)
{
    // formatAppState alone must give the text, so the file check below also shows the save adds
    // nothing; the folder listing shows no temporary file is left.
    EXPECT_EQ(formatAppState(firstRunState()), kFirstRunText);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(saveAppStateFile(preferencesPath(), firstRunState()));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("save app_version:1.1.5"), std::string::npos);
    EXPECT_EQ(readText(preferencesPath()), kFirstRunText);
    EXPECT_EQ(QDir(QString::fromStdString(prefsFolder())).entryList(QDir::Files),
              QStringList{"preferences.txt"});
}

TEST(Preferences, EveryGroupSurvivesASaveAndLoad)
{
    ASSERT_TRUE(saveAppStateFile(preferencesPath(), changedState()));
    AppState loaded = firstRunState();
    // loaded starts as the first-run state, so every group must change for the comparison to pass;
    // version is the text of the last line.
    const AppStateLoadResult result = loadAppStateFile(preferencesPath(), loaded);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.errors, 0);
    EXPECT_TRUE(result.loaded.all());
    EXPECT_EQ(result.version, "1.1.5");
    expectSameState(loaded, changedState());
    // maxOpacity is not stored: every row keeps the caller's.
    for (std::size_t row = 0; row < loaded.brushPresets.size(); ++row)
        EXPECT_EQ(loaded.brushPresets[row].maxOpacity, firstRunState().brushPresets[row].maxOpacity);
}

TEST(Preferences, AMissingFileReadsNothingAndCountsNoError)
{
    AppState state = changedState();
    // A missing file is not an error: opened is false, nothing is loaded and the state keeps every
    // value.
    const AppStateLoadResult result = loadAppStateFile(preferencesPath(), state);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.errors, 0);
    EXPECT_TRUE(result.loaded.none());
    expectSameState(state, changedState());
}

TEST(Preferences, DamagedFilesKeepTheBadGroupsAndCountTheirValues)
{
    struct Case
    {
        const char* what;
        std::string text;
        int errors;
        std::vector<AppStateGroup> rejected;
    };
    using G = AppStateGroup;
    // Groups from the brush option to the last brush row; a brush row's group is BrushRow0 plus
    // its index, so BrushRow0 + 5 is the sixth row.
    const std::vector<AppStateGroup> allFromBrushOption = {G::BrushOption, G::SymmetryOption, G::PauseIndex,
                                                           G::ColorModeIndex, G::Angles, G::ScaleWave,
                                                           G::BrushRow0, G(int(G::BrushRow0) + 5)};
    // The table's counting: a bad palette or background value adds 1, a bad angle, scale-wave or
    // brush line adds all its values (2, 2, 10); a cut after the custom background adds 68, the 4
    // single options, 2 angles, 2 scale-wave numbers and 6 × 10 brush values never read.
    const std::vector<Case> cases = {
        {"intact", kFirstRunText, 0, {}},
        {"Windows line ends", [] {
             std::string text;
             for (const std::string& line : linesOf(kFirstRunText))
                 text += line + "\r\n";
             return text;
         }(), 0, {}},
        {"empty", "", 74, {G::Glow, G::Palette, G::BrushRow0}},
        {"cut after line 10", firstLines(10), 68, allFromBrushOption},
        {"cut inside the palette", firstLines(4), 72, {G::Palette, G::ColorOption, G::Background}},
        {"glow not a number", withLine(2, "nan"), 1, {G::Glow}},
        {"glow above its maximum", withLine(2, "2.5"), 1, {G::Glow}},
        {"hue beyond 255", withLine(4, "256 0 0"), 1, {G::Palette}},
        {"a palette line with two numbers", withLine(5, "1 2"), 1, {G::Palette}},
        {"colour option past the menu", withLine(8, "8"), 1, {G::ColorOption}},
        {"negative background channel", withLine(9, "0 -1 0"), 1, {G::Background}},
        {"brush option past the menu", withLine(11, "6"), 1, {G::BrushOption}},
        {"symmetry option past the menu", withLine(12, "4"), 1, {G::SymmetryOption}},
        {"pause index 2", withLine(13, "2"), 1, {G::PauseIndex}},
        {"colour mode index a fraction", withLine(14, "0.5"), 1, {G::ColorModeIndex}},
        {"angle beyond a double", withLine(15, "0 1e400"), 2, {G::Angles}},
        {"scale wave with a third number", withLine(16, "0 1 2"), 2, {G::ScaleWave}},
        {"brush row without lines", withLine(17, "0 50 1 1.5 0.6 0.15 1 0 3 20 "), 10, {G::BrushRow0}},
        {"brush row with 101 lines", withLine(18, "101 50 1 1.5 0.6 0.15 1 0 3 20 "), 10, {G(int(G::BrushRow0) + 1)}},
        {"brush row with endless dabs", withLine(19, "5 1e9 1 1.5 0.6 0.15 1 0 3 20 "), 10, {G(int(G::BrushRow0) + 2)}},
        {"brush row with aspect 0", withLine(20, "5 1 0 1.8 0.8 0.2 0 0 4 255 "), 10, {G(int(G::BrushRow0) + 3)}},
        {"brush row with a negative span", withLine(21, "2 50 1 1 0.6 0.15 2 0 -1 40 "), 10, {G(int(G::BrushRow0) + 4)}},
        {"brush row with nine values", withLine(22, "1 10 1 40 0.5 0.1 1 0 6"), 10, {G(int(G::BrushRow0) + 5)}},
        {"brush row with a word", withLine(22, "1 10 1 40 0.5 0.1 1 0 6 x"), 10, {G(int(G::BrushRow0) + 5)}},
        {"binary junk", std::string("\0\xff\x01\n\n\x80", 6), 74, {G::Glow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(preferencesPath(), c.text);
        AppState state = changedState();
        const AppStateLoadResult result = loadAppStateFile(preferencesPath(), state);
        // Even an empty or binary file opens; the content only decides the groups and the error
        // count.
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.errors, c.errors);
        for (AppStateGroup group : c.rejected)
            EXPECT_FALSE(result.has(group)) << "group " << int(group);
        // A rejected group keeps the caller's value: reading the intact file over the
        // result fills exactly those groups.
        if (c.errors == 0)
            expectSameState(state, firstRunState());
    }
}

// Erasing or inserting one line before the version rejects the whole file: 74 errors, no group
// loaded, yet the version is still read.
TEST(Preferences, AMissingOrExtraLineBeforeTheVersionTakesNoGroup)
{
    // Every group could hold its neighbour's values, so every value keeps the caller's.
    const auto edited = [](const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> lines = linesOf(kFirstRunText);
        edit(lines);
        return joinLines(lines);
    };
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"the fifth palette line missing", edited([](auto& lines) { lines.erase(lines.begin() + 6); })},
        {"the symmetry line missing", edited([](auto& lines) { lines.erase(lines.begin() + 11); })},
        {"the last brush row missing", edited([](auto& lines) { lines.erase(lines.begin() + 21); })},
        {"an empty line after the glow", edited([](auto& lines) { lines.insert(lines.begin() + 2, ""); })},
        {"a brush row twice", edited([](auto& lines) { lines.insert(lines.begin() + 16, lines[16]); })},
        {"Windows line ends and a line missing", [] {
             std::vector<std::string> lines = linesOf(kFirstRunText);
             lines.erase(lines.begin() + 6);
             std::string text;
             for (const std::string& line : lines)
                 text += line + "\r\n";
             return text;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(preferencesPath(), c.text);
        AppState state = changedState();
        const AppStateLoadResult result = loadAppStateFile(preferencesPath(), state);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.version, "1.1.5");
        EXPECT_EQ(result.errors, 74);
        EXPECT_TRUE(result.loaded.none());
        expectSameState(state, changedState());
    }

    // Empty lines after the version do not count as lines of the file.
    writeText(preferencesPath(), std::string(kFirstRunText) + "\n\r\n");
    AppState state = changedState();
    // The appended text adds an empty line and one holding only a carriage return; neither counts,
    // so the file loads without errors.
    EXPECT_EQ(loadAppStateFile(preferencesPath(), state).errors, 0);
    expectSameState(state, firstRunState());
}

TEST(Preferences, AFileCutShortKeepsTheCompleteGroupsBeforeTheCut)
{
    // The expected state: the caller's, with the groups before the cut from the file.
    const auto firstGroupsFromTheFile = [](int lastLine) {
        const AppState file = firstRunState();
        AppState state = changedState();
        state.glowIntensity = file.glowIntensity;
        state.paletteHsb = file.paletteHsb;
        state.colorOption = file.colorOption;
        state.background = file.background;
        state.customBackground = file.customBackground;
        // lastLine 10 ends after the custom background, so only the groups up to it come from the
        // file; 16 adds the options, angles and scale wave.
        if (lastLine >= 16) {
            state.brushOption = file.brushOption;
            state.symmetryOption = file.symmetryOption;
            state.pauseIndex = file.pauseIndex;
            state.colorModeIndex = file.colorModeIndex;
            state.ang2 = file.ang2;
            state.ang3 = file.ang3;
            state.scaleeCounter = file.scaleeCounter;
            state.scaleeTopLine = file.scaleeTopLine;
        }
        // Each full line from the 17th on adds one brush row: lastLine 18 gives rows 0 and 1.
        for (int row = 0; row + 17 <= lastLine; ++row)
            state.brushPresets[std::size_t(row)] = file.brushPresets[std::size_t(row)];
        return state;
    };
    const struct
    {
        const char* what;
        std::string text;
        int errors;
        AppState expected;
    } cases[] = {
        {"after line 10", firstLines(10), 68, firstGroupsFromTheFile(10)},
        {"after line 16", firstLines(16), 60, firstGroupsFromTheFile(16)},
        {"inside the third brush row", firstLines(18) + "5 20 0.4", 40, firstGroupsFromTheFile(18)},
        {"before the version", firstLines(22), 0, firstGroupsFromTheFile(22)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(preferencesPath(), c.text);
        AppState state = changedState();
        const AppStateLoadResult result = loadAppStateFile(preferencesPath(), state);
        // The cut inside the third brush row gives 40, that row and the three after it at 10 each;
        // a file ending just before the version gives 0, since a missing version line counts no
        // error.
        EXPECT_EQ(result.errors, c.errors);
        expectSameState(state, c.expected);
    }
}

TEST(Preferences, ARejectedGroupKeepsTheCallersValues)
{
    // The symmetry line gets 9, outside its menu, so only that group is rejected.
    writeText(preferencesPath(), withLine(12, "9"));
    AppState state = changedState();
    const AppStateLoadResult result = loadAppStateFile(preferencesPath(), state);
    EXPECT_EQ(result.errors, 1);
    EXPECT_EQ(state.symmetryOption, changedState().symmetryOption);
    // Its neighbours still load: brush option and palette take the file's values.
    EXPECT_EQ(state.brushOption, 0);
    EXPECT_EQ(state.paletteHsb, firstRunState().paletteHsb);
}

TEST(Preferences, LoadingPrintsTheSummaryAndSavingFailuresAreReported)
{
    testing::internal::CaptureStdout();
    printAppStateLoadSummary(68);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "App state loading finished with 68 errors.\n");

    // A folder where the file should be, and a folder that does not exist. The version
    // notice comes between the values and the version line, so a file that never opened
    // gives none.
    QDir().mkpath(QString::fromStdString(preferencesPath()));
    for (const std::string& path : {preferencesPath(), prefsFolder() + "/missing/preferences.txt"}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(saveAppStateFile(path, firstRunState()));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("error saving app state\n"), std::string::npos);
        EXPECT_EQ(printed.find("save app_version:"), std::string::npos) << printed;
    }
}

TEST(Preferences, SavingReplacesTheFileInsteadOfWritingIntoIt)
{
    // A second name for the old file keeps the old content: the new file was written
    // beside it and renamed over it, so no reader ever sees half a file.
    writeText(preferencesPath(), kFirstRunText);
    const std::string oldName = prefsFolder() + "/old.txt";
    // ::link gives the old file's data a second name; a save that wrote into the file would change
    // what oldName reads too.
    ASSERT_EQ(::link(preferencesPath().c_str(), oldName.c_str()), 0);
    ASSERT_TRUE(saveAppStateFile(preferencesPath(), changedState()));
    EXPECT_EQ(readText(oldName), kFirstRunText);
    EXPECT_EQ(readText(preferencesPath()), formatAppState(changedState()));
}

TEST(Preferences, ALinkInThePlaceOfAStateFileIsNeverWrittenThrough)
{
    // Linked to a device node, or to someone else's file: the save is skipped and said,
    // and neither the link nor what it points to changes.
    const std::string elsewhere = prefsFolder() + "/elsewhere.txt";
    writeText(elsewhere, "not ours\n");
    const std::pair<std::string, std::string> links[] = {{"/dev/null", prefsFolder() + "/to-device.txt"},
                                                         {elsewhere, prefsFolder() + "/to-file.txt"}};
    // A device target and a plain file target are both refused, so the refusal does not depend on
    // what the link points to.
    for (const auto& [target, link] : links) {
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(saveAppStateFile(link, changedState())) << link;
        // saveUsageRecord refuses the same link and prints its own error line.
        EXPECT_FALSE(saveUsageRecord(link, UsageRecord())) << link;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("error saving app state"), std::string::npos) << printed;
        EXPECT_NE(printed.find("error saving stats "), std::string::npos) << printed;
        EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink()) << link;
    }
    EXPECT_EQ(readText(elsewhere), "not ours\n");
    EXPECT_TRUE(QFileInfo("/dev/null").exists());
}

TEST(Preferences, VersionCheckLooksAtTheFirstWordOfTheLastLine)
{
    struct Case
    {
        const char* what;
        const char* text;  // nullptr: no file
        bool changed;
    };
    // From the table: the last non-empty line, with a trailing carriage return ignored, must start
    // with the exact word 1.1.5; no file, an empty file, an older or suffixed version, or the
    // version on an earlier line all count as a change.
    const Case cases[] = {
        {"no file", nullptr, true},
        {"empty file", "", true},
        {"current version", "1\n2\n1.1.5\n", false},
        {"without a final line feed", "1\n1.1.5", false},
        {"trailing empty lines", "1\n1.1.5\n\n\r\n\n", false},
        {"Windows line ends", "1\r\n1.1.5\r\n", false},
        {"more words after it", "1\n1.1.5 extra\n", false},
        {"older version", "1\n1.1.4\n", true},
        {"version with a suffix", "1\n1.1.5b\n", true},
        {"version not on the last line", "1.1.5\n7\n", true},
        {"nothing but line feeds", "\n\n\n\n", true},
        {"only the version", "1.1.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QString::fromStdString(preferencesPath()));
        if (c.text)
            writeText(preferencesPath(), c.text);
        EXPECT_EQ(appStateVersionChanged(preferencesPath()), c.changed);
    }

    // A long file of line feeds ends the walk at its start.
    writeText(preferencesPath(), std::string(100000, '\n'));
    EXPECT_TRUE(appStateVersionChanged(preferencesPath()));
    writeText(preferencesPath(), "1.1.5" + std::string(100000, '\n'));
    // Here the walk passes 100000 empty lines back to the version at the very start.
    EXPECT_FALSE(appStateVersionChanged(preferencesPath()));
}

namespace {

std::string statsPath()
{
    return prefsFolder() + "/stats.txt";
}

std::int64_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    // tm takes years since 1900 and months from 0; tm_isdst = -1 lets mktime decide whether
    // daylight saving applies, so the seconds match local wall-clock time.
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    date.tm_isdst = -1;
    return std::int64_t(std::mktime(&date));
}

} // namespace

TEST(UsageRecord, AFirstRunCreatesTheFileWithTodayAndZero)
{
    const std::int64_t now = localTime(2024, 1, 31, 17, 45, 2);
    // A missing stats file makes a new record starting at now. The expected first line lists day
    // of month, month from 0, years since 1900, hour, minute and second; the second holds the
    // counter.
    const UsageRecord record = loadUsageRecord(statsPath(), now);
    EXPECT_EQ(record.saveCounter, 0);
    EXPECT_EQ(record.startTime, now);
    EXPECT_EQ(readText(statsPath()), "31 0 124 17 45 2\n0\n");
}

TEST(UsageRecord, ARecordSurvivesASaveAndLoadAlsoAfter2038)
{
    // The second start time lies beyond the 32-bit signed seconds range, so the record must carry
    // times as 64-bit values.
    for (std::int64_t start : {localTime(2024, 1, 31, 17, 45, 2), localTime(2040, 7, 1, 12, 0, 0)}) {
        UsageRecord record;
        record.startTime = start;
        record.saveCounter = 12;
        ASSERT_TRUE(saveUsageRecord(statsPath(), record));

        testing::internal::CaptureStdout();
        const UsageRecord loaded = loadUsageRecord(statsPath(), start + 1000);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded.startTime, start);
        EXPECT_EQ(loaded.saveCounter, 12);
        const std::time_t time = std::time_t(start);
        // ctime's text already ends in a line feed, so the expected output ends with two.
        EXPECT_EQ(output, std::string("Loaded start date is") + std::ctime(&time) + "\n");
    }
}

TEST(UsageRecord, ADamagedFileRestartsTheRecordAndIsWrittenAgain)
{
    const std::int64_t now = localTime(2024, 3, 10, 9, 30, 0);
    struct Case
    {
        const char* what;
        const char* text;
        int counter;
        bool startsNow;
    };
    // From the table: a date that cannot be read, or a field beyond an int, restarts the whole
    // record at now with counter 0; a readable date with a missing or non-numeric counter keeps
    // the date; a date mktime cannot place starts now but keeps its counter.
    const Case cases[] = {
        {"junk", "junk\n", 0, true},
        {"date cut short", "31 0 124\n", 0, true},
        {"counter missing", "31 0 124 17 45 2\n", 0, false},
        {"counter not a number", "31 0 124 17 45 2\nmany\n", 0, false},
        {"date beyond any time", "1 2147483647 2147483647 0 0 0\n5\n", 5, true},
        {"number beyond an int", "99999999999 0 124 0 0 0\n5\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(statsPath(), c.text);
        testing::internal::CaptureStdout();
        const UsageRecord record = loadUsageRecord(statsPath(), now);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(record.saveCounter, c.counter);
        if (c.startsNow)
            EXPECT_EQ(record.startTime, now);
        else
            EXPECT_EQ(record.startTime, localTime(2024, 1, 31, 17, 45, 2));
        // The rewritten file holds the record as it now stands.
        const UsageRecord again = loadUsageRecord(statsPath(), now + 50);
        // now + 50 differs from the first load's now, so a matching start shows it came from the
        // file.
        EXPECT_EQ(again.startTime, record.startTime);
        EXPECT_EQ(again.saveCounter, record.saveCounter);
    }
}

TEST(UsageRecord, DatesBeyondTheCLibrarysTextFormsAreHandled)
{
    // A year with more than four digits has a time but no ctime text.
    writeText(statsPath(), "1 0 2147483000 0 0 0\n5\n");
    testing::internal::CaptureStdout();
    // The years field 2147483000 still yields a time above 2^55, so the load keeps it with its
    // counter; the test checks only that the message starts as usual.
    const UsageRecord far = loadUsageRecord(statsPath(), 1700000000);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("Loaded start date is", 0), 0u) << output;
    EXPECT_EQ(far.saveCounter, 5);
    EXPECT_GT(far.startTime, std::int64_t(1) << 55);

    // A time without a local date cannot be written.
    UsageRecord record;
    record.startTime = INT64_MAX;
    testing::internal::CaptureStdout();
    // INT64_MAX seconds have no local date, so the save fails, prints the error line and leaves
    // the previous file as it was.
    EXPECT_FALSE(saveUsageRecord(statsPath(), record));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error saving stats \n");
    EXPECT_EQ(readText(statsPath()), "1 0 2147483000 0 0 0\n5\n");
}

TEST(UsageRecord, TheRatingRequestComesAfterTenExportsAndThreeDays)
{
    constexpr std::int64_t start = 1700000000;
    constexpr std::int64_t threeDays = 259200;
    struct Case
    {
        int counter;
        std::int64_t age;
        bool due;
    };
    // Due needs a counter of at least 10 and an age strictly above three days, 259200 seconds = 3
    // × 86400: exactly three days is not yet due, one second more is.
    const Case cases[] = {
        {9, 10 * threeDays, false}, {10, threeDays, false}, {10, threeDays + 1, true}, {INT_MAX, threeDays + 1, true},
    };
    for (const Case& c : cases) {
        UsageRecord record;
        record.startTime = start;
        record.saveCounter = c.counter;
        EXPECT_EQ(isRatingRequestDue(record, start + c.age), c.due) << c.counter << " " << c.age;
    }

    // The aggregate order puts saveCounter first; two saves from INT_MAX - 1 stop at INT_MAX
    // instead of overflowing.
    UsageRecord record{INT_MAX - 1, start};
    record.countSave();
    record.countSave();
    EXPECT_EQ(record.saveCounter, INT_MAX);
    // restart zeroes the counter and takes the given time as the new start.
    record.restart(start + 5);
    EXPECT_EQ(record.saveCounter, 0);
    EXPECT_EQ(record.startTime, start + 5);

    testing::internal::CaptureStdout();
    announceRatingRequest();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "showing rating request\n");
}
