#pragma once

// An off-screen frame buffer: a texture to draw into, optionally through a 4x (or other)
// multisampled buffer that is resolved into the texture before the texture is sampled,
// drawn or read.
//
// begin() makes it the target of all drawing, with the origin at its top-left corner,
// and never clears it; end() returns to the previous target. readToPixels() returns the
// rows from the top, so pixels read, saved and loaded again come back upright.

#include "ofPixels.h"
#include "ofTexture.h"

#include <GL/glew.h>

#include <memory>
#include <new>
#include <string>

// Thrown when a frame buffer cannot be made: a size or sample count outside the
// driver's limits, memory running out, or an incomplete frame buffer. It is a
// std::bad_alloc so that callers treat every such failure as running out of memory.
class ofFboAllocationError : public std::bad_alloc
{
public:
    explicit ofFboAllocationError(std::string message) : mMessage(std::move(message)) {}
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};

class ofFbo
{
public:
    ofFbo();
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;
    ofFbo(ofFbo&&) noexcept;
    ofFbo& operator=(ofFbo&&) noexcept;

    // Replaces the buffer with one of that size, cleared to transparent black.
    // internalFormat: GL_RGB or GL_RGBA (or their 8-bit sized forms). numSamples: 0 for
    // none. Throws ofFboAllocationError when it cannot be made (the buffer is then empty)
    // and std::invalid_argument for another format.
    void allocate(int width, int height, int internalFormat = GL_RGBA, int numSamples = 0);
    bool isAllocated() const;
    void clear();

    void begin(bool setupScreen = true);
    void end();

    void draw(float x, float y) const;
    void draw(float x, float y, float width, float height) const;

    ofTexture& getTexture();
    const ofTexture& getTexture() const;
    float getWidth() const;
    float getHeight() const;
    int getNumSamples() const;

    // The buffer's pixels (RGB or RGBA as allocated), top row first. An empty buffer gives
    // empty pixels.
    void readToPixels(ofPixels& pixels) const;

private:
    struct Buffers;
    std::shared_ptr<Buffers> mBuffers;
    ofTexture mTexture;
    bool mInside = false;  // between begin and end
};
