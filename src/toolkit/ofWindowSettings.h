/*
 * Defaults for a new GLFW window: size, title, mode, requested OpenGL version, framebuffer bit
 * depths, multisampling and flags, plus an optional window to share a context with.
 */
#pragma once

#include "ofConstants.h"

#include <memory>
#include <string>

class ofAppGLFWWindow;

// What the window is created with.
struct ofGLFWWindowSettings
{
    int width = 1024;
    int height = 768;
    std::string title;
    ofWindowMode windowMode = OF_WINDOW;

    int glVersionMajor = 2;
    int glVersionMinor = 1;
    int numSamples = 4;
    bool doubleBuffering = true;
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 0;
    bool stereo = false;
    bool visible = true;
    bool iconified = false;
    bool decorated = true;
    bool resizable = true;
    int monitor = 0;
    bool multiMonitorFullScreen = false;
    std::shared_ptr<ofAppGLFWWindow> shareContextWith;

    // Stores both numbers together, unchecked; without a call the request stays at 2.1.
    void setGLVersion(int major, int minor)
    {
        glVersionMajor = major;
        glVersionMinor = minor;
    }
};
