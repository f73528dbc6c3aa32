#pragma once

// The program's one window: a GLFW window with an OpenGL context, loaded through GLEW.
// It forwards its input events to the application set with setApp().

#include "ofConstants.h"
#include "ofWindowSettings.h"

struct GLFWwindow;
class ofBaseApp;

class ofAppGLFWWindow
{
public:
    ofAppGLFWWindow() = default;
    ofAppGLFWWindow(const ofAppGLFWWindow&) = delete;
    ofAppGLFWWindow& operator=(const ofAppGLFWWindow&) = delete;
    ~ofAppGLFWWindow();

    // Creates the window and its context and makes the context current.
    // Throws std::runtime_error when the window or the OpenGL context cannot be created.
    void setup(const ofGLFWWindowSettings& settings);

    void setApp(ofBaseApp* app) { mApp = app; }
    void setEscapeQuitsApp(bool quits) { mEscapeQuitsApp = quits; }
    GLFWwindow* getGLFWWindow() const { return mWindow; }

    int getWidth() const;
    int getHeight() const;
    int getWindowPositionX() const;
    int getWindowPositionY() const;
    void setWindowPosition(int x, int y);
    void setWindowShape(int width, int height);
    int getScreenWidth() const;
    int getScreenHeight() const;

    ofWindowMode getWindowMode() const { return mWindowMode; }
    void setFullscreen(bool fullscreen);
    void toggleFullscreen();
    bool isIconified() const;

    bool shouldClose() const;
    void setShouldClose();
    void makeCurrent();
    void swapBuffers();
    void setVerticalSync(bool on);
    static void pollEvents();

private:
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    void installCallbacks();
    Rect monitorRectAt(int x, int y) const;

    static ofAppGLFWWindow* owner(GLFWwindow* window);
    static int toKeyCode(int glfwKey, int scancode, int mods);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onCursorPos(GLFWwindow* window, double x, double y);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onScroll(GLFWwindow* window, double scrollX, double scrollY);
    static void onCursorEnter(GLFWwindow* window, int entered);
    static void onWindowSize(GLFWwindow* window, int width, int height);
    static void onDrop(GLFWwindow* window, int count, const char** paths);
    static void onClose(GLFWwindow* window);

    GLFWwindow* mWindow = nullptr;
    ofBaseApp* mApp = nullptr;
    ofWindowMode mWindowMode = OF_WINDOW;
    Rect mWindowedRect;        // the window's place before it went full screen
    int mPressedButtons = 0;   // bit set of held pointer buttons
    int mLastButton = 0;
    bool mEscapeQuitsApp = true;
};
