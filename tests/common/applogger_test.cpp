/*
 * Tests the trace logger and the named enums it uses for category names. A container is either a
 * ring that keeps its newest records up to a capacity or a list that grows without bound. Either
 * kind can be switched off, and then it drops lines. The registry maps category numbers to
 * containers with preset sizes and switches. It creates containers for other numbers on request,
 * writes text and file dumps, takes writers from many threads, and still answers after it has been
 * destroyed at exit.
 */
#include "applogger.h"
#include "callbacks.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>
#include <iostream>
#include <set>
#include <thread>
#include <vector>

namespace {

using Ring = AppLoggerContainer<AppLoggerRing>;
using List = AppLoggerContainer<AppLoggerList>;

// Copies each record in the order the container visits them, so the tests can index records and
// compare sequence numbers.
std::vector<AppLoggerRecord> recordsOf(const AppLoggerContainerInterface& container)
{
    std::vector<AppLoggerRecord> records;
    container.VisitRecords([&](const AppLoggerRecord& record) { records.push_back(record); });
    return records;
}

// SkipEmptyParts drops the empty piece after the final newline, so the count equals the number of
// record lines.
QStringList dumpLines(const std::string& dump)
{
    return QString::fromStdString(dump).split('\n', Qt::SkipEmptyParts);
}

// The stream is flushed so its buffer reaches the string before the string is returned.
QString registryDump(const AppLoggerRegistry& registry)
{
    QString text;
    QTextStream stream(&text);
    registry.Dump(stream);
    stream.flush();
    return text;
}

} // namespace

TEST(TraceLog, RingKeepsItsNewestRecordsAndTheDumpCountsFromZero)
{
    Ring ring(30, true);
    for (int i = 1; i <= 31; ++i)
        ring.Add("line " + std::to_string(i));
    EXPECT_EQ(ring.Count(), 30);

    const QStringList lines = dumpLines(ring.Dump());
    ASSERT_EQ(lines.size(), 30);
    EXPECT_TRUE(lines.first().startsWith("0: ")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().endsWith(" line 2")) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().startsWith("29: ")) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(" line 31")) << lines.last().toStdString();
}

TEST(TraceLog, ListGrowsWithoutBoundAndEmptyContainersDumpNothing)
{
    List list(true);
    EXPECT_TRUE(list.IsEmpty());
    // An empty container dumps an empty string, not a header.
    EXPECT_EQ(list.Dump(), "");
    for (int i = 0; i < 500; ++i)
        list.Add(std::string("x"));
    EXPECT_EQ(list.Count(), 500);
}

TEST(TraceLog, RecordTextShowsSequenceThreadSecondsAndText)
{
    List list(true);
    list.Add(std::string("hello world"));
    const std::string text = recordsOf(list).at(0).ToString();
    // The record text is the sequence number, "thr#" with the thread id, the elapsed seconds, and
    // then the text, separated by single spaces.
    EXPECT_TRUE(QRegularExpression(R"(^\d+ thr#\d+ [0-9.e+-]+ hello world$)")
                    .match(QString::fromStdString(text))
                    .hasMatch())
        << text;

    // Seconds with four significant digits in general notation.
    const std::pair<float, std::string> seconds[] = {
        {0.1234f, " 0.1234 "}, {12.3456f, " 12.35 "}, {1234.6f, " 1235 "}, {12351.0f, " 1.235e+04 "},
    };
    AppLoggerRecord record("t");
    for (const auto& [value, expected] : seconds) {
        record.elapsed = value;
        EXPECT_NE(record.ToString().find(expected), std::string::npos) << record.ToString();
    }
}

TEST(TraceLog, SwitchedOffContainerDropsLinesWithoutUsingASequenceNumber)
{
    List on(true);
    List off(false);
    on.Add(std::string("a"));
    off.Add(std::string("dropped"));
    off.Add(QString("dropped too"));
    on.Add(std::string("b"));
    EXPECT_EQ(off.Count(), 0);
    const std::vector<AppLoggerRecord> records = recordsOf(on);
    ASSERT_EQ(records.size(), 2u);
    // Two lines were dropped between "a" and "b", yet their sequence numbers are consecutive, so a
    // switched-off container draws no number.
    EXPECT_EQ(records[1].sequence, records[0].sequence + 1);

    // Switching off keeps what is held.
    on.SetEnabled(false);
    on.Add(std::string("c"));
    EXPECT_EQ(on.Count(), 2);
}

TEST(TraceLog, QStringLinesAreUtf8UpToTheFirstZero)
{
    List list(true);
    // The zero character ends the stored text. "ü" and "ß" are stored as their two-byte UTF-8
    // forms.
    list.Add(QString::fromUtf8("Grüße") + QChar(0) + "hidden");
    EXPECT_EQ(recordsOf(list).at(0).text, "Grüße");
}

TEST(TraceLog, RecordsKeepTheFullThreadId)
{
    List list(true);
    Dbg::ThreadId writer = 0;
    std::thread thread([&] {
        // The id is written before Add on the worker, and join orders that before the main thread
        // reads it.
        writer = Dbg::CurrentThreadId();
        list.Add(std::string("from worker"));
    });
    thread.join();
    // The record's thread field must have pointer width, so 64-bit thread ids are not cut short.
    static_assert(sizeof(AppLoggerRecord::thread) == sizeof(void*), "thread ids keep their full width");
    EXPECT_EQ(recordsOf(list).at(0).thread, writer);
}

TEST(TraceLog, PresetContainersOfTheRegistry)
{
    struct Preset
    {
        LogCategory category;
        int capacity;  // 0: unbounded list
        bool on;
    };
    const Preset presets[] = {
        {LogCategory::MAIN, 0, true},        {LogCategory::tablet_wintab, 0, false},
        {LogCategory::tablet_ink, 0, false}, {LogCategory::interpolator, 0, false},
        {LogCategory::historyevents, 0, false}, {LogCategory::events, 0, false},
        {LogCategory::bFECBB, 100, true},    {LogCategory::bFERB, 50, true},
        {LogCategory::bBAPEDp1, 30, true},   {LogCategory::bAT, 100, true},
        {LogCategory::bPMC, 100, true},      {LogCategory::bRD, 0, true},
        {LogCategory::bCGW, 30, true},       {LogCategory::bFERP, 30, true},
        {LogCategory::bCSB, 30, true},       {LogCategory::bMWOPF, 30, true},
        {LogCategory::bDIU, 100, true},      {LogCategory::bCB, 100, true},
        {LogCategory::bCSG, 100, true},      {LogCategory::bAS, 30, true},
        {LogCategory::bFF, 100, true},       {LogCategory::bVRN, 100, true},
        {LogCategory::bABSE, 30, true},      {LogCategory::bFFS, 30, true},
        {LogCategory::bLVGSR, 30, true},     {LogCategory::bPFMLASL, 30, true},
        {LogCategory::bABSF, 200, true},
    };
    AppLoggerRegistry registry;
    const std::string before = registry.ToString();
    // Categories 27 and 28 have no preset, so a fresh registry's text must not list them.
    EXPECT_EQ(before.find("[category: 27]"), std::string::npos);
    EXPECT_EQ(before.find("[category: 28]"), std::string::npos);

    for (const Preset& preset : presets) {
        const int category = int(preset.category);
        SCOPED_TRACE(enumName(preset.category).toStdString());
        // The default switch is checked first. Enable then lets the switched-off presets take
        // lines too.
        EXPECT_EQ(registry.IsEnabled(category), preset.on);
        registry.Enable(category);
        // An unbounded list gets 250 lines and keeps all of them. A ring gets 5 lines more than
        // its capacity, for example 35 for 30, and must keep exactly its capacity.
        const int lines = preset.capacity == 0 ? 250 : preset.capacity + 5;
        for (int i = 0; i < lines; ++i)
            registry.Log(category, std::string("x"));
        EXPECT_EQ(registry.Container(category)->Count(), preset.capacity == 0 ? 250 : preset.capacity);
    }
}

TEST(TraceLog, CategoryWithoutPresetGetsASwitchedOffRingOfTenOnRequest)
{
    AppLoggerRegistry registry;
    // Logging to a category without a container neither creates one nor stores the line, as its
    // absence from the registry text shows.
    registry.Log(27, std::string("dropped"));
    EXPECT_EQ(registry.ToString().find("[category: 27]"), std::string::npos);

    // Asking for the container creates a switched-off ring, and asking again returns the same
    // pointer.
    const AppLoggerRegistry::ContainerPtr container = registry.Container(27);
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->IsEnabled());
    EXPECT_FALSE(registry.IsEnabled(27));
    EXPECT_EQ(registry.Container(27), container);

    registry.Enable(27);
    // Twelve lines go into the ring of ten, so only ten remain.
    for (int i = 0; i < 12; ++i)
        registry.Log(27, QString("line %1").arg(i));
    EXPECT_EQ(container->Count(), 10);
    EXPECT_TRUE(registry.AnyEnabled());
}

TEST(TraceLog, RegistryDumpHasHeaderLinesAndOneLinePerRecordOfSwitchedOnCategories)
{
    AppLoggerRegistry registry;
    const QString fresh = registryDump(registry);
    // A fresh registry dumps only the date and time, the total elapsed seconds and a blank line,
    // with nothing after them.
    EXPECT_TRUE(QRegularExpression(R"(^datetime:\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\ntotal_elapsed_seconds:[0-9.e+-]+\n\n$)")
                    .match(fresh)
                    .hasMatch())
        << fresh.toStdString();

    registry.Log(int(LogCategory::MAIN), std::string("hello"));
    registry.Log(int(LogCategory::bCB), std::string("world"));
    QStringList lines = registryDump(registry).split('\n');
    EXPECT_TRUE(QRegularExpression(R"(^MAIN \d+ thr#\d+ \S+ hello$)").match(lines.value(3)).hasMatch())
        << lines.value(3).toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^bCB \d+ thr#\d+ \S+ world$)").match(lines.value(4)).hasMatch())
        << lines.value(4).toStdString();

    // Switched off, MAIN keeps its records: only the registry text still shows them.
    registry.Container(int(LogCategory::MAIN))->SetEnabled(false);
    EXPECT_FALSE(registryDump(registry).contains("hello"));
    const std::string all = registry.ToString();
    // The registry text lists each container under "[category: N]" with its records numbered from
    // "0: ", switched off or not.
    const std::size_t block = all.find("[category: 0]\n0: ");
    ASSERT_NE(block, std::string::npos) << all;
    EXPECT_NE(all.find("hello", block), std::string::npos);
}

TEST(TraceLog, DumpToFileWritesUtf8AndTellsWhetherItCould)
{
    AppLoggerRegistry registry;
    registry.Log(int(LogCategory::MAIN), QString::fromUtf8("Grüße ✓"));

    const QString path = testenv::homePath() + "/dump.txt";
    EXPECT_TRUE(registry.DumpToFile(path));
    const QByteArray bytes = testenv::readFile(path);
    EXPECT_TRUE(bytes.startsWith("datetime:")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\nMAIN ") && bytes.contains("Grüße ✓")) << bytes.toStdString();

    // A missing parent folder and a path that names a folder both fail to open, so DumpToFile
    // returns false.
    EXPECT_FALSE(registry.DumpToFile(testenv::homePath() + "/missing/folder/dump.txt"));
    EXPECT_FALSE(registry.DumpToFile(testenv::homePath()));  // a folder
    if (QFile::exists("/dev/full")) {
        EXPECT_FALSE(registry.DumpToFile("/dev/full"));  // opens, but every write fails
    }
}

TEST(TraceLog, WritersOnManyThreadsWhileCategoriesAreAddedAndSwitched)
{
    AppLoggerRegistry registry;
    std::vector<std::thread> threads;
    // Each of the four threads writes 500 lines to MAIN, so MAIN ends with 2000 records, each with
    // its own sequence number. Meanwhile new categories are added and bAS is switched on and off.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&registry, t] {
            for (int i = 0; i < 500; ++i) {
                registry.Log(int(LogCategory::MAIN), std::string("m"));
                registry.Container(100 + t * 1000 + i);  // changes the map
                // Even iterations switch bAS on and odd ones switch it off, from every thread at
                // once, while the threads also log to it.
                registry.Container(int(LogCategory::bAS))->SetEnabled(i % 2 == 0);
                registry.Log(int(LogCategory::bAS), std::string("a"));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    const std::vector<AppLoggerRecord> records = recordsOf(*registry.Container(int(LogCategory::MAIN)));
    EXPECT_EQ(records.size(), 2000u);
    std::set<std::uint32_t> sequences;
    for (const AppLoggerRecord& record : records)
        sequences.insert(record.sequence);
    EXPECT_EQ(sequences.size(), 2000u);
}

TEST(TraceLog, WritersSurviveTheRegistryGoneAtExit)
{
    // The handler is registered before the registry exists, so it runs after the
    // registry has been destroyed at exit.
    EXPECT_EXIT(
        {
            std::atexit([] {
                AppLoggerRegistry& registry = AppLoggerRegistry::Instance();
                registry.Log(int(LogCategory::MAIN), std::string("late"));
                registry.Enable(int(LogCategory::MAIN));
                Callbacks<int> late;  // gets no trace container
                late.Connect(Callbacks<int>::AnyThread(), [](int) {}, false, "late", 0);
                late.Process("late", 1);
                std::cerr << "enabled:" << registry.IsEnabled(0) << " container:" << bool(registry.Container(0))
                          << " any:" << registry.AnyEnabled() << std::endl;
            });
            AppLoggerRegistry::Instance().Log(int(LogCategory::MAIN), std::string("early"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "enabled:0 container:0 any:0");
}

// FIRST and THIRD share the value 5, and SECOND counts on from FIRST to 6. That gives four
// enumerators, one value held twice.
MIROVANE_NAMED_ENUM(TestKind, NONE = 0, FIRST = 5, SECOND, THIRD = 5)

TEST(NamedEnum, NamesAndValuesInDeclarationOrder)
{
    NamedEnum& categories = namedEnumOf(LogCategory());
    // LogCategory declares 29 names, so 29 lies outside the range and gets an empty name.
    EXPECT_EQ(categories.Count(), 29);
    EXPECT_EQ(enumName(LogCategory(21)), "bVRN");
    EXPECT_EQ(enumName(LogCategory::test2), "test2");
    EXPECT_EQ(enumName(LogCategory(29)), "");
    // Lookup ignores case, and an unknown name returns the fallback given as the second argument.
    EXPECT_EQ(enumFromNameNoCase("main", LogCategory::test1), LogCategory::MAIN);
    EXPECT_EQ(enumFromNameNoCase("BPMC", LogCategory::test1), LogCategory::bPMC);
    EXPECT_EQ(enumFromNameNoCase("nothing", LogCategory::test1), LogCategory::test1);

    // Raw texts with their own values.
    NamedEnum& kinds = namedEnumOf(TestKind());
    EXPECT_EQ(kinds.Count(), 4);
    EXPECT_STREQ(kinds.NameAt(0), "NONE");
    EXPECT_EQ(kinds.ValueAt(2), 6);
    // A value held by two enumerators is named after the one declared first.
    EXPECT_EQ(enumName(TestKind(5)), "FIRST");  // the first enumerator with the value
    EXPECT_EQ(enumName(TestKind::SECOND), "SECOND");
    EXPECT_EQ(enumFromNameNoCase("third", TestKind::NONE), TestKind::THIRD);
}

TEST(NamedEnum, NameComparisonStopsAtTheNameEnd)
{
    struct Case
    {
        const char* raw;
        const char* text;
        bool matches;
    };
    // The raw text may carry "= value", with or without spaces, after the name, and matching stops
    // at the name's end. A shorter text ("non"), a longer one ("nonex"), a trailing space ("MAIN
    // ") and a non-ASCII byte all fail to match, while two empty texts match.
    const Case cases[] = {
        {"NONE = 0", "none", true},  {"NONE = 0", "NONE", true},     {"NONE = 0", "non", false},
        {"NONE = 0", "nonex", false}, {"NONE=0", "None", true},      {"MAIN", "main", true},
        {"MAIN", "MAIN ", false},    {"b_1", "B_1", true},           {"ab", "a\xc2", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamedEnum::NameMatchesNoCase(c.raw, c.text), c.matches) << c.raw << " / " << c.text;
    // The name ends at '=', a space, a tab, a newline or the terminating zero, but a comma does
    // not end it.
    for (char c : {'=', ' ', '\t', '\n', '\0'})
        EXPECT_TRUE(NamedEnum::IsNameEnd(c));
    EXPECT_FALSE(NamedEnum::IsNameEnd(','));
}
