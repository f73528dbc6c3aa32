/*
 * Reads pixels back from OpenGL textures and framebuffers into memory, for the component types
 * std::int8_t, std::uint8_t and float that are instantiated at the end. Every read picks its
 * OpenGL format through pixelFormat and its type through componentType. A PackState object sets
 * the pack parameters for the read and puts the earlier ones back when it goes out of scope. The
 * allocating forms size their buffer with detail::readBackElementCount, zero it, and pass it to
 * the matching Into or region reader. Framebuffer reads go through the current QOpenGLContext's
 * functions; texture reads call OpenGL directly and leave the 2D texture binding at 0.
 */
#include "glreadback.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Declared only, so a component type without one of the three specialisations below fails to link.
template <typename T>
GLenum componentType();
template <>
GLenum componentType<std::int8_t>() { return GL_BYTE; }
template <>
GLenum componentType<std::uint8_t>() { return GL_UNSIGNED_BYTE; }
template <>
GLenum componentType<float>() { return GL_FLOAT; }

// The pixel format of a channel count; 0 for a count that has none.
GLenum pixelFormat(int channels)
{
    // Three and four channels read in blue-green-red order, so a four-channel byte pixel lands in
    // memory as B, G, R, A; the 0 result makes every caller skip its read.
    switch (channels) {
    case 1:
        return GL_RED;
    case 2:
        return GL_RG;
    case 3:
        return GL_BGR;
    case 4:
        return GL_BGRA;
    default:
        return 0;
    }
}

// Sets the pack state for one read and puts back what was in force before.
class PackState
{
public:
    // The four current pack values are queried before the new ones are applied, so the destructor
    // can restore exactly what was in force.
    PackState(int alignment, int rowLength, int skipPixels, int skipRows)
    {
        glGetIntegerv(GL_PACK_ALIGNMENT, &saved[0]);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &saved[1]);
        glGetIntegerv(GL_PACK_SKIP_PIXELS, &saved[2]);
        glGetIntegerv(GL_PACK_SKIP_ROWS, &saved[3]);
        Apply(alignment, rowLength, skipPixels, skipRows);
    }
    ~PackState() { Apply(saved[0], saved[1], saved[2], saved[3]); }

    PackState(const PackState&) = delete;
    PackState& operator=(const PackState&) = delete;

private:
    static void Apply(int alignment, int rowLength, int skipPixels, int skipRows)
    {
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
        glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
        glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    }

    // These are OpenGL's initial pack values, and the queries in the constructor overwrite each of
    // them.
    GLint saved[4] = {4, 0, 0, 0};
};

// Tight rows: every read writes exactly channels x width x height components.
struct TightPacking : PackState
{
    // Alignment 1 removes the padding to a multiple of four bytes at each row end: a 3-channel
    // byte row 5 pixels wide takes 15 bytes, not 16.
    TightPacking() : PackState(1, 0, 0, 0) {}
};

// The level-0 size of the bound 2D texture.
void boundTextureSize(GLint& width, GLint& height)
{
    width = 0;
    height = 0;
    // The sizes start at 0, so a query that writes nothing makes callers treat the texture as
    // empty and skip the read.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
}

GLuint framebufferOrDefault(QOpenGLContext* context, unsigned int framebufferId)
{
    // Id 0 maps to the context's own default framebuffer object, which Qt may give a nonzero name.
    return framebufferId != 0 ? framebufferId : context->defaultFramebufferObject();
}

// Reads the rectangle with the given row length and skips (see readFramebufferRegionInto).
template <typename T>
void readRegion(unsigned int framebufferId, unsigned int readBuffer, int channels, int rowLength, int skipPixels,
                int skipRows, T* buffer, int x0, int y0, int x1, int y1)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* gl = context->functions();
    GLint previous = 0;
    // The binding in force is saved here and bound again at the end, unlike
    // readFramebufferPixelsInto, which always ends on the default framebuffer.
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebufferOrDefault(context, framebufferId));
    {
        // The inner block ends the pack state's life before the rebinding below, so the earlier
        // pack values are back in force when the function returns.
        const PackState packing(1, rowLength, skipPixels, skipRows);
        context->extraFunctions()->glReadBuffer(readBuffer);
        const bool empty = x1 < x0 || y1 < y0;
        // Bounds are inclusive: x0 = 2 and x1 = 5 read 4 columns.
        const GLsizei width = empty ? 0 : x1 - x0 + 1;
        const GLsizei height = empty ? 0 : y1 - y0 + 1;
        const GLenum format = pixelFormat(channels);
        if (format != 0 && width > 0 && height > 0)
            gl->glReadPixels(x0, y0, width, height, format, componentType<T>(), buffer);
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebufferOrDefault(context, GLuint(previous)));
}

} // namespace

namespace detail {

std::size_t readBackElementCount(int channels, int width, int height, std::size_t elementSize)
{
    // Negative sides would wrap to huge values once converted to unsigned, so they are refused
    // first.
    if (channels < 0 || width < 0 || height < 0)
        throw std::bad_array_new_length();
    const unsigned long long count = static_cast<unsigned long long>(channels) * static_cast<unsigned long long>(width)
                                     * static_cast<unsigned long long>(height);
    // The product is formed in 64 bits so it cannot wrap, then bounded so the byte size stays
    // within INT_MAX. For float the limit is 536870911 elements, so 4 channels of 16384 x 16384
    // (1073741824 elements) throws.
    if (count > static_cast<unsigned long long>(INT_MAX) / elementSize)
        throw std::bad_array_new_length();
    return std::size_t(count);
}

} // namespace detail

template <typename T>
void readTexturePixelsInto(unsigned int textureId, int channels, int width, int height, T* buffer)
{
    // The texture is bound to GL_TEXTURE_2D of the active unit, and that binding is reset to 0 on
    // every path at the end.
    glBindTexture(GL_TEXTURE_2D, textureId);
    const GLenum format = pixelFormat(channels);
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    boundTextureSize(textureWidth, textureHeight);
    if (format != 0 && textureWidth > 0 && textureHeight > 0 && width > 0 && height > 0) {
        const TightPacking packing;
        // room counts the caller's buffer in components, and image counts the texture's full
        // level-0 image.
        const std::size_t room = std::size_t(channels) * std::size_t(width) * std::size_t(height);
        const std::size_t image = std::size_t(channels) * std::size_t(textureWidth) * std::size_t(textureHeight);
        // A 4-channel 8 x 8 buffer (256 components) against a 16 x 16 texture (1024) takes the
        // copy aside and keeps the first 256 components, which are the first four texture rows.
        if (image <= room) {
            glGetTexImage(GL_TEXTURE_2D, 0, format, componentType<T>(), buffer);
        } else {
            // The image would run past the buffer: read it aside and keep what fits.
            std::vector<T> whole(image);
            glGetTexImage(GL_TEXTURE_2D, 0, format, componentType<T>(), whole.data());
            std::memcpy(buffer, whole.data(), room * sizeof(T));
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

template <typename T>
std::unique_ptr<T[]> readTexturePixels(unsigned int textureId, int channels, int width, int height)
{
    // The texture is measured first, bound and then unbound, so the buffer can be made large
    // enough for its whole image.
    glBindTexture(GL_TEXTURE_2D, textureId);
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    boundTextureSize(textureWidth, textureHeight);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Room for the sizes asked and for the texture's own image, whichever is larger.
    const int roomWidth = std::max(width, int(textureWidth));
    const int roomHeight = std::max(height, int(textureHeight));
    const std::size_t count = std::max(detail::readBackElementCount(channels, width, height, sizeof(T)),
                                       detail::readBackElementCount(channels, roomWidth, roomHeight, sizeof(T)));
    // The () zero-fills the buffer, so anything the read leaves untouched, such as an unknown
    // channel count or an empty texture, reads as 0.
    std::unique_ptr<T[]> buffer(new T[count]());
    readTexturePixelsInto(textureId, channels, roomWidth, roomHeight, buffer.get());
    return buffer;
}

template <typename T>
void readFramebufferPixelsInto(unsigned int framebufferId, unsigned int readBuffer, int channels, int width,
                               int height, T* buffer)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* gl = context->functions();
    // GL_FRAMEBUFFER binds both the read and draw targets, and glReadBuffer then picks the
    // attachment to read.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebufferOrDefault(context, framebufferId));
    context->extraFunctions()->glReadBuffer(readBuffer);
    const GLenum format = pixelFormat(channels);
    // An unknown channel count or a non-positive size skips the read, but the binding and
    // read-buffer changes above have already happened.
    if (format != 0 && width > 0 && height > 0) {
        const TightPacking packing;
        gl->glReadPixels(0, 0, width, height, format, componentType<T>(), buffer);
    }
    // The default framebuffer is bound afterwards, whatever was bound before the call.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
}

template <typename T>
std::unique_ptr<T[]> readFramebufferPixels(unsigned int framebufferId, unsigned int readBuffer, int channels,
                                           int width, int height)
{
    // The buffer is exactly channels x width x height elements; readBackElementCount throws for
    // negative sizes before allocation.
    std::unique_ptr<T[]> buffer(new T[detail::readBackElementCount(channels, width, height, sizeof(T))]());
    readFramebufferPixelsInto(framebufferId, readBuffer, channels, width, height, buffer.get());
    return buffer;
}

template <typename T>
void readFramebufferRegionInto(unsigned int framebufferId, unsigned int readBuffer, int channels, int rowLength,
                               T* buffer, int x0, int y0, int x1, int y1)
{
    // x0 and y0 also serve as the skips, so pixel (x0, y0) lands at its own place: with 4
    // channels, rowLength 100, x0 = 10 and y0 = 20, the first element written is 4 * (20 * 100 +
    // 10) = 8040.
    readRegion(framebufferId, readBuffer, channels, rowLength, x0, y0, buffer, x0, y0, x1, y1);
}

template <typename T>
std::unique_ptr<T[]> readFramebufferRegion(unsigned int framebufferId, unsigned int readBuffer, int channels,
                                           int /*rowLength*/, int x0, int y0, int x1, int y1)
{
    // An empty rectangle returns null without touching OpenGL.
    if (x1 < x0 || y1 < y0)
        return nullptr;
    // The sides are computed in long long so x1 - x0 + 1 cannot overflow int, then clamped to
    // INT_MAX. x0 = INT_MIN with x1 = INT_MAX gives 4294967296, which is clamped, and
    // readBackElementCount then throws.
    const int width = int(std::min<long long>(static_cast<long long>(x1) - x0 + 1, INT_MAX));
    const int height = int(std::min<long long>(static_cast<long long>(y1) - y0 + 1, INT_MAX));
    std::unique_ptr<T[]> buffer(new T[detail::readBackElementCount(channels, width, height, sizeof(T))]());
    // No skips and tight rows: the rectangle starts at the buffer's start and fills it.
    readRegion(framebufferId, readBuffer, channels, 0, 0, 0, buffer.get(), x0, y0, x1, y1);
    return buffer;
}

// The component types in use.
template void readTexturePixelsInto<std::int8_t>(unsigned int, int, int, int, std::int8_t*);
template void readTexturePixelsInto<std::uint8_t>(unsigned int, int, int, int, std::uint8_t*);
template void readTexturePixelsInto<float>(unsigned int, int, int, int, float*);
template std::unique_ptr<std::int8_t[]> readTexturePixels<std::int8_t>(unsigned int, int, int, int);
template std::unique_ptr<std::uint8_t[]> readTexturePixels<std::uint8_t>(unsigned int, int, int, int);
template std::unique_ptr<float[]> readTexturePixels<float>(unsigned int, int, int, int);
// Framebuffer forms exist only for std::uint8_t and float, and any other component type fails to
// link.
template void readFramebufferPixelsInto<std::uint8_t>(unsigned int, unsigned int, int, int, int, std::uint8_t*);
template void readFramebufferPixelsInto<float>(unsigned int, unsigned int, int, int, int, float*);
template std::unique_ptr<std::uint8_t[]> readFramebufferPixels<std::uint8_t>(unsigned int, unsigned int, int, int, int);
template std::unique_ptr<float[]> readFramebufferPixels<float>(unsigned int, unsigned int, int, int, int);
template void readFramebufferRegionInto<std::uint8_t>(unsigned int, unsigned int, int, int, std::uint8_t*, int, int,
                                                      int, int);
template void readFramebufferRegionInto<float>(unsigned int, unsigned int, int, int, float*, int, int, int, int);
template std::unique_ptr<std::uint8_t[]> readFramebufferRegion<std::uint8_t>(unsigned int, unsigned int, int, int, int,
                                                                             int, int, int);
template std::unique_ptr<float[]> readFramebufferRegion<float>(unsigned int, unsigned int, int, int, int, int, int,
                                                               int);
