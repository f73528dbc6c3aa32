// Pixels and image files without a window: allocation limits, PNG round trips in memory
// and on disk, failed loads, and pixels-only images.

#include "ofImage.h"
#include "ofPixels.h"
#include "ofUtils.h"

#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdint>
#include <limits>
#include <new>
#include <random>

namespace {

// Pixels with a different value in every byte pattern, so a swapped channel, a flipped
// row or a lost column shows.
ofPixels makeTestPixels(std::size_t width, std::size_t height, std::size_t channels)
{
    // The fixed seed gives the same bytes on every run, so a failure repeats; the cast keeps the
    // low byte of each 32-bit draw.
    ofPixels pixels;
    pixels.allocate(width, height, channels);
    std::mt19937 random(42);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels.getData()[i] = static_cast<unsigned char>(random());
    return pixels;
}

std::string tempPath(const std::string& name) { return (testenv::homePath() + "/" + QString::fromStdString(name)).toStdString(); }

} // namespace

TEST(ofPixels, AllocationIsCheckedForOverflow)
{
    ofPixels pixels;
    pixels.allocate(3, 2, OF_IMAGE_COLOR_ALPHA);
    // 3 × 2 pixels × 4 channels = 24 bytes.
    EXPECT_EQ(pixels.size(), 24u);
    EXPECT_EQ(pixels.getImageType(), OF_IMAGE_COLOR_ALPHA);

    const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    // huge × 3 × 3 exceeds size_t, so the size computation must detect the overflow and throw
    // instead of wrapping to a small allocation.
    EXPECT_THROW(pixels.allocate(huge, 3, 3), std::bad_alloc);
    EXPECT_THROW(pixels.allocate(std::size_t(-1), std::size_t(-1), std::size_t(4)), std::bad_alloc);
    EXPECT_EQ(pixels.size(), 24u) << "a failed allocation keeps the pixels";

    // A zero dimension leaves the pixels unallocated without throwing.
    pixels.allocate(0, 5, 3);
    EXPECT_FALSE(pixels.isAllocated());
}

TEST(ofSaveImage, PngRoundTripsInMemoryAndOnDisk)
{
    for (std::size_t channels : {std::size_t(1), std::size_t(3), std::size_t(4)}) {
        // Odd sizes such as 37 x 23 catch rows that are padded or cut short.
        const ofPixels original = makeTestPixels(37, 23, channels);
        ofBuffer buffer;
        ASSERT_TRUE(ofSaveImage(original, buffer, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST));
        ofPixels decoded;
        ASSERT_TRUE(ofLoadImage(decoded, buffer));
        // Grey images come back as RGB with the grey in every channel.
        if (channels == 1) {
            ASSERT_EQ(decoded.getNumChannels(), 3u);
            EXPECT_EQ(decoded.getColor(5, 7), original.getColor(5, 7));
            EXPECT_EQ(decoded.getColor(36, 22), original.getColor(36, 22));
        } else {
            EXPECT_TRUE(decoded == original) << channels << " channels";
        }
    }

    const ofPixels original = makeTestPixels(64, 48, 3);
    const std::string path = tempPath("round trip.png");
    ASSERT_TRUE(ofSaveImage(original, path, OF_IMAGE_QUALITY_BEST));
    ofPixels fromDisk;
    ASSERT_TRUE(ofLoadImage(fromDisk, path));
    EXPECT_TRUE(fromDisk == original);
}

TEST(ofSaveImage, QualityAppliesToJpegAndFailuresAreReported)
{
    ofPixels gradient;
    gradient.allocate(64, 64, OF_IMAGE_COLOR);
    for (std::size_t y = 0; y < 64; ++y)
        for (std::size_t x = 0; x < 64; ++x)
            gradient.setColor(x, y, ofColor(float(x * 4), float(y * 4), float((x * y) % 256)));
    ofBuffer best, worst;
    ASSERT_TRUE(ofSaveImage(gradient, best, OF_IMAGE_FORMAT_JPEG, OF_IMAGE_QUALITY_BEST));
    ASSERT_TRUE(ofSaveImage(gradient, worst, OF_IMAGE_FORMAT_JPEG, OF_IMAGE_QUALITY_WORST));
    // At best quality the same picture keeps more detail and so takes more bytes.
    EXPECT_GT(best.size(), worst.size());

    ofBuffer untouched("keep");
    // Empty pixels cannot be encoded, and the buffer passed in keeps its content.
    EXPECT_FALSE(ofSaveImage(ofPixels(), untouched));
    EXPECT_EQ(untouched.getText(), "keep");
    EXPECT_FALSE(ofSaveImage(gradient, tempPath("missing folder/x.png")));
}

TEST(ofLoadImage, FailedLoadsLeaveTheTargetUnchanged)
{
    const ofPixels original = makeTestPixels(4, 4, 3);
    ofBuffer png;
    ASSERT_TRUE(ofSaveImage(original, png));
    // Half of a valid PNG: the header is right but the data ends early.
    ofBuffer truncated(png.getData(), png.size() / 2);

    for (const ofBuffer& bad : {ofBuffer(), ofBuffer("not an image"), truncated}) {
        ofPixels pixels = original;
        EXPECT_FALSE(ofLoadImage(pixels, bad));
        EXPECT_TRUE(pixels == original);

        ofImage image;
        // Without a texture the image needs no OpenGL context in this window-free test.
        image.setUseTexture(false);
        image.setFromPixels(original);
        EXPECT_FALSE(image.load(bad));
        EXPECT_TRUE(image.getPixels() == original);
    }
    ofPixels pixels = original;
    EXPECT_FALSE(ofLoadImage(pixels, tempPath("no such file.png")));
    EXPECT_TRUE(pixels == original);
}

TEST(ofImage, PixelsOnlyImageLoadsResizesAndCopies)
{
    const std::string folder = tempPath("data");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    ofSetDataPathRoot(folder);
    // Saved by relative name into the data folder, where the load below is expected to find it.
    ASSERT_TRUE(ofSaveImage(makeTestPixels(40, 20, 4), "picture.png"));

    ofImage image;
    image.setUseTexture(false);
    ASSERT_TRUE(image.load("picture.png"));  // found in the data folder
    EXPECT_EQ(image.getImageType(), OF_IMAGE_COLOR_ALPHA);
    EXPECT_FALSE(image.getTexture().isAllocated());

    image.resize(10, 5);
    EXPECT_EQ(image.getWidth(), 10);
    EXPECT_EQ(image.getHeight(), 5);
    image.resize(0, 5);  // refused
    EXPECT_EQ(image.getWidth(), 10);

    ofImage copy = image;
    EXPECT_TRUE(copy.getPixels() == image.getPixels());
    // A copy of a pixels-only image stays pixels-only.
    EXPECT_FALSE(copy.isUsingTexture());
    copy.getPixels().setColor(0, 0, ofColor(1, 2, 3, 4));
    // The copy owns its pixels: changing one leaves the original's pixel as it was.
    EXPECT_NE(copy.getPixels().getColor(0, 0), image.getPixels().getColor(0, 0));
}
