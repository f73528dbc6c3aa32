#pragma once

// An OpenGL 2D texture behind a reference-counted handle: copies of an ofTexture share one
// OpenGL texture, which is freed when the last copy lets it go. clear() lets this copy go;
// allocate() gives this copy a new texture of its own.
//
// Texture coordinates for meshes drawn while the texture is bound are in pixels, or in
// 0..1 while ofEnableNormalizedTexCoords is on; getCoordFromPercent answers in the mode
// that is current.

#include "ofVec3f.h"

#include <GL/glew.h>

#include <functional>
#include <memory>

class ofPixels;

struct ofTextureData
{
    GLuint textureID = 0;
    GLenum textureTarget = GL_TEXTURE_2D;
    GLint glInternalFormat = 0;
    int width = 0;
    int height = 0;
};

class ofTexture
{
public:
    // Makes an empty texture of that size. Sizes that are not positive or exceed
    // GL_MAX_TEXTURE_SIZE, a missing context or the driver running out of memory leave the
    // texture unallocated, with an error line. Formats: GL_RGB(8), GL_RGBA(8), GL_R8.
    void allocate(int width, int height, int glInternalFormat);
    void allocate(const ofPixels& pixels);

    // Uploads pixels of 1, 3 or 4 channels, (re)allocating when the size or format differs.
    void loadData(const ofPixels& pixels);

    bool isAllocated() const;
    // Whether the texture was made in the OpenGL context that is current now. A texture
    // kept past its context (in a cache that outlives a window) names nothing in a new one.
    bool isFromCurrentContext() const;
    void clear();

    float getWidth() const;
    float getHeight() const;
    const ofTextureData& getTextureData() const;

    // The texture for the meshes drawn until unbind.
    void bind(int textureLocation = 0) const;
    void unbind(int textureLocation = 0) const;

    // Draws the texture with its top-left corner at (x, y), tinted by the current colour.
    void draw(float x, float y) const;
    void draw(float x, float y, float width, float height) const;

    // The texture coordinate of a point given as fractions of the width and height.
    ofPoint getCoordFromPercent(float xPercent, float yPercent) const;

    // For the frame buffer that renders into this texture: work to do before the
    // texture's pixels are sampled or read (resolving a multisampled buffer).
    void setBeforeUse(std::function<void()> prepare);
    void prepareForUse() const;
    // Identity of the shared OpenGL texture, kept alive while held.
    std::shared_ptr<const void> sharedHandle() const { return mHandle; }

private:
    struct Handle;
    void upload(const unsigned char* data, int channels);

    std::shared_ptr<Handle> mHandle;
};
