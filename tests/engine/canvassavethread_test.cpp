// The background canvas saver: requests, replacement, no lost requests, placing a request
// during a write, stopping, and an idle worker that uses no processor.

#include "CanvasSaveThread.h"
#include "ofImage.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

namespace {

std::shared_ptr<ofPixels> imageOf(int width, int height, unsigned char seed)
{
    auto pixels = std::make_shared<ofPixels>();
    pixels->allocate(std::size_t(width), std::size_t(height), OF_IMAGE_COLOR);
    unsigned value = seed;
    for (std::size_t i = 0; i < pixels->size(); ++i) {
        value = value * 1103515245u + 12345u;  // noise, so that the PNG takes a while to write
        pixels->getData()[i] = static_cast<unsigned char>(value >> 16);
    }
    return pixels;
}

std::string pathIn(const char* name)
{
    return (testenv::homePath() + "/" + name).toStdString();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool fileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// The ids of this process's threads.
std::set<QString> threadIds()
{
    const QStringList ids = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::set<QString>(ids.begin(), ids.end());
}

// Whether the thread is blocked in the kernel on a futex with no time-out: how a thread
// waiting on a condition variable without a deadline sleeps, using no processor until it
// is woken. A thread that polls, or waits with a time-out, is caught out.
bool sleepsUntilWoken(const QString& threadId)
{
    std::ifstream file(("/proc/self/task/" + threadId + "/syscall").toStdString());
    long number = -1;
    std::string address, operation, value, timeout;
    file >> number >> address >> operation >> value >> timeout;
    return file && number == SYS_futex && timeout == "0x0";
}

} // namespace

TEST(CanvasSaveThread, WritesTheImageAndSkipsAnEmptyOne)
{
    CanvasSaveThread saver;
    saver.startThread();
    saver.schedule(std::make_shared<ofPixels>(), pathIn("empty.png"));
    saver.schedule(nullptr, pathIn("null.png"));
    const auto image = imageOf(8, 6, 1);
    saver.schedule(image, pathIn("canvas.png"));
    ASSERT_TRUE(waitFor([&] { return fileExists(pathIn("canvas.png")) && !saver.hasPendingRequest(); }));
    saver.waitForThread(true);

    ofPixels written;
    ASSERT_TRUE(ofLoadImage(written, pathIn("canvas.png")));
    EXPECT_EQ(written, *image);
    EXPECT_FALSE(fileExists(pathIn("empty.png")));
    EXPECT_FALSE(fileExists(pathIn("null.png")));
}

TEST(CanvasSaveThread, ANewerRequestReplacesOneNotYetTaken)
{
    CanvasSaveThread saver;
    saver.schedule(imageOf(4, 4, 1), pathIn("first.png"));
    saver.schedule(imageOf(4, 4, 2), pathIn("second.png"));
    saver.startThread();
    ASSERT_TRUE(waitFor([&] { return fileExists(pathIn("second.png")) && !saver.hasPendingRequest(); }));
    saver.waitForThread(true);
    EXPECT_FALSE(fileExists(pathIn("first.png")));
}

TEST(CanvasSaveThread, ARequestPlacedDuringAWriteIsWrittenToo)
{
    CanvasSaveThread saver;
    saver.startThread();
    for (int round = 0; round < 3; ++round) {
        const std::string big = pathIn(("big" + std::to_string(round) + ".png").c_str());
        const std::string small = pathIn(("small" + std::to_string(round) + ".png").c_str());
        saver.schedule(imageOf(1500, 1500, 3), big);
        // Taken: the worker is writing it now.
        ASSERT_TRUE(waitFor([&] { return !saver.hasPendingRequest(); }));
        saver.schedule(imageOf(4, 4, 4), small);
        EXPECT_TRUE(waitFor([&] { return fileExists(small); })) << round;
        EXPECT_TRUE(fileExists(big));
    }
    saver.waitForThread(true);
}

TEST(CanvasSaveThread, AnIdleWorkerSleepsAndStopsAtOnce)
{
    const std::set<QString> before = threadIds();
    CanvasSaveThread saver;
    saver.startThread();
    std::set<QString> started = threadIds();
    for (const QString& id : before)
        started.erase(id);
    ASSERT_EQ(started.size(), 1u);
    const QString worker = *started.begin();
    EXPECT_TRUE(waitFor([&] { return sleepsUntilWoken(worker); }));

    const auto start = std::chrono::steady_clock::now();
    saver.waitForThread(true);
    EXPECT_FALSE(saver.isThreadRunning());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(CanvasSaveThread, StoppingDuringAWriteFinishesTheFile)
{
    CanvasSaveThread saver;
    saver.startThread();
    const auto image = imageOf(1200, 1200, 5);
    saver.schedule(image, pathIn("last.png"));
    ASSERT_TRUE(waitFor([&] { return !saver.hasPendingRequest(); }));
    saver.waitForThread(true);
    ofPixels written;
    ASSERT_TRUE(ofLoadImage(written, pathIn("last.png")));
    EXPECT_EQ(written, *image);
}

TEST(CanvasSaveThread, PlacingARequestNeverWaitsForAWrite)
{
    // The first write goes into a pipe that no one reads yet, so it stays in progress until
    // the test reads the pipe.
    const std::string pipe = pathIn("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    CanvasSaveThread saver;
    saver.startThread();
    const auto image = imageOf(16, 16, 6);
    saver.schedule(image, pipe);
    ASSERT_TRUE(waitFor([&] { return !saver.hasPendingRequest(); }));

    std::atomic<bool> placed{false};
    std::thread placing([&] {
        saver.schedule(imageOf(4, 4, 7), pathIn("next.png"));
        placed = true;
    });
    const bool placedDuringTheWrite = waitFor([&] { return placed.load(); });

    std::ifstream reader(pipe, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    placing.join();
    EXPECT_TRUE(placedDuringTheWrite);
    EXPECT_TRUE(waitFor([&] { return fileExists(pathIn("next.png")); }));
    saver.waitForThread(true);

    ofPixels decoded;
    ofBuffer buffer(written.data(), written.size());
    ASSERT_TRUE(ofLoadImage(decoded, buffer));
    EXPECT_EQ(decoded, *image);
}
