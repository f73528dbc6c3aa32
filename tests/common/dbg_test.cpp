/*
 * Tests the line writer of the Dbg singleton. A line has a prefix of bracketed elapsed seconds, an
 * optional thread number, a file field padded or cut to 40 characters and a right-aligned line
 * number. Lines go into a string stream so their exact text can be matched. Further tests cover
 * thread numbering, writing after exit handlers, function-name resolution and path splitting. All
 * tests share the singleton, so any field a test changes is put back before it ends.
 */
#include "dbg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

namespace {

// Captures one line written through the shared singleton.
std::string writeLine(const char* file, int line, const std::string& text)
{
    std::ostringstream stream;
    Dbg::Instance().WriteLine(stream, file, line, text);
    return stream.str();
}

// What follows "] thr#N " in a line.
std::string afterThreadNumber(const std::string& line)
{
    const std::size_t start = line.find("thr#");
    // Skips "thr#" and the number, returning everything after the next space.
    return line.substr(line.find(' ', start) + 1);
}

} // namespace

TEST(DebugLine, PrefixHasSecondsThreadFileAndLine)
{
    const std::string line = writeLine("../src/mirovane/ofApp.cpp", 265, "blurX ok:1");
    // "../src/mirovane/ofApp.cpp" is 25 characters, padded with 15 spaces to the 40-character
    // field. The line number is right-aligned in five columns and followed by "> ".
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\[ {4}\d\.\d\d\] thr#\d+ \.\./src/mirovane/ofApp\.cpp {15}:  265> blurX ok:1\n)")))
        << line;
}

TEST(DebugLine, FileFieldAndLineNumberWidths)
{
    struct Case
    {
        std::string file;
        int line;
        std::string expected;  // the line after the thread number
    };
    const std::string forty(40, 'a');
    // A 40-character name stays whole, and a 41-character one keeps its last 40. A 25-character
    // name is padded with 15 spaces, and a line number wider than five columns is printed in full.
    const Case cases[] = {
        {forty, 1, forty + ":    1> t\n"},
        {"b" + forty, 1, forty + ":    1> t\n"},
        {std::string(25, 'c'), 7, std::string(25, 'c') + std::string(15, ' ') + ":    7> t\n"},
        {"f", 123456, "f" + std::string(39, ' ') + ":123456> t\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterThreadNumber(writeLine(c.file.c_str(), c.line, "t")), c.expected) << c.file;
}

TEST(DebugLine, EmptyTextEndsAfterPrompt)
{
    const std::string line = writeLine("x", 1, "");
    // The "> " prompt is still written before the newline.
    EXPECT_EQ(line.substr(line.size() - 3), "> \n");
}

TEST(DebugLine, WithoutThreadNumbersTheFileFollowsTheTime)
{
    // Turned off only around this one call and restored because the singleton is shared with other
    // tests.
    Dbg::Instance().showThreadNumbers = false;
    const std::string line = writeLine("file.cpp", 3, "x");
    Dbg::Instance().showThreadNumbers = true;
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\[ +\d+\.\d\d\] file\.cpp +:    3> x\n)"))) << line;
}

TEST(DebugLine, ThreadsAreNumberedInOrderOfFirstUse)
{
    // Numbers are handed out in order of first request. The main thread is expected to be 0 here
    // and the new thread 1, and asking again returns the same number.
    const int first = Dbg::Instance().ThreadNumber();
    int second = -2;
    std::thread other([&] { second = Dbg::Instance().ThreadNumber(); });
    other.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Dbg::Instance().ThreadNumber(), 0);
}

TEST(DebugLine, ThreadIdsKeepTheirFullWidth)
{
    // Two ids that agree in their lower 32 bits are two threads.
    const Dbg::ThreadId low = 0x1234;
    // Bit 40 set with the same lower bits as low.
    const Dbg::ThreadId high = (Dbg::ThreadId(1) << 40) | 0x1234;
    const int a = Dbg::Instance().ThreadNumberOf(low);
    const int b = Dbg::Instance().ThreadNumberOf(high);
    EXPECT_NE(a, b);
    // A second lookup of the same id returns the existing number rather than a new one.
    EXPECT_EQ(Dbg::Instance().ThreadNumberOf(high), b);
}

TEST(DebugLine, ElapsedTextIsZeroPaddedToSixColumns)
{
    const QString text = Dbg::Instance().ElapsedText();
    EXPECT_EQ(text.size(), 6) << text.toStdString();
    EXPECT_TRUE(text.startsWith("00")) << text.toStdString();
}

TEST(DebugLine, LinesWrittenAfterExitCleanupStaySafe)
{
    // The handler is registered before the context exists, so it runs after the
    // context has been destroyed at exit.
    EXPECT_EXIT(
        {
            std::atexit([] {
                // Runs in the child after Dbg's destructor has printed "Dbg destructor". The line
                // must still appear with time 0.00, no thread number and the 40-character file
                // field, and the lookup must return -1.
                Dbg::Instance().WriteLine(std::cerr, "late.cpp", 9, "after");
                std::cerr << "number " << Dbg::Instance().ThreadNumberOf(1) << std::endl;
            });
            Dbg::Instance().ThreadNumber();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "Dbg destructor\n\\[    0\\.00\\] late\\.cpp {32}:    9> after\nnumber -1");
}

TEST(DebugLine, ResolveFunctionNameUsesTheInnermostNameForCallOperators)
{
    Dbg& dbg = Dbg::Instance();
    // With no names recorded, "operator()" comes back unchanged; with names, the last one recorded
    // is used, and other names pass through.
    EXPECT_STREQ(dbg.ResolveFunctionName("operator()"), "operator()");
    dbg.functionNames = {"outer", "inner"};
    EXPECT_STREQ(dbg.ResolveFunctionName("operator()"), "inner");
    EXPECT_STREQ(dbg.ResolveFunctionName("paint"), "paint");
    // Cleared so that later tests see no recorded names.
    dbg.functionNames.clear();
}

TEST(DebugLine, FileNameOfPath)
{
    // Either separator ends the directory part, whichever comes last; a path ending in a separator
    // gives an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b\\c.cpp", "c.cpp"},
        {"a\\b/c.cpp", "c.cpp"},
        {"plain.cpp", "plain.cpp"},
        {"folder/", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(fileNameOfPath(path), expected) << path;
}
