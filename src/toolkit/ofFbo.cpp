/*
 * Implements ofFbo on OpenGL frame buffer objects. allocate builds a texture and a Buffers record
 * with the frame buffer names, size, sample count and the context generation they belong to; ofFbo
 * and a hook on its texture share that record. begin pushes the draw frame buffer as the
 * renderer's target and end pops it, marking a multisampled buffer as needing a resolve. The
 * resolve blits into the texture later, when getTexture or readToPixels needs it.
 */
#include "ofFbo.h"

#include "ofGLRenderer.h"
#include "ofLog.h"

#include <algorithm>
#include <stdexcept>

// The OpenGL objects of one frame buffer, shared with its texture's resolve step.
struct ofFbo::Buffers
{
    GLuint textureFramebuffer = 0;     // draws into (or is resolved into) the texture
    GLuint multisampleFramebuffer = 0; // draws into the multisampled buffer, when there is one
    GLuint multisampleBuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
    GLenum pixelFormat = GL_RGBA;
    // Context generation the names were created in; they are only used or deleted while it is
    // current.
    unsigned generation = 0;
    bool needsResolve = false;

    // With samples, drawing goes to the multisampled buffer and reaches the texture only through
    // resolve.
    GLuint drawFramebuffer() const { return samples > 0 ? multisampleFramebuffer : textureFramebuffer; }

    void resolve()
    {
        // Does nothing unless end() marked new multisampled drawing, or when the context was
        // replaced since allocation. The previous read and draw bindings are restored afterwards,
        // and both rectangles are the full size, so nothing is scaled.
        if (!needsResolve || !ofGLRenderer::instance().isCurrentGeneration(generation))
            return;
        ofGLRenderer::instance().flush();
        GLint previousRead = 0, previousDraw = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFramebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw));
        needsResolve = false;
    }

    ~Buffers()
    {
        // Names from an earlier context are not deleted in the current one. Names never created
        // are 0, which the OpenGL delete calls ignore.
        if (!ofGLRenderer::instance().isCurrentGeneration(generation))
            return;
        glDeleteFramebuffers(1, &textureFramebuffer);
        glDeleteFramebuffers(1, &multisampleFramebuffer);
        glDeleteRenderbuffers(1, &multisampleBuffer);
    }
};

namespace {

GLenum pixelFormatFor(int internalFormat)
{
    switch (internalFormat) {
    case GL_RGB:
    case GL_RGB8: return GL_RGB;
    case GL_RGBA:
    case GL_RGBA8: return GL_RGBA;
    default: return 0;
    }
}

[[noreturn]] void fail(const std::string& message)
{
    ofLogError("ofFbo") << "allocate(): " << message;
    throw ofFboAllocationError("Frame buffer: " + message);
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

void checkComplete(GLuint framebuffer, const char* what)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The error flag is read right after the status so that running out of memory is reported
    // apart from other incomplete states. The frame buffer is left bound.
    if (glGetError() == GL_OUT_OF_MEMORY)
        fail(std::string("out of memory for the ") + what);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        fail(std::string("the ") + what + " is incomplete (status " + std::to_string(status) + ")");
}

} // namespace

ofFbo::ofFbo() = default;
ofFbo::~ofFbo() = default;
ofFbo::ofFbo(ofFbo&&) noexcept = default;
ofFbo& ofFbo::operator=(ofFbo&&) noexcept = default;

void ofFbo::allocate(int width, int height, int internalFormat, int numSamples)
{
    // The format is checked before clear(), so an unsupported format leaves the current buffer
    // intact; any failure after clear() leaves it empty.
    const GLenum pixelFormat = pixelFormatFor(internalFormat);
    if (!pixelFormat)
        throw std::invalid_argument("ofFbo: unsupported format " + std::to_string(internalFormat));
    clear();

    ofGLRenderer& renderer = ofGLRenderer::instance();
    if (!renderer.hasContext())
        fail("no OpenGL context");
    GLint maxTextureSize = 0, maxRenderbufferSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A multisampled buffer also needs a render buffer, so its limit applies too: with a texture
    // limit of 16384, a render buffer limit of 8192 and 4 samples, 10000x100 is refused.
    const int maxSize = numSamples > 0 ? std::min(maxTextureSize, maxRenderbufferSize) : maxTextureSize;
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        fail("size " + sizeText(width, height) + " outside 1.." + std::to_string(maxSize));
    if (numSamples < 0 || numSamples > maxSamples)
        fail(std::to_string(numSamples) + " samples outside 0.." + std::to_string(maxSamples));

    renderer.flush();
    ofTexture texture;
    texture.allocate(width, height, internalFormat);
    if (!texture.isAllocated())
        fail("no texture of " + sizeText(width, height));

    auto buffers = std::make_shared<Buffers>();
    buffers->width = width;
    buffers->height = height;
    buffers->samples = numSamples;
    buffers->pixelFormat = pixelFormat;
    // Set before any name is created so that, if a check below throws, the destructor of the
    // dropped Buffers deletes whatever was created.
    buffers->generation = renderer.contextGeneration();

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // On a throw the previous binding is restored before rethrowing; mBuffers and mTexture stay
    // reset, since they are assigned only at the end.
    try {
        glGenFramebuffers(1, &buffers->textureFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, buffers->textureFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               texture.getTextureData().textureID, 0);
        checkComplete(buffers->textureFramebuffer, "frame buffer");
        if (numSamples > 0) {
            glGenRenderbuffers(1, &buffers->multisampleBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffers->multisampleBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, numSamples, texture.getTextureData().glInternalFormat,
                                             width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glGenFramebuffers(1, &buffers->multisampleFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, buffers->multisampleFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      buffers->multisampleBuffer);
            checkComplete(buffers->multisampleFramebuffer, "multisampled frame buffer");
        }
        // A new buffer starts transparent black rather than with whatever memory held.
        for (GLuint framebuffer : {buffers->textureFramebuffer, buffers->multisampleFramebuffer}) {
            // Without samples multisampleFramebuffer is 0 and is skipped.
            if (!framebuffer)
                continue;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    } catch (...) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        throw;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));

    // The hook holds only a weak reference, so it does not keep the buffers alive, and once they
    // are released it does nothing.
    std::weak_ptr<Buffers> weak = buffers;
    texture.setBeforeUse([weak] {
        if (auto resolving = weak.lock())
            resolving->resolve();
    });
    mBuffers = buffers;
    mTexture = texture;
}

bool ofFbo::isAllocated() const { return mBuffers != nullptr; }

void ofFbo::clear()
{
    // Leaving the target first pops it from the renderer before the buffers are released.
    if (mInside)
        end();
    mBuffers.reset();
    mTexture.clear();
}

void ofFbo::begin(bool setupScreen)
{
    if (!mBuffers) {
        ofLogError("ofFbo") << "begin(): the frame buffer is not allocated";
        return;
    }
    ofGLRenderer::instance().pushTarget(mBuffers->drawFramebuffer(), mBuffers->width, mBuffers->height,
                                        setupScreen);
    mInside = true;
}

void ofFbo::end()
{
    if (!mInside)
        return;
    ofGLRenderer::instance().popTarget();
    mInside = false;
    // The resolve is only flagged here and done by resolve() when the texture is next needed.
    if (mBuffers->samples > 0)
        mBuffers->needsResolve = true;
}

void ofFbo::draw(float x, float y) const { mTexture.draw(x, y); }

void ofFbo::draw(float x, float y, float width, float height) const { mTexture.draw(x, y, width, height); }

ofTexture& ofFbo::getTexture()
{
    // Prepares the texture for use, where the hook set in allocate can resolve pending
    // multisampled drawing before the texture is returned.
    mTexture.prepareForUse();
    return mTexture;
}

const ofTexture& ofFbo::getTexture() const
{
    mTexture.prepareForUse();
    return mTexture;
}

float ofFbo::getWidth() const { return mBuffers ? float(mBuffers->width) : 0.0f; }
float ofFbo::getHeight() const { return mBuffers ? float(mBuffers->height) : 0.0f; }
int ofFbo::getNumSamples() const { return mBuffers ? mBuffers->samples : 0; }

void ofFbo::readToPixels(ofPixels& pixels) const
{
    if (!mBuffers) {
        pixels.clear();
        return;
    }
    ofGLRenderer::instance().flush();
    // Pixels are read from textureFramebuffer, so multisampled drawing must be resolved into it
    // first.
    mBuffers->resolve();
    // Every drawing into the buffer done before the pixels are read: under heavy load the
    // software renderer was seen to hand back the buffer's previous contents otherwise.
    glFinish();
    // Only GL_RGB and GL_RGBA reach here, since allocate refuses other formats.
    const int channels = mBuffers->pixelFormat == GL_RGB ? 3 : 4;
    pixels.allocate(std::size_t(mBuffers->width), std::size_t(mBuffers->height), std::size_t(channels));
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBuffers->textureFramebuffer);
    // Alignment 1 packs rows tightly: a 5-pixel RGB row is 15 bytes, not padded to 16; 4, the
    // OpenGL default, is set back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mBuffers->width, mBuffers->height, mBuffers->pixelFormat, GL_UNSIGNED_BYTE,
                 pixels.getData());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}
