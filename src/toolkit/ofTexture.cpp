/*
 * Each texture's OpenGL name lives in a shared Handle that deletes it on destruction, and only
 * while the context generation recorded at allocation is still current. allocate checks the
 * context, format and size, creates a linear, edge-clamped 2D texture, and keeps the new handle
 * only if no out-of-memory error followed. loadData reallocates when the size, format or context
 * differ, then uploads the pixels. Binding and drawing go through the renderer, and an optional
 * callback stored on the handle runs before the texture is used.
 */
#include "ofTexture.h"

#include "ofGLRenderer.h"
#include "ofLog.h"
#include "ofPixels.h"

struct ofTexture::Handle
{
    ofTextureData data;
    unsigned generation = 0;
    std::function<void()> beforeUse;

    ~Handle()
    {
        if (data.textureID && ofGLRenderer::instance().isCurrentGeneration(generation))
            glDeleteTextures(1, &data.textureID);
    }
};

namespace {

// Returned by getTextureData for an unallocated texture, so callers get a default-built value
// instead of needing a handle.
const ofTextureData kNoTexture;

// Unsized base formats become their 8-bit sized forms; any other value passes through to the check
// in pixelFormatFor.
GLint sizedFormat(GLint format)
{
    switch (format) {
    case GL_RGB: return GL_RGB8;
    case GL_RGBA: return GL_RGBA8;
    case GL_RED: return GL_R8;
    default: return format;
    }
}

// Returns 0 for any other format, which allocate rejects as unsupported.
GLenum pixelFormatFor(GLint sized)
{
    switch (sized) {
    case GL_RGB8: return GL_RGB;
    case GL_RGBA8: return GL_RGBA;
    case GL_R8: return GL_RED;
    default: return 0;
    }
}

// Returns 0 for a channel count other than 1, 3 or 4.
GLint formatForChannels(int channels)
{
    switch (channels) {
    case 1: return GL_R8;
    case 3: return GL_RGB8;
    case 4: return GL_RGBA8;
    default: return 0;
    }
}

void drainGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

} // namespace

void ofTexture::allocate(int width, int height, int glInternalFormat)
{
    // The old texture is dropped first, so every failure below leaves the texture unallocated.
    clear();
    ofGLRenderer& renderer = ofGLRenderer::instance();
    const GLint format = sizedFormat(glInternalFormat);
    if (!renderer.hasContext()) {
        ofLogError("ofTexture") << "allocate(): no OpenGL context";
        return;
    }
    if (!pixelFormatFor(format)) {
        ofLogError("ofTexture") << "allocate(): unsupported format " << glInternalFormat;
        return;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        ofLogError("ofTexture") << "allocate(): size " << width << "x" << height
                                << " outside 1.." << maxSize;
        return;
    }

    auto handle = std::make_shared<Handle>();
    handle->generation = renderer.contextGeneration();
    handle->data = {0, GL_TEXTURE_2D, format, width, height};
    // Pending drawing goes out first, and earlier errors are then discarded, so the check after
    // allocation sees only the errors raised here.
    renderer.flush();
    drainGlErrors();
    glGenTextures(1, &handle->data.textureID);
    glBindTexture(GL_TEXTURE_2D, handle->data.textureID);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, pixelFormatFor(format), GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == GL_R8) {
        // A one-channel image is grey: red is read as every colour, with full alpha.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Only out of memory counts as a failure; any other error is ignored here.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        ofLogError("ofTexture") << "allocate(): out of memory for " << width << "x" << height;
        return;  // the handle frees the name
    }
    // The handle is stored only on success; on failure it is dropped with the name.
    mHandle = handle;
}

void ofTexture::allocate(const ofPixels& pixels)
{
    allocate(int(pixels.getWidth()), int(pixels.getHeight()), formatForChannels(int(pixels.getNumChannels())));
}

void ofTexture::loadData(const ofPixels& pixels)
{
    const int channels = int(pixels.getNumChannels());
    const GLint format = formatForChannels(channels);
    if (!pixels.isAllocated() || !format) {
        ofLogError("ofTexture") << "loadData(): no pixels of 1, 3 or 4 channels";
        return;
    }
    const ofTextureData& data = getTextureData();
    // Compares against the sized format for the channel count. A 3-channel 640x480 image reuses a
    // 640x480 RGB8 texture, while a 4-channel image reallocates it as RGBA8.
    if (!isFromCurrentContext() || data.width != int(pixels.getWidth()) ||
        data.height != int(pixels.getHeight()) || data.glInternalFormat != format)
        allocate(pixels);
    // allocate can fail and leave no handle, and then upload is skipped.
    if (isAllocated())
        upload(pixels.getData(), channels);
}

// Requires a handle and a buffer of width x height pixels with the given channel count.
void ofTexture::upload(const unsigned char* data, int channels)
{
    ofGLRenderer::instance().flush();
    const ofTextureData& texture = mHandle->data;
    glBindTexture(GL_TEXTURE_2D, texture.textureID);
    // Rows are tightly packed bytes: a 3-channel image 3 pixels wide has 9-byte rows, not the
    // 4-byte-aligned 12. The alignment is set back to 4 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height,
                    pixelFormatFor(formatForChannels(channels)), GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ofTexture::isAllocated() const { return mHandle != nullptr; }

bool ofTexture::isFromCurrentContext() const
{
    return mHandle && ofGLRenderer::instance().isCurrentGeneration(mHandle->generation);
}

void ofTexture::clear() { mHandle.reset(); }

float ofTexture::getWidth() const { return float(getTextureData().width); }
float ofTexture::getHeight() const { return float(getTextureData().height); }

const ofTextureData& ofTexture::getTextureData() const { return mHandle ? mHandle->data : kNoTexture; }

void ofTexture::bind(int textureLocation) const
{
    if (isAllocated())
        ofGLRenderer::instance().bindTexture(*this, textureLocation);
}

void ofTexture::unbind(int textureLocation) const { ofGLRenderer::instance().unbindTexture(textureLocation); }

void ofTexture::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofTexture::draw(float x, float y, float width, float height) const
{
    if (isAllocated())
        ofGLRenderer::instance().drawTexture(*this, x, y, width, height);
}

ofPoint ofTexture::getCoordFromPercent(float xPercent, float yPercent) const
{
    // The renderer decides the coordinate space: fractions as given, or pixels, where 0.5 of a
    // 200-wide texture is 100.
    if (ofGLRenderer::instance().normalizedTexCoords())
        return {xPercent, yPercent};
    return {xPercent * getWidth(), yPercent * getHeight()};
}

// Without a handle the callback is dropped. Each allocation makes a new handle, so the callback
// must be set again after it.
void ofTexture::setBeforeUse(std::function<void()> prepare)
{
    if (mHandle)
        mHandle->beforeUse = std::move(prepare);
}

// Does nothing when there is no handle or no callback.
void ofTexture::prepareForUse() const
{
    if (mHandle && mHandle->beforeUse)
        mHandle->beforeUse();
}
