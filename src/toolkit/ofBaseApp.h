#pragma once

// Base class of an application run by the main loop. The runner calls setup() once,
// then update() and draw() every frame, the input handlers between frames and exit()
// while the window and its OpenGL context still exist.

#include <string>
#include <vector>

struct ofDragInfo
{
    std::vector<std::string> files;
    float x = 0.0f;
    float y = 0.0f;
};

struct ofMessage
{
    std::string message;
};

class ofBaseApp
{
public:
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}
    // The window's close button was pressed; answering false keeps the window open.
    virtual bool windowCloseRequested() { return true; }

    virtual void windowResized(int w, int h) { (void)w; (void)h; }

    virtual void keyPressed(int key) { (void)key; }
    // The keyboard's auto-repeat while a key is held; by default it acts as another press.
    virtual void keyRepeated(int key) { keyPressed(key); }
    virtual void keyReleased(int key) { (void)key; }

    virtual void mouseMoved(int x, int y) { (void)x; (void)y; }
    virtual void mouseDragged(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mousePressed(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mouseReleased(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mouseScrolled(int x, int y, float scrollX, float scrollY)
    {
        (void)x; (void)y; (void)scrollX; (void)scrollY;
    }
    virtual void mouseEntered(int x, int y) { (void)x; (void)y; }
    virtual void mouseExited(int x, int y) { (void)x; (void)y; }

    virtual void dragEvent(ofDragInfo dragInfo) { (void)dragInfo; }
    virtual void gotMessage(ofMessage message) { (void)message; }

    // Last pointer position seen by the runner, in window pixels.
    int mouseX = 0;
    int mouseY = 0;
};
