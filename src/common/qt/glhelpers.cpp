/*
 * Draws quads into the current OpenGL context and uploads textures there. The drawScreenQuad
 * overloads turn a rectangle into a viewport and draw a quad whose buffers makeScreenQuad builds
 * and screenQuadFor keeps for the context, putting back the caller's vertex array and array buffer
 * afterwards. createTexture2D and createTexture1D choose formats from the element type and channel
 * count, upload zeros when given no pixels, and read rows with 1-byte alignment.
 * loadTextureFromFile decodes an image to RGBA bytes and passes it through createTexture2D. The
 * drawing functions return without drawing when no context is current.
 */
#include "glhelpers.h"

#include <QImage>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_2_Core>

#include <cstddef>
#include <vector>

namespace {

// The screen quad's buffers and the function table they were made with. A vertex array
// belongs to one context, so each context gets its own quad; the quad is forgotten when
// its context goes, together with the function table that the context owned.
struct ScreenQuad
{
    QOpenGLContext* context = nullptr;
    QOpenGLFunctions_3_2_Core* gl = nullptr;
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
};

// The caller's vertex array binding is read first and bound again at the end, so building the quad
// leaves that binding as it was.
ScreenQuad makeScreenQuad(QOpenGLContext* context)
{
    ScreenQuad quad;
    quad.context = context;
    quad.gl = context->versionFunctions<QOpenGLFunctions_3_2_Core>();
    if (!quad.gl || !quad.gl->initializeOpenGLFunctions()) {
        quad.gl = nullptr;  // a context below OpenGL 3.2 has no vertex arrays to draw with
        return quad;
    }
    QOpenGLFunctions_3_2_Core& gl = *quad.gl;
    // Corners in normalized device coordinates, counter-clockwise from bottom-left; the indices
    // split the square into triangles 0-1-2 and 0-2-3.
    const GLfloat corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    const GLuint triangles[6] = {0, 1, 2, 0, 2, 3};
    GLint previousArray = 0;
    gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    gl.glGenVertexArrays(1, &quad.vertexArray);
    gl.glBindVertexArray(quad.vertexArray);
    gl.glGenBuffers(1, &quad.vertices);
    gl.glBindBuffer(GL_ARRAY_BUFFER, quad.vertices);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl.glGenBuffers(1, &quad.indices);
    // The element buffer is bound while the quad's vertex array is bound, so that array records it
    // and drawing needs no separate index binding.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.indices);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(triangles), triangles, GL_STATIC_DRAW);
    gl.glBindVertexArray(GLuint(previousArray));
    return quad;
}

// The quad of the current context, made at its first use there.
const ScreenQuad& screenQuadFor(QOpenGLContext* context)
{
    static ScreenQuad quad;
    // Only one quad is kept: a current context that differs from the stored one gets a fresh quad,
    // which replaces the stored one.
    if (quad.context != context) {
        quad = makeScreenQuad(context);
        // Clearing the quad when its context is destroyed means a later context at the same
        // address is not handed the old buffer names.
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [context] {
            if (quad.context == context)
                quad = ScreenQuad();
        });
    }
    return quad;
}

// GL_FLOAT counts 4 bytes; every other type counts 1, which covers the byte types
// internalFormatFor accepts.
std::size_t bytesPerElement(GLenum type) { return type == GL_FLOAT ? 4 : 1; }

// Uploads one texture level with rows tightly packed, whatever the row length, so that
// rows of 3-channel pixels are never read with the default 4-byte row padding.
template <class Upload>
void withTightRows(Upload upload)
{
    // Example: 5 pixels of 3 channels make 15-byte rows; with alignment 4, OpenGL would expect 16
    // and shift every later row by a byte.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    upload();
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

// The caller's pixels, or a zero-filled block of the size the upload reads.
const void* pixelsOrZeros(const void* pixels, std::size_t elements, GLenum type, std::vector<unsigned char>& zeros)
{
    if (pixels)
        return pixels;
    // Example: 4 by 2 pixels of 4 float channels are 32 elements, so 128 zero bytes.
    zeros.assign(elements * bytesPerElement(type), 0);
    return zeros.data();
}

// Negative sizes count as zero, so the product of the sizes cannot wrap to a huge size_t.
std::size_t nonNegative(int value) { return value > 0 ? std::size_t(value) : 0; }

} // namespace

void checkGlError(const char*, int) {}

void queryFramebufferLimits()
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &limit);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &limit);
}

void drawScreenQuad(GLuint, GLint attribute, float x, float y, float width, float height, bool)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    const ScreenQuad& quad = screenQuadFor(context);
    if (!quad.gl)
        return;
    QOpenGLFunctions_3_2_Core& gl = *quad.gl;
    // The quad spans -1 to 1 on both axes, so it fills exactly this viewport.
    gl.glViewport(GLint(x), GLint(y), GLsizei(width), GLsizei(height));

    // The quad's own vertex array every time: another one may be bound since the last call.
    GLint previousArray = 0;
    GLint previousBuffer = 0;
    gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    gl.glBindVertexArray(quad.vertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, quad.vertices);
    gl.glEnableVertexAttribArray(GLuint(attribute));
    // A stride of 8 bytes is two floats per corner; the null offset starts at the beginning of the
    // quad's vertex buffer.
    gl.glVertexAttribPointer(GLuint(attribute), 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    gl.glDisable(GL_LINE_SMOOTH);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // Line smoothing is switched on after the draw whatever its state was before the call.
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glBindVertexArray(GLuint(previousArray));
    gl.glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer));
}

void drawScreenQuad(GLuint program, GLint attribute, const QRect& rect)
{
    const bool valid = rect.left() <= rect.right() && rect.top() <= rect.bottom();
    // QRect edges are inclusive: left 10 and right 19 give a width of 10. A rectangle with right
    // below left gives a zero-sized viewport.
    const float width = valid ? float(rect.right() - rect.left() + 1) : 0.0f;
    const float height = valid ? float(rect.bottom() - rect.top() + 1) : 0.0f;
    drawScreenQuad(program, attribute, float(rect.left()), float(rect.top()), width, height, false);
}

void drawScreenQuad(GLuint program, GLint attribute, const FloatRect& rect)
{
    const bool valid = !rect.isEmpty();
    // FloatRect's right and bottom are taken as the far edges, so the width is the plain
    // difference.
    const float width = valid ? rect.right - rect.left : 0.0f;
    const float height = valid ? rect.bottom - rect.top : 0.0f;
    drawScreenQuad(program, attribute, rect.left, rect.top, width, height, false);
}

void drawFixedTextureQuad(GLuint texture, float x, float y, float width, float height)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* gl = context->functions();
    // Program 0 selects the fixed pipeline for the quad below; the texture is unbound again once
    // the quad is drawn.
    gl->glUseProgram(0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The fixed pipeline's calls are OpenGL 1.0, which every context's library exports.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + width, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + width, y + height);
    glTexCoord2f(0, 1);
    glVertex2f(x, y + height);
    glEnd();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

void drawFixedTextureQuadCentered(GLuint texture, float cx, float cy, float width, float height)
{
    // Example: centre 100 and width 40 give a left edge of 80.
    drawFixedTextureQuad(texture, cx - width * 0.5f, cy - height * 0.5f, width, height);
}

int flipPingPongIndex(int& index, int& out)
{
    // Index 0 reports 0 and moves to 1; any other value reports 1 and moves to 0.
    if (index == 0) {
        out = 0;
        index = 1;
    } else {
        out = 1;
        index = 0;
    }
    return out;
}

void blitColorAttachments(GLuint framebuffer, int x0, int y0, int x1, int y1, const std::vector<GLenum>& attachments)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    // Framebuffer 0 of a context that Qt made need not be its default one (a widget's
    // context draws into a framebuffer object of its own).
    const GLuint defaultFramebuffer = context->defaultFramebufferObject();
    // Only the read framebuffer changes; each attachment is copied into the same rectangle of
    // whatever draw framebuffer the caller has bound, with nearest filtering since source and
    // target sizes match.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer != 0 ? framebuffer : defaultFramebuffer);
    for (GLenum attachment : attachments) {
        gl->glReadBuffer(attachment);
        gl->glDrawBuffers(1, &attachment);
        gl->glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The read binding ends on the context's default framebuffer, not on the one bound before the
    // call.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebuffer);
}

GLenum formatForChannels(int channels)
{
    switch (channels) {
    case 1:
        return GL_RED;
    case 2:
        return GL_RG;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        // Channel counts outside 1 to 4 give GLenum(-1), which OpenGL rejects as an invalid enum.
        return GLenum(-1);
    }
}

GLenum internalFormatFor(GLenum type, int channels)
{
    if (channels < 1 || channels > 4)
        return GLenum(-1);
    // Example: 3 channels of GL_FLOAT give index 2, so GL_RGB32F.
    const int index = channels - 1;
    switch (type) {
    case GL_FLOAT: {
        const GLenum formats[4] = {GL_R32F, GL_RG32F, GL_RGB32F, GL_RGBA32F};
        return formats[index];
    }
    case GL_UNSIGNED_BYTE: {
        const GLenum formats[4] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
        return formats[index];
    }
    case GL_BYTE: {
        const GLenum formats[4] = {GL_R8I, GL_RG8I, GL_RGB8I, GL_RGBA8I};
        return formats[index];
    }
    default:
        return GLenum(-1);
    }
}

QMatrix4x4 ratioScaleMatrix(float a, float b, float c, float d)
{
    // Only the diagonal is set: x scales by c/a and y by d/b; a = 200, c = 100 halve x.
    return QMatrix4x4(c / a, 0, 0, 0, 0, d / b, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

void createTexture2D(GLuint texture, int width, int height, int channels, GLenum type, const void* pixels)
{
    std::vector<unsigned char> zeros;
    // Example: 640 by 480 pixels of 3 channels need 921600 elements when no pixels are given.
    const void* data = pixelsOrZeros(pixels, nonNegative(width) * nonNegative(height) * nonNegative(channels), type, zeros);
    glBindTexture(GL_TEXTURE_2D, texture);
    withTightRows([&] {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormatFor(type, channels)), width, height, 0,
                     formatForChannels(channels), type, data);
    });
    // Edges clamp and filtering is nearest, so each texel is read as stored; the 1D texture below
    // filters linearly and keeps the default wrap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void createTexture1D(GLuint texture, int width, int channels, GLenum type, const void* pixels)
{
    std::vector<unsigned char> zeros;
    const void* data = pixelsOrZeros(pixels, nonNegative(width) * nonNegative(channels), type, zeros);
    glBindTexture(GL_TEXTURE_1D, texture);
    withTightRows([&] {
        glTexImage1D(GL_TEXTURE_1D, 0, GLint(internalFormatFor(type, channels)), width, 0,
                     formatForChannels(channels), type, data);
    });
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_1D, 0);
}

GLuint loadTextureFromFile(const char* path, int* width, int* height)
{
    // Converting to RGBA8888 gives 4 tightly packed byte channels; an unreadable file gives a null
    // image, so a 0 by 0 texture and 0 for both reported sizes.
    const QImage image = QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_RGBA8888);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    createTexture2D(texture, image.width(), image.height(), 4, GL_UNSIGNED_BYTE, image.constBits());
    if (width)
        *width = image.width();
    if (height)
        *height = image.height();
    return texture;
}
