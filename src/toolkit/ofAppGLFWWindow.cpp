/*
 * Wraps one GLFW window and its OpenGL context. setup() initialises GLFW when no window is open,
 * creates the window from the settings hints, loads the GL functions through GLEW and then
 * installs static callbacks. Each callback finds its object through the window user pointer set in
 * setup(), and forwards events to the application only while one is set. A file-wide count of open
 * windows pairs glfwInit with glfwTerminate: the first window initialises GLFW and the last one
 * destroyed terminates it. Switching to full screen saves the windowed rectangle so switching back
 * restores it.
 */
#include "ofAppGLFWWindow.h"

#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofGLRenderer.h"
#include "ofLog.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cctype>
#include <stdexcept>

namespace {

// Counts windows that are created and not yet destroyed. GLFW stays initialised while this is
// above zero.
int gOpenWindows = 0;

void reportGlfwError(int code, const char* description)
{
    ofLogError("ofAppGLFWWindow") << "GLFW error " << code << ": " << description;
}

// The error callback is set before glfwInit so that failures during initialisation are logged too.
void initGlfwOnce()
{
    if (gOpenWindows > 0)
        return;
    glfwSetErrorCallback(reportGlfwError);
    if (!glfwInit())
        throw std::runtime_error("GLFW could not be initialised");
}

// The monitor that holds the desktop point, or the primary monitor when none does.
GLFWmonitor* monitorAt(int x, int y)
{
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    // Monitors are tested in GLFW's order. A point lying on no monitor, such as a corner in a gap
    // between screens, falls to the primary monitor.
    for (int i = 0; i < count; ++i) {
        int mx = 0, my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (mode && x >= mx && y >= my && x < mx + mode->width && y < my + mode->height)
            return monitors[i];
    }
    // This can be null when no monitor is connected; callers check for that.
    return glfwGetPrimaryMonitor();
}

void terminateGlfwWhenUnused()
{
    if (gOpenWindows == 0)
        glfwTerminate();
}

struct SpecialKey
{
    int glfwKey;
    int key;
};

// Keys whose code is not a printable character. Both Enter keys map to the same return code.
const SpecialKey kSpecialKeys[] = {
    {GLFW_KEY_ESCAPE, OF_KEY_ESC},       {GLFW_KEY_ENTER, OF_KEY_RETURN},
    {GLFW_KEY_KP_ENTER, OF_KEY_RETURN},  {GLFW_KEY_TAB, OF_KEY_TAB},
    {GLFW_KEY_BACKSPACE, OF_KEY_BACKSPACE}, {GLFW_KEY_DELETE, OF_KEY_DEL},
    {GLFW_KEY_LEFT, OF_KEY_LEFT},        {GLFW_KEY_UP, OF_KEY_UP},
    {GLFW_KEY_RIGHT, OF_KEY_RIGHT},      {GLFW_KEY_DOWN, OF_KEY_DOWN},
    {GLFW_KEY_PAGE_UP, OF_KEY_PAGE_UP},  {GLFW_KEY_PAGE_DOWN, OF_KEY_PAGE_DOWN},
    {GLFW_KEY_HOME, OF_KEY_HOME},        {GLFW_KEY_END, OF_KEY_END},
    {GLFW_KEY_INSERT, OF_KEY_INSERT},
};

} // namespace

ofAppGLFWWindow::~ofAppGLFWWindow()
{
    // A window whose setup never created a GLFW window was never counted and has nothing to
    // release.
    if (!mWindow)
        return;
    // The toolkit's OpenGL objects go with the context; later releases skip them.
    makeCurrent();
    ofGLRenderer::instance().contextDestroyed();
    // The renderer is told before the window and its context go. Lowering the count afterwards
    // lets the last window terminate GLFW.
    glfwDestroyWindow(mWindow);
    --gOpenWindows;
    terminateGlfwWhenUnused();
}

void ofAppGLFWWindow::setup(const ofGLFWWindowSettings& settings)
{
    initGlfwOnce();

    // Resets all hints first, so hints left over from an earlier window's setup do not carry into
    // this one.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, settings.glVersionMajor);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, settings.glVersionMinor);
    glfwWindowHint(GLFW_SAMPLES, settings.numSamples);
    glfwWindowHint(GLFW_DOUBLEBUFFER, settings.doubleBuffering);
    glfwWindowHint(GLFW_RED_BITS, settings.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, settings.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, settings.blueBits);
    glfwWindowHint(GLFW_ALPHA_BITS, settings.alphaBits);
    glfwWindowHint(GLFW_DEPTH_BITS, settings.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, settings.stencilBits);
    glfwWindowHint(GLFW_STEREO, settings.stereo);
    glfwWindowHint(GLFW_VISIBLE, settings.visible);
    glfwWindowHint(GLFW_DECORATED, settings.decorated);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable);

    // Sharing lets this context use the other window's OpenGL objects. That window must already
    // have been set up.
    GLFWwindow* shared = settings.shareContextWith ? settings.shareContextWith->mWindow : nullptr;
    GLFWmonitor* monitor = nullptr;
    int width = settings.width;
    int height = settings.height;
    // Full screen takes the size of the monitor's current video mode and ignores the requested
    // size. An out-of-range index, such as -1 or 3 with two monitors, picks the primary monitor.
    if (settings.windowMode == OF_FULLSCREEN) {
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        monitor = (settings.monitor >= 0 && settings.monitor < count) ? monitors[settings.monitor]
                                                                      : glfwGetPrimaryMonitor();
        if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
            width = mode->width;
            height = mode->height;
        }
    }

    ++gOpenWindows;  // counted from here so that a failure below terminates GLFW again
    mWindow = glfwCreateWindow(width, height, settings.title.c_str(), monitor, shared);
    if (!mWindow) {
        --gOpenWindows;
        terminateGlfwWhenUnused();
        throw std::runtime_error("The OpenGL window could not be created");
    }
    // When full screen was asked for but no monitor was found, the window is created and recorded
    // as a window.
    mWindowMode = monitor ? OF_FULLSCREEN : OF_WINDOW;
    // Position 0,0 with the requested size means leaving full screen puts the window at the
    // desktop's top-left corner.
    mWindowedRect = {0, 0, settings.width, settings.height};
    // The static callbacks find this object through this pointer.
    glfwSetWindowUserPointer(mWindow, this);
    // GLEW needs a current context to load function pointers.
    makeCurrent();

    // This makes GLEW fetch every function pointer, even when the driver's extension list does not
    // report it.
    glewExperimental = GL_TRUE;
    const GLenum glewResult = glewInit();
    // On this throw the window stays in mWindow and stays counted, so the destructor releases it.
    if (glewResult != GLEW_OK)
        throw std::runtime_error(std::string("GLEW could not be initialised: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
    // The error state is left as it is: the caller reads it right after creation, and an
    // error there means the context cannot be trusted. (GLEW 2.2 leaves none behind.)
    ofGLRenderer::instance().contextCreated();

    if (settings.iconified)
        glfwIconifyWindow(mWindow);
    // Callbacks are installed last, after the context and renderer are ready.
    installCallbacks();
}

void ofAppGLFWWindow::installCallbacks()
{
    glfwSetKeyCallback(mWindow, onKey);
    glfwSetCursorPosCallback(mWindow, onCursorPos);
    glfwSetMouseButtonCallback(mWindow, onMouseButton);
    glfwSetScrollCallback(mWindow, onScroll);
    glfwSetCursorEnterCallback(mWindow, onCursorEnter);
    glfwSetWindowSizeCallback(mWindow, onWindowSize);
    glfwSetDropCallback(mWindow, onDrop);
    glfwSetWindowCloseCallback(mWindow, onClose);
}

// Asks GLFW on each call, so the result is the window's present size in screen coordinates, not
// the size requested in setup().
int ofAppGLFWWindow::getWidth() const
{
    int width = 0, height = 0;
    glfwGetWindowSize(mWindow, &width, &height);
    return width;
}

int ofAppGLFWWindow::getHeight() const
{
    int width = 0, height = 0;
    glfwGetWindowSize(mWindow, &width, &height);
    return height;
}

int ofAppGLFWWindow::getWindowPositionX() const
{
    int x = 0, y = 0;
    glfwGetWindowPos(mWindow, &x, &y);
    return x;
}

int ofAppGLFWWindow::getWindowPositionY() const
{
    int x = 0, y = 0;
    glfwGetWindowPos(mWindow, &x, &y);
    return y;
}

void ofAppGLFWWindow::setWindowPosition(int x, int y)
{
    // A full-screen window keeps the place for when it becomes a window again.
    if (mWindowMode == OF_FULLSCREEN) {
        mWindowedRect.x = x;
        mWindowedRect.y = y;
        return;
    }
    glfwSetWindowPos(mWindow, x, y);
}

void ofAppGLFWWindow::setWindowShape(int width, int height)
{
    glfwSetWindowSize(mWindow, width, height);
}

// Returns all zeros when no monitor exists. Width and height stay zero when the monitor has no
// video mode.
ofAppGLFWWindow::Rect ofAppGLFWWindow::monitorRectAt(int x, int y) const
{
    Rect rect;
    GLFWmonitor* monitor = monitorAt(x, y);
    if (!monitor)
        return rect;
    glfwGetMonitorPos(monitor, &rect.x, &rect.y);
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
        rect.width = mode->width;
        rect.height = mode->height;
    }
    return rect;
}

int ofAppGLFWWindow::getScreenWidth() const
{
    // Uses the window's top-left corner, so a window spanning two monitors reports the monitor
    // that holds its corner.
    return monitorRectAt(getWindowPositionX(), getWindowPositionY()).width;
}

int ofAppGLFWWindow::getScreenHeight() const
{
    return monitorRectAt(getWindowPositionX(), getWindowPositionY()).height;
}

void ofAppGLFWWindow::setFullscreen(bool fullscreen)
{
    // A request matching the current mode does nothing.
    if (fullscreen == (mWindowMode == OF_FULLSCREEN))
        return;
    if (fullscreen) {
        // Saves the present place and size so that leaving full screen restores them.
        glfwGetWindowPos(mWindow, &mWindowedRect.x, &mWindowedRect.y);
        glfwGetWindowSize(mWindow, &mWindowedRect.width, &mWindowedRect.height);
        GLFWmonitor* target = monitorAt(mWindowedRect.x, mWindowedRect.y);
        const GLFWvidmode* mode = target ? glfwGetVideoMode(target) : nullptr;
        // With no monitor or video mode the window stays as it is; only the saved rectangle has
        // been updated.
        if (!mode)
            return;
        // Uses the monitor's current mode, so the display's resolution and refresh rate are kept.
        glfwSetWindowMonitor(mWindow, target, 0, 0, mode->width, mode->height, mode->refreshRate);
        mWindowMode = OF_FULLSCREEN;
    } else {
        // GLFW ignores the refresh rate when no monitor is given.
        glfwSetWindowMonitor(mWindow, nullptr, mWindowedRect.x, mWindowedRect.y,
                             mWindowedRect.width, mWindowedRect.height, 0);
        mWindowMode = OF_WINDOW;
    }
}

void ofAppGLFWWindow::toggleFullscreen()
{
    setFullscreen(mWindowMode != OF_FULLSCREEN);
}

bool ofAppGLFWWindow::isIconified() const
{
    return glfwGetWindowAttrib(mWindow, GLFW_ICONIFIED) != 0;
}

bool ofAppGLFWWindow::shouldClose() const
{
    return glfwWindowShouldClose(mWindow) != 0;
}

void ofAppGLFWWindow::setShouldClose()
{
    glfwSetWindowShouldClose(mWindow, GLFW_TRUE);
}

void ofAppGLFWWindow::makeCurrent()
{
    glfwMakeContextCurrent(mWindow);
}

void ofAppGLFWWindow::swapBuffers()
{
    glfwSwapBuffers(mWindow);
}

void ofAppGLFWWindow::setVerticalSync(bool on)
{
    // Acts on the context that is current at the call, so this window's context must be current.
    glfwSwapInterval(on ? 1 : 0);
}

// Static because GLFW polls the events of every window at once. The callbacks below run inside
// this call.
void ofAppGLFWWindow::pollEvents()
{
    glfwPollEvents();
}

ofAppGLFWWindow* ofAppGLFWWindow::owner(GLFWwindow* window)
{
    return static_cast<ofAppGLFWWindow*>(glfwGetWindowUserPointer(window));
}

// Checks in order: the table, then F1 to F12, then space, then the key's name in the keyboard
// layout. Any name longer than one byte, which includes every non-ASCII character in UTF-8, gives
// 0.
int ofAppGLFWWindow::toKeyCode(int glfwKey, int scancode, int mods)
{
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.glfwKey == glfwKey)
            return special.key;
    }
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12)
        return OF_KEY_F1 + (glfwKey - GLFW_KEY_F1);
    if (glfwKey == GLFW_KEY_SPACE)
        return ' ';
    // Printable keys arrive as the character of the keyboard layout.
    const char* name = glfwGetKeyName(glfwKey, scancode);
    if (name && name[0] != '\0' && name[1] == '\0') {
        const unsigned char character = static_cast<unsigned char>(name[0]);
        // Only Shift decides the case; Caps Lock is not checked. With Shift held, "a" becomes 'A'.
        return (mods & GLFW_MOD_SHIFT) ? std::toupper(character) : character;
    }
    return 0;
}

void ofAppGLFWWindow::onKey(GLFWwindow* window, int glfwKey, int scancode, int action, int mods)
{
    ofAppGLFWWindow* self = owner(window);
    const int key = toKeyCode(glfwKey, scancode, mods);
    // Keys without a code (0) are dropped, as are all keys while no application is set.
    if (!self || !self->mApp || key == 0)
        return;
    if (action == GLFW_PRESS) {
        self->mApp->keyPressed(key);
        // The application sees Escape before the exit request. ofExit only ends the loop after the
        // current pass.
        if (key == OF_KEY_ESC && self->mEscapeQuitsApp)
            ofExit(0);
    } else if (action == GLFW_REPEAT) {
        self->mApp->keyRepeated(key);
    } else if (action == GLFW_RELEASE) {
        self->mApp->keyReleased(key);
    }
}

void ofAppGLFWWindow::onCursorPos(GLFWwindow* window, double x, double y)
{
    ofAppGLFWWindow* self = owner(window);
    if (!self || !self->mApp)
        return;
    // The position is stored before the handler runs. While any button is held, movement is a drag
    // that reports the most recently pressed button.
    self->mApp->mouseX = int(x);
    self->mApp->mouseY = int(y);
    if (self->mPressedButtons != 0)
        self->mApp->mouseDragged(int(x), int(y), self->mLastButton);
    else
        self->mApp->mouseMoved(int(x), int(y));
}

void ofAppGLFWWindow::onMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    (void)mods;
    ofAppGLFWWindow* self = owner(window);
    if (!self || !self->mApp)
        return;
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    if (action == GLFW_PRESS) {
        // Keeps one bit per button number.
        self->mPressedButtons |= 1 << button;
        self->mLastButton = button;
        self->mApp->mousePressed(int(x), int(y), button);
    } else {
        // Any action other than a press is treated as a release.
        self->mPressedButtons &= ~(1 << button);
        self->mApp->mouseReleased(int(x), int(y), button);
    }
}

void ofAppGLFWWindow::onScroll(GLFWwindow* window, double scrollX, double scrollY)
{
    ofAppGLFWWindow* self = owner(window);
    if (!self || !self->mApp)
        return;
    double x = 0.0, y = 0.0;
    // The scroll event carries only offsets, so the cursor position is queried separately.
    glfwGetCursorPos(window, &x, &y);
    self->mApp->mouseScrolled(int(x), int(y), float(scrollX), float(scrollY));
}

void ofAppGLFWWindow::onCursorEnter(GLFWwindow* window, int entered)
{
    ofAppGLFWWindow* self = owner(window);
    if (!self || !self->mApp)
        return;
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    if (entered)
        self->mApp->mouseEntered(int(x), int(y));
    else
        self->mApp->mouseExited(int(x), int(y));
}

void ofAppGLFWWindow::onWindowSize(GLFWwindow* window, int width, int height)
{
    ofAppGLFWWindow* self = owner(window);
    if (self && self->mApp)
        self->mApp->windowResized(width, height);
}

void ofAppGLFWWindow::onDrop(GLFWwindow* window, int count, const char** paths)
{
    ofAppGLFWWindow* self = owner(window);
    if (!self || !self->mApp)
        return;
    ofDragInfo info;
    // Each path is copied into a string while the callback is running.
    for (int i = 0; i < count; ++i)
        info.files.emplace_back(paths[i]);
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    info.x = float(x);
    info.y = float(y);
    self->mApp->dragEvent(info);
}

void ofAppGLFWWindow::onClose(GLFWwindow* window)
{
    ofAppGLFWWindow* self = owner(window);
    // When the application refuses the close, the flag GLFW has just set is cleared, so the close
    // is cancelled.
    if (self && self->mApp && !self->mApp->windowCloseRequested())
        glfwSetWindowShouldClose(window, GLFW_FALSE);
}
