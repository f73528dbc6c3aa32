// Images, icons, sprites and the OpenGL helpers in a real OpenGL context (a hidden window
// on the test's X server).

#include "DrawingHelpers.h"
#include "IconCache.h"
#include "glhelpers.h"
#include "imageloading.h"
#include "ofAppGLFWWindow.h"
#include "ofFbo.h"
#include "ofGLRenderer.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "gltest.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace {

using gltest::render;

class DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = std::make_unique<ofAppGLFWWindow>();
        mWindow->setup(gltest::hiddenWindowSettings());
        ofSetColor(255);
    }
    void TearDown() override { mWindow.reset(); }

    std::unique_ptr<ofAppGLFWWindow> mWindow;
};

std::string homeFile(const char* name) { return (testenv::homePath() + "/" + name).toStdString(); }

// An image of that size in one colour, written as PNG; returns its path.
std::string writeImage(const char* name, int width, int height, const ofColor& color = ofColor(255, 255, 255))
{
    ofPixels pixels;
    pixels.allocate(std::size_t(width), std::size_t(height), OF_IMAGE_COLOR_ALPHA);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setColor(std::size_t(x), std::size_t(y), color);
    const std::string path = homeFile(name);
    EXPECT_TRUE(ofSaveImage(pixels, path));
    return path;
}

// A white disc filling a square image, transparent around it.
ofPixels discPixels(int side)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(side), std::size_t(side), OF_IMAGE_COLOR_ALPHA);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            pixels.setColor(std::size_t(x), std::size_t(y), ofColor(255, 255, 255, dx * dx + dy * dy <= r * r ? 255 : 0));
        }
    return pixels;
}

bool isRed(const ofPixels& pixels, int x, int y) { return pixels.getColor(std::size_t(x), std::size_t(y)) == ofColor(255, 0, 0); }
bool isBlack(const ofPixels& pixels, int x, int y) { return pixels.getColor(std::size_t(x), std::size_t(y)) == ofColor(0, 0, 0); }

} // namespace

TEST_F(DrawingTest, ImagesLoadFromResourcesOrFiles)
{
    ofImage image;
    loadImageWithResources(":/testimages/dot.png", image);
    ASSERT_EQ(image.getWidth(), 4);
    ASSERT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getPixels().getColor(0, 0), ofColor(255, 0, 0));
    EXPECT_EQ(image.getPixels().getColor(1, 0), ofColor(0, 0, 255));

    // An unknown resource leaves the image as it was.
    loadImageWithResources(":/testimages/none.png", image);
    EXPECT_EQ(image.getWidth(), 4);

    // Other paths go to the toolkit's loading: absolute, or inside the data folder.
    loadImageWithResources(writeImage("file.png", 7, 5), image);
    EXPECT_EQ(image.getWidth(), 7);
    ofSetDataPathRoot(testenv::homePath().toStdString());
    writeImage("images-circle.png", 9, 9);
    ASSERT_TRUE(QFile::rename(testenv::homePath() + "/images-circle.png", testenv::homePath() + "/circle.png"));
    loadImageWithResources("circle.png", image);
    EXPECT_EQ(image.getWidth(), 9);
}

TEST_F(DrawingTest, IconTexturesPerPathAndSizeClass)
{
    const std::string icon = writeImage("icon.png", 64, 64);
    const std::string wide = writeImage("wide.png", 200, 100);

    ofTexture& first = getIconTexture(icon, 75, 75);
    EXPECT_EQ(&getIconTexture(icon, 79, 71), &first);
    EXPECT_NE(&getIconTexture(icon, 80, 80), &first);
    EXPECT_EQ(first.getWidth(), 64);  // never enlarged
    EXPECT_EQ(getIconTexture(icon, 120, 120).getWidth(), 64);
    EXPECT_EQ(getIconTexture(icon, 45, 45).getWidth(), 40);
    const ofTexture& resized = getIconTexture(wide, 75, 30);
    EXPECT_EQ(resized.getWidth(), 70);
    EXPECT_EQ(resized.getHeight(), 30);
    // Under 10 pixels a side cannot be made: the smallest texture is 10 pixels.
    const ofTexture& tiny = getIconTexture(wide, 5, 5);
    EXPECT_EQ(tiny.getWidth(), 10);
    EXPECT_EQ(tiny.getHeight(), 10);

    // The natural size is kept from the first load.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(wide)));
    EXPECT_EQ(getIconImageSize(wide), std::make_pair(200, 100));

    // A missing image is an empty texture of size 0 x 0, not tried again.
    const std::string missing = homeFile("missing.png");
    ofTexture& empty = getIconTexture(missing, 50, 50);
    EXPECT_FALSE(empty.isAllocated());
    EXPECT_EQ(getIconImageSize(missing), std::make_pair(0, 0));
    writeImage("missing.png", 8, 8);
    EXPECT_EQ(&getIconTexture(missing, 50, 50), &empty);
    EXPECT_FALSE(empty.isAllocated());

    // Reloading uploads every cached texture again, now with the new file.
    reloadIconTextures();
    EXPECT_EQ(getIconTexture(missing, 50, 50).getWidth(), 8);
    EXPECT_EQ(getIconTexture(icon, 45, 45).getWidth(), 40);
}

TEST_F(DrawingTest, CircleSpriteDrawsFilledEllipses)
{
    buildUnitQuad(sharedUnitPlane());
    // Before the sprite is loaded nothing shows.
    const ofPixels before = render([] { drawSpriteCircle(32, 32, 20); });
    EXPECT_TRUE(isBlack(before, 32, 32));

    circleSprite().setFromPixels(discPixels(64));
    const ofPixels circle = render([] { drawSpriteCircle(32, 32, 20); });
    EXPECT_EQ(circle.getColor(32, 32), ofColor(255, 255, 255));
    EXPECT_EQ(circle.getColor(32, 14), ofColor(255, 255, 255));
    EXPECT_TRUE(isBlack(circle, 32, 10));
    EXPECT_TRUE(isBlack(circle, 15, 15));  // outside the disc, inside its square

    // Same width, another height: the ellipse is stretched to its own size.
    const ofPixels ellipse = render([] {
        drawSpriteEllipse(32, 32, 0, 20, 20);
        drawSpriteEllipse(32, 32, 0, 20, 60);
    });
    EXPECT_EQ(ellipse.getColor(32, 4), ofColor(255, 255, 255));
    EXPECT_TRUE(isBlack(ellipse, 20, 32));
    const ofPixels inRect = render([] { drawSpriteEllipseInRect(ofRectangle(4, 4, 40, 20)); });
    EXPECT_EQ(inRect.getColor(24, 14), ofColor(255, 255, 255));
    EXPECT_TRUE(isBlack(inRect, 24, 30));
    circleSprite().clear();
}

// Sprites and icons are cached for the whole process, while each window of the process has
// a context of its own: what was cached in a closed window draws again in a new one.
TEST_F(DrawingTest, SpritesAndIconsCachedInAClosedWindowDrawInANewOne)
{
    circleSprite().setFromPixels(discPixels(64));
    const std::string icon = writeImage("icon.png", 16, 16, ofColor(255, 0, 0));
    const auto draw = [&] {
        buildUnitQuad(sharedUnitPlane());
        drawSpriteCircle(16, 32, 10);  // a resized copy of the sprite
        drawSpriteCircle(48, 32, 40);  // the sprite itself, not enlarged
        drawTexturedQuad(getIconTexture(icon, 16, 16), 40, 4, 16, 16, 0.0f);
    };
    for (int window = 0; window < 2; ++window) {
        if (window == 1) {
            mWindow.reset();
            SetUp();
        }
        const ofPixels pixels = render(draw);
        EXPECT_EQ(pixels.getColor(16, 32), ofColor(255, 255, 255)) << "window " << window;
        EXPECT_EQ(pixels.getColor(48, 40), ofColor(255, 255, 255)) << "window " << window;
        EXPECT_TRUE(isRed(pixels, 48, 12)) << "window " << window;
    }
    circleSprite().clear();
}

TEST_F(DrawingTest, TexturedQuadTurnsAboutItsCorner)
{
    buildUnitQuad(sharedUnitPlane());
    ofPixels red;
    red.allocate(2, 2, OF_IMAGE_COLOR);
    for (int i = 0; i < 4; ++i)
        red.setColor(std::size_t(i % 2), std::size_t(i / 2), ofColor(255, 0, 0));
    ofTexture texture;
    texture.loadData(red);

    const ofPixels straight = render([&] { drawTexturedQuad(texture, 10, 10, 20, 10, 0); });
    EXPECT_TRUE(isRed(straight, 12, 12));
    EXPECT_TRUE(isRed(straight, 28, 18));
    EXPECT_TRUE(isBlack(straight, 32, 12));
    // A quarter turn about (40, 10): the quad now runs downwards, to the left of x 40.
    const ofPixels turned = render([&] { drawTexturedQuad(texture, 40, 10, 20, 10, 90); });
    EXPECT_TRUE(isRed(turned, 35, 20));
    EXPECT_TRUE(isRed(turned, 31, 28));
    EXPECT_TRUE(isBlack(turned, 50, 15));
    EXPECT_FALSE(ofGetUsingNormalizedTexCoords());
}

TEST(GlHelperTables, FormatsScaleMatrixAndPingPong)
{
    EXPECT_EQ(formatForChannels(1), GLenum(GL_RED));
    EXPECT_EQ(formatForChannels(4), GLenum(GL_RGBA));
    EXPECT_EQ(formatForChannels(5), GLenum(-1));
    EXPECT_EQ(internalFormatFor(GL_UNSIGNED_BYTE, 4), GLenum(GL_RGBA8));
    EXPECT_EQ(internalFormatFor(GL_FLOAT, 2), GLenum(GL_RG32F));
    EXPECT_EQ(internalFormatFor(GL_BYTE, 3), GLenum(GL_RGB8I));
    EXPECT_EQ(internalFormatFor(GL_SHORT, 1), GLenum(-1));
    EXPECT_EQ(internalFormatFor(GL_FLOAT, 0), GLenum(-1));

    const QMatrix4x4 m = ratioScaleMatrix(2, 4, 1, 8);
    EXPECT_EQ(m, QMatrix4x4(0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));

    int index = 0, out = -1;
    EXPECT_EQ(flipPingPongIndex(index, out), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(flipPingPongIndex(index, out), 1);
    EXPECT_EQ(index, 0);
    index = 7;
    EXPECT_EQ(flipPingPongIndex(index, out), 1);
    EXPECT_EQ(index, 0);
}

// The toolkit's window is no Qt context: the helpers that draw through Qt's function
// tables leave it alone (they are tested in a Qt context with the common library).
TEST_F(DrawingTest, QtTableHelpersDrawNothingInTheToolkitsWindow)
{
    const ofPixels pixels = render([&] {
        drawScreenQuad(0, 0, 0, 0, 64, 64, false);
        drawFixedTextureQuad(0, 0, 0, 64, 64);
        blitColorAttachments(0, 0, 0, 64, 64, {GL_COLOR_ATTACHMENT0});
    });
    EXPECT_EQ(pixels.getColor(5, 5), ofColor(0, 0, 0, 255));  // as cleared
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Rows of 3-channel pixels whose length is not a multiple of 4 bytes are uploaded as
// they are laid out in memory, without reading past them.
TEST_F(DrawingTest, TexturesFromTightlyPackedRows)
{
    const int width = 5, height = 3;
    std::vector<unsigned char> pixels(std::size_t(width * height * 3));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 + 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    createTexture2D(texture, width, height, 3, GL_UNSIGNED_BYTE, pixels.data());

    std::vector<unsigned char> back(pixels.size() + 16, 0xEE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    back.resize(pixels.size());
    EXPECT_EQ(back, pixels);

    // Without pixels: a zero-filled texture of that size.
    createTexture2D(texture, width, height, 3, GL_UNSIGNED_BYTE, nullptr);
    std::vector<unsigned char> zeros(pixels.size(), 0xEE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, zeros.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(zeros, std::vector<unsigned char>(pixels.size(), 0));
    GLint unpack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(unpack, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);

    int w = -1, h = -1;
    const GLuint fromFile = loadTextureFromFile(writeImage("texture.png", 6, 2).c_str(), &w, &h);
    EXPECT_NE(fromFile, 0u);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);
    glDeleteTextures(1, &fromFile);
}
