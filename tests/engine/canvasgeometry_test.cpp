// The sizes that follow from an artwork's size, and the window-to-artwork mapping.

#include "CanvasGeometry.h"
#include "IconCache.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CanvasGeometry, PaintSideOffsetsAndRatio)
{
    struct Case
    {
        tg::Size size;
        bool exact;
        int paintSide, offsetX, offsetY;
        float ratio;
    };
    // Without exact, the paint side is 1.5 times the shorter side, capped at 2400, and centred on
    // the artwork. For 1920x1080 that gives 1620, with offsets (1920-1620)/2 = 150 and
    // (1080-1620)/2 = -270. For 3072x2304 the cap holds the side at 2400, so the ratio is
    // 2400/2304. At 10x10, the offset (10-15)/2 = -2.5 is expected as -2.
    const Case cases[] = {
        {{1920, 1080}, false, 1620, 150, -270, 1.5f},
        {{100, 100}, false, 150, -25, -25, 1.5f},
        {{3072, 2304}, false, 2400, 336, -48, 2400.0f / 2304},
        {{4096, 2160}, false, 2400, 848, -120, 2400.0f / 2160},
        {{1920, 1080}, true, 1080, 420, 0, 1.0f},
        {{10, 10}, false, 15, -2, -2, 1.5f},
    };
    for (const Case& c : cases) {
        const CanvasGeometry g = canvasGeometryFor(c.size, c.exact);
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height << (c.exact ? " exact" : ""));
        EXPECT_EQ(g.paintSide, c.paintSide);
        EXPECT_EQ(g.minSide, std::min(c.size.width, c.size.height));
        EXPECT_EQ(g.paintOffsetX, c.offsetX);
        EXPECT_EQ(g.paintOffsetY, c.offsetY);
        EXPECT_FLOAT_EQ(g.paintRatio, c.ratio);
    }
    // A size far beyond any buffer still computes without overflowing.
    EXPECT_EQ(canvasGeometryFor({INT_MAX, INT_MAX}, false).paintSide, 2400);
}

TEST(CanvasGeometry, SizesTheBuffersCannotHaveAreRefused)
{
    struct Case
    {
        tg::Size size;
        bool exact;
        bool fits;
    };
    // The limit is inclusive: 16384 fits while 16385 on either side does not. A zero or negative
    // side never fits.
    const Case cases[] = {
        {{4096, 2160}, false, true}, {{1, 1}, false, true},       {{0, 100}, false, false},
        {{100, 0}, false, false},    {{-5, 5}, false, false},     {{16385, 10}, false, false},
        {{10, 16385}, false, false}, {{INT_MAX, INT_MAX}, false, false},
        {{16384, 16384}, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvasFitsLimits(c.size, c.exact, 16384), c.fits) << c.size.width << "x" << c.size.height;
    // The paint buffer can be larger than the artwork.
    EXPECT_FALSE(canvasFitsLimits({1500, 1500}, false, 2000));
    // Without exact, the paint side is 1.5 x 1500 = 2250, which is over 2000. With exact it is
    // 1500, which fits.
    EXPECT_TRUE(canvasFitsLimits({1500, 1500}, true, 2000));
}

TEST(CanvasGeometry, ArtworkIsScaledDownToFitNeverUp)
{
    // The scale is the smaller of the two ratios, here 1300/1920 ≈ 0.677 against 900/1080 ≈ 0.833,
    // and it is capped at 1.
    EXPECT_NEAR(fitScale(1920, 1080, 1300, 900), 0.677, 0.001);
    EXPECT_EQ(fitScale(800, 600, 1300, 900), 1.0f);
    EXPECT_EQ(fitScale(1000, 500, 800, 600), 0.8f);
    EXPECT_EQ(fitScale(500, 1000, 800, 600), 0.6f);
}

TEST(CanvasGeometry, WindowPointsInArtworkPixels)
{
    // At scale 0.8 the 1000x500 artwork covers 800x400, centred at y offset 100. So (400, 300)
    // maps to (400/0.8, 200/0.8).
    const ofVec2f p = windowToCanvas(400, 300, 800, 600, 1000, 500, 0.8f);
    EXPECT_FLOAT_EQ(p.x, 500);
    EXPECT_FLOAT_EQ(p.y, 250);
    const ofVec2f corner = windowToCanvas(0, 100, 800, 600, 1000, 500, 0.8f);
    EXPECT_NEAR(corner.x, 0, 1e-4);
    EXPECT_NEAR(corner.y, 0, 1e-4);
    // A smaller artwork sits centred at scale 1.
    const ofVec2f centred = windowToCanvas(150, 120, 400, 300, 200, 200, 1.0f);
    EXPECT_FLOAT_EQ(centred.x, 50);
    EXPECT_FLOAT_EQ(centred.y, 70);
    // A zero scale leaves the shifted point undivided.
    const ofVec2f unscaled = windowToCanvas(450, 320, 800, 600, 1000, 500, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.x, 50);
    EXPECT_FLOAT_EQ(unscaled.y, 20);
}

TEST(IconCache, SizeClasses)
{
    // Each side is floored to a multiple of 10, and anything below 0 becomes 0. So 79 gives 70 and
    // 19.99 gives 10.
    const std::pair<std::pair<float, float>, IconSizeKey> cases[] = {
        {{75, 75}, {70, 70}}, {{79, 71}, {70, 70}}, {{80, 80}, {80, 80}}, {{9.5f, 200}, {0, 200}},
        {{0, -4}, {0, 0}},    {{10, 19.99f}, {10, 10}},
    };
    for (const auto& [size, key] : cases)
        EXPECT_EQ(makeIconSizeKey(size.first, size.second), key) << size.first << "x" << size.second;
    // Keys order by width first and then by height.
    EXPECT_TRUE(makeIconSizeKey(70, 90) < makeIconSizeKey(80, 10));
    EXPECT_TRUE(makeIconSizeKey(70, 10) < makeIconSizeKey(70, 20));
}
