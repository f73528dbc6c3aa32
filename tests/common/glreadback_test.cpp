/*
 * Tests the read-back helpers of glreadback.h in a real OpenGL context on an offscreen surface.
 * Each read goes into a GuardedBuffer, whose trailing guard bytes show any write past the size the
 * caller asked for, and SetAwkwardPacking sets pack state under which a plain glReadPixels would
 * misplace pixels or overrun; the tests then check that the pack state and bindings come back as
 * expected. The cases cover one to four channels, three and four being blue first, several element
 * types, textures larger than the buffer, bottom-first framebuffer rows, regions, unknown channel
 * counts, size limits and calls without a current context.
 */
#include "glreadback.h"

#include <gtest/gtest.h>


#include <QColor>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Every byte past the requested size starts as this value; any change there means an overrun.
const std::uint8_t guardByte = 0xAB;
const int guardSize = 64;

// A real OpenGL context on the test's X server, current for the life of the fixture.
class GlReadBack : public ::testing::Test
{
protected:
    // A fatal failure here ends SetUp, and Google Test then skips the test body.
    void SetUp() override
    {
        surface.create();
        ASSERT_TRUE(context.create()) << "no OpenGL context";
        ASSERT_TRUE(context.makeCurrent(&surface));
        gl = context.functions();
    }

    void TearDown() override { context.doneCurrent(); }

    // An RGBA8 texture with the pixels given row by row.
    GLuint MakeTexture(int width, int height, const std::vector<std::uint8_t>& rgba)
    {
        GLuint texture = 0;
        gl->glGenTextures(1, &texture);
        gl->glBindTexture(GL_TEXTURE_2D, texture);
        // Input rows are read tightly packed.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // Unbound again so tests can check that the helpers leave texture binding 0.
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        textures.push_back(texture);
        return texture;
    }

    // A framebuffer of the size, cleared to the colour, with one pixel in another colour.
    std::unique_ptr<QOpenGLFramebufferObject> MakeFramebuffer(QSize size, QColor fill, QPoint at, QColor mark)
    {
        // An RGBA8 texture with no depth or stencil, so each channel holds 8 bits and reads back
        // exactly.
        auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment,
                                                                      GL_TEXTURE_2D, GL_RGBA8);
        framebuffer->bind();
        gl->glClearColor(fill.redF(), fill.greenF(), fill.blueF(), fill.alphaF());
        gl->glClear(GL_COLOR_BUFFER_BIT);
        // A one-pixel scissor limits the second clear to the mark at `at`.
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(at.x(), at.y(), 1, 1);
        gl->glClearColor(mark.redF(), mark.greenF(), mark.blueF(), mark.alphaF());
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glDisable(GL_SCISSOR_TEST);
        return framebuffer;
    }

    GLint Integer(GLenum name)
    {
        GLint value = -1;
        gl->glGetIntegerv(name, &value);
        return value;
    }

    // Pack state that a careless read would run past its buffer with.
    void SetAwkwardPacking()
    {
        // With these values a read that followed them would start at ((2 * 100) + 3) pixels in and
        // pad rows to 8 bytes, far past a tight buffer.
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 8);
        gl->glPixelStorei(GL_PACK_ROW_LENGTH, 100);
        gl->glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
        gl->glPixelStorei(GL_PACK_SKIP_ROWS, 2);
    }

    void ExpectAwkwardPacking()
    {
        EXPECT_EQ(Integer(GL_PACK_ALIGNMENT), 8);
        EXPECT_EQ(Integer(GL_PACK_ROW_LENGTH), 100);
        EXPECT_EQ(Integer(GL_PACK_SKIP_PIXELS), 3);
        EXPECT_EQ(Integer(GL_PACK_SKIP_ROWS), 2);
    }

    QOffscreenSurface surface;
    QOpenGLContext context;
    QOpenGLFunctions* gl = nullptr;
    std::vector<GLuint> textures;
};

// A buffer of `size` elements followed by guard bytes.
struct GuardedBuffer
{
    // The whole vector starts as guard bytes, so areas a read leaves alone also read as guardByte.
    explicit GuardedBuffer(std::size_t size) : size(size), bytes(size + guardSize, guardByte) {}
    std::uint8_t* data() { return bytes.data(); }
    bool GuardIntact() const
    {
        // Only the bytes from size on are checked; the front is the read's own space.
        for (std::size_t i = size; i < bytes.size(); ++i) {
            if (bytes[i] != guardByte)
                return false;
        }
        return true;
    }
    std::size_t size;
    std::vector<std::uint8_t> bytes;
};

} // namespace

TEST_F(GlReadBack, TextureComponentsInBlueFirstOrder)
{
    // 3 x 2 pixels: row 0 red, green, blue; row 1 white, black, grey.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 1,
                                            255, 255, 255, 255, 0, 0, 0, 0, 100, 100, 100, 100};
    const GLuint texture = MakeTexture(3, 2, rgba);
    SetAwkwardPacking();

    GuardedBuffer four(4 * 3 * 2);
    // With four channels the first pixel, red, comes out as blue, green, red, alpha: 0, 0, 255,
    // 255.
    readTexturePixelsInto<std::uint8_t>(texture, 4, 3, 2, four.data());
    EXPECT_TRUE(four.GuardIntact());
    EXPECT_EQ(std::vector<int>(four.bytes.begin(), four.bytes.begin() + 8), std::vector<int>({0, 0, 255, 255, 0, 255, 0, 128}));

    // Rows of 9 bytes: no padding with the tight packing of the read.
    GuardedBuffer three(3 * 3 * 2);
    // Three channels give blue, green and red with no alpha; bytes 9 to 17 are row 1: white,
    // black, grey.
    readTexturePixelsInto<std::uint8_t>(texture, 3, 3, 2, three.data());
    EXPECT_TRUE(three.GuardIntact());
    EXPECT_EQ(std::vector<int>(three.bytes.begin() + 9, three.bytes.begin() + 18),
              std::vector<int>({255, 255, 255, 0, 0, 0, 100, 100, 100}));

    // With one channel the value is red, normalised to 0..1; index 5 is the grey pixel's 100 /
    // 255.
    const std::unique_ptr<float[]> red = readTexturePixels<float>(texture, 1, 3, 2);
    EXPECT_FLOAT_EQ(red[0], 1.0f);
    EXPECT_FLOAT_EQ(red[1], 0.0f);
    EXPECT_NEAR(red[5], 100 / 255.0f, 1e-6);
    const std::unique_ptr<std::int8_t[]> signedGreen = readTexturePixels<std::int8_t>(texture, 2, 3, 2);
    // Two channels are red and green, so index 3 is pixel 1's green; unsigned 255 becomes the
    // signed maximum 127.
    EXPECT_EQ(signedGreen[3], 127);  // green 255 of pixel 1 as a signed byte

    ExpectAwkwardPacking();
    // The helper left the pack state and texture binding 0 as they were.
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
}

// The texture's own size decides: a buffer smaller than the image is never overrun, and
// the allocating form makes room for the whole image.
TEST_F(GlReadBack, TextureLargerThanTheBuffer)
{
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    // 8 x 8 x 4 is 256 bytes, so each byte holds its own index and any position can be told apart.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = std::uint8_t(i);
    const GLuint texture = MakeTexture(8, 8, rgba);

    GuardedBuffer small(4 * 2 * 2);
    // Only 16 bytes are asked for from a 256-byte image; an intact guard shows the read was cut to
    // the caller's size.
    readTexturePixelsInto<std::uint8_t>(texture, 4, 2, 2, small.data());
    EXPECT_TRUE(small.GuardIntact());
    EXPECT_EQ(small.bytes[0], rgba[2]);  // blue first
    // The buffer holds the first 16 bytes of the image's blue-first data: byte 15 is pixel 3's
    // alpha.
    EXPECT_EQ(small.bytes[15], rgba[15]);

    const std::unique_ptr<std::uint8_t[]> whole = readTexturePixels<std::uint8_t>(texture, 4, 2, 2);
    // The allocating form sizes its buffer from the texture, 256 bytes, not from the width and
    // height passed.
    EXPECT_EQ(whole[8 * 8 * 4 - 1], rgba[8 * 8 * 4 - 1]);  // inside the allocation, or ASan says so
}

TEST_F(GlReadBack, FramebufferRowsComeBottomFirst)
{
    // A 5 x 3 framebuffer in (10, 20, 30) with the pixel at x 1, y 0 in (200, 100, 50).
    const auto framebuffer = MakeFramebuffer(QSize(5, 3), QColor(10, 20, 30, 255), QPoint(1, 0), QColor(200, 100, 50, 255));
    QOpenGLFramebufferObject other(QSize(2, 2));
    // Another framebuffer is bound first, so the check below shows the full read leaves the
    // default framebuffer bound, not this one.
    other.bind();
    SetAwkwardPacking();

    GuardedBuffer buffer(3 * 5 * 3);
    readFramebufferPixelsInto<std::uint8_t>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 3, 5, 3, buffer.data());
    EXPECT_TRUE(buffer.GuardIntact());
    // Row 0, the bottom one, comes first: pixel 0 is the fill as 30, 20, 10 and pixel 1 the mark
    // as 50, 100, 200.
    EXPECT_EQ(std::vector<int>(buffer.bytes.begin(), buffer.bytes.begin() + 6), std::vector<int>({30, 20, 10, 50, 100, 200}));
    // The last byte is the red of the top row's last pixel.
    EXPECT_EQ(buffer.bytes[3 * 5 * 3 - 1], 10);
    // The default framebuffer is bound afterwards.
    EXPECT_EQ(GLuint(Integer(GL_FRAMEBUFFER_BINDING)), context.defaultFramebufferObject());
    ExpectAwkwardPacking();

    const std::unique_ptr<float[]> floats =
        readFramebufferPixels<float>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 4, 5, 3);
    // Index 4 is pixel 1's blue, 50 / 255; index 59 is the last pixel's alpha.
    EXPECT_NEAR(floats[4], 50 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(floats[4 * 15 - 1], 1.0f);
}

TEST_F(GlReadBack, RegionsLandAtTheirOwnPlace)
{
    const auto framebuffer = MakeFramebuffer(QSize(5, 3), QColor(10, 20, 30, 255), QPoint(2, 1), QColor(200, 100, 50, 255));
    QOpenGLFramebufferObject other(QSize(2, 2));
    other.bind();
    SetAwkwardPacking();

    // Rows of 5 pixels; the rectangle x 1..3, y 1..2.
    GuardedBuffer buffer(4 * 5 * 3);
    // Four channels, rows of 5 pixels, rectangle at x 1, y 1, 3 wide and 2 high; each pixel goes
    // to offset 4 * (y * 5 + x).
    readFramebufferRegionInto<std::uint8_t>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 4, 5, buffer.data(), 1, 1, 3, 2);
    EXPECT_TRUE(buffer.GuardIntact());
    const auto pixel = [&buffer](int x, int y) {
        const std::uint8_t* p = buffer.data() + 4 * (y * 5 + x);
        return std::vector<int>({p[0], p[1], p[2], p[3]});
    };
    // The mark at x 2, y 1 lands in its own place, blue first.
    EXPECT_EQ(pixel(2, 1), std::vector<int>({50, 100, 200, 255}));
    EXPECT_EQ(pixel(3, 2), std::vector<int>({30, 20, 10, 255}));
    // Pixels outside the rectangle still hold the guard bytes the buffer started with.
    EXPECT_EQ(pixel(0, 1), std::vector<int>({guardByte, guardByte, guardByte, guardByte}));  // outside: untouched
    EXPECT_EQ(pixel(4, 0), std::vector<int>({guardByte, guardByte, guardByte, guardByte}));
    // The framebuffer bound before is bound again, and the pack state is as it was.
    EXPECT_EQ(GLuint(Integer(GL_FRAMEBUFFER_BINDING)), other.handle());
    ExpectAwkwardPacking();

    // The allocating form holds the rectangle alone, from its first pixel on.
    const std::unique_ptr<std::uint8_t[]> region =
        readFramebufferRegion<std::uint8_t>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 4, 5, 1, 1, 3, 2);
    // The region is 3 x 2 pixels packed tightly, 24 bytes; pixel 1 of its first row is framebuffer
    // pixel (2, 1), the mark.
    EXPECT_EQ(std::vector<int>({region[4], region[5], region[6]}), std::vector<int>({50, 100, 200}));
    // Index 22 is the red of the region's last pixel, the fill's 10.
    EXPECT_EQ(region[4 * 6 - 2], 10);
    EXPECT_EQ(GLuint(Integer(GL_FRAMEBUFFER_BINDING)), other.handle());

    // A rectangle of height 0 gives no buffer at all.
    EXPECT_EQ(readFramebufferRegion<float>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 4, 5, 3, 0, 1, 0), nullptr);
}

TEST_F(GlReadBack, NothingIsReadForAnUnknownChannelCount)
{
    const auto framebuffer = MakeFramebuffer(QSize(2, 2), Qt::red, QPoint(0, 0), Qt::red);
    // A buffer of size 0 is all guard, so any write at all would show.
    GuardedBuffer buffer(0);
    // Channel counts 5 and 0 are refused by all three helpers before anything is read.
    readFramebufferPixelsInto<std::uint8_t>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 5, 2, 2, buffer.data());
    readFramebufferRegionInto<std::uint8_t>(framebuffer->handle(), GL_COLOR_ATTACHMENT0, 5, 0, buffer.data(), 0, 0, 1, 1);
    readTexturePixelsInto<std::uint8_t>(framebuffer->texture(), 0, 2, 2, buffer.data());
    EXPECT_TRUE(buffer.GuardIntact());
}

TEST_F(GlReadBack, BufferSizesBeyondThirtyOneBitsAreRefused)
{
    // 4 * 16384 * 8191 floats are 2147221504 bytes, just below 2^31; with 8192 rows the size
    // reaches 2^31 bytes and is refused.
    EXPECT_EQ(detail::readBackElementCount(4, 16384, 8191, sizeof(float)), std::size_t(4) * 16384 * 8191);
    EXPECT_THROW(detail::readBackElementCount(4, 16384, 8192, sizeof(float)), std::bad_array_new_length);
    // The allocating read refuses the same size before it allocates or reads.
    EXPECT_THROW(readFramebufferPixels<float>(0, GL_BACK, 4, 16384, 8192), std::bad_array_new_length);
    // A negative width is refused through the same exception.
    EXPECT_THROW(detail::readBackElementCount(4, -1, 2, 1), std::bad_array_new_length);
}

TEST(GlReadBackWithoutContext, FramebufferReadsDoNothing)
{
    // A plain test, not the fixture, so no context is current.
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    GuardedBuffer buffer(0);
    readFramebufferPixelsInto<std::uint8_t>(0, GL_BACK, 4, 2, 2, buffer.data());
    readFramebufferRegionInto<float>(0, GL_BACK, 4, 0, reinterpret_cast<float*>(buffer.data()), 0, 0, 1, 1);
    EXPECT_TRUE(buffer.GuardIntact());
    const std::unique_ptr<std::uint8_t[]> read = readFramebufferPixels<std::uint8_t>(0, GL_BACK, 4, 2, 2);
    // Without a context the allocating form still returns a buffer of the full 16 bytes, and it
    // reads as zeros.
    EXPECT_EQ(read[15], 0);
}
