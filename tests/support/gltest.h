#pragma once

// Helpers of the drawing tests: a hidden window whose OpenGL 3.0 context the test draws
// with, and a frame buffer that a test draws into and reads back.

#include "ofMain.h"

namespace gltest {

// A small hidden window; tests draw into frame buffers, never into the window itself.
inline ofGLFWWindowSettings hiddenWindowSettings(int width = 64, int height = 64)
{
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = width;
    settings.height = height;
    settings.visible = false;
    return settings;
}

// Renders into a frame buffer cleared to opaque black and reads it back, top row first.
template <class Draw>
ofPixels render(Draw draw, int width = 64, int height = 64, int format = GL_RGBA, int samples = 0)
{
    ofFbo fbo;
    fbo.allocate(width, height, format, samples);
    fbo.begin();
    ofClear(0, 0, 0, 255);
    draw();
    fbo.end();
    ofPixels pixels;
    fbo.readToPixels(pixels);
    return pixels;
}

} // namespace gltest
