// Keys, pointer and window events. A press marks a stroke first and is then offered to
// the interface; when a widget consumes it, the stroke mark is taken back, so only
// presses on free canvas paint.

#include "CanvasGeometry.h"
#include "ofApp.h"

namespace {

// Offers one pointer event to the interface; returns whether a widget consumed it.
bool offerPointerEvent(GUIManager& manager, int x, int y, int type, int button, float scrollX = 0.0f,
                       float scrollY = 0.0f)
{
    PointerEvent event;
    event.x = float(x);
    event.y = float(y);
    event.type = type;
    event.button = button;
    event.scrollX = scrollX;
    event.scrollY = scrollY;
    event.consumed = false;
    return manager.onPointerEvent(event);
}

} // namespace

void ofApp::keyPressed(int key)
{
    switch (key) {
    case OF_KEY_ESC:
        // Back to the gallery from the painting; with the gallery shown (or none built
        // yet) Esc quits like 'q'.
        if (mGallery && !mGallery->isVisible())
            saveAndShowGallery();
        else
            quit();
        break;
    case 'q':
        quit();
        break;
    case 'f':
    case OF_KEY_F11:
        ofToggleFullscreen();
        break;
    default:
        break;
    }
}

void ofApp::keyRepeated(int key)
{
    // Holding a command key must not save, quit or toggle full screen over and over.
    switch (key) {
    case OF_KEY_ESC:
    case 'q':
    case 'f':
    case OF_KEY_F11:
        break;
    default:
        keyPressed(key);
        break;
    }
}

void ofApp::keyReleased(int) {}

void ofApp::mouseMoved(int x, int y)
{
    if (offerPointerEvent(mGUIManager, x, y, PointerEventType::Move, 0))
        mMousePressed = false;
}

void ofApp::mouseDragged(int x, int y, int button)
{
    if (offerPointerEvent(mGUIManager, x, y, PointerEventType::Move, button))
        mMousePressed = false;
}

void ofApp::mousePressed(int x, int y, int button)
{
    onMousePressed();
    if (offerPointerEvent(mGUIManager, x, y, PointerEventType::Press, button))
        mMousePressed = false;
}

void ofApp::mouseReleased(int x, int y, int button)
{
    onMouseReleased();
    if (offerPointerEvent(mGUIManager, x, y, PointerEventType::Release, button))
        mMousePressed = false;
}

void ofApp::mouseScrolled(int x, int y, float scrollX, float scrollY)
{
    // At most one wheel step per frame moves the scale; the widgets see every step.
    static std::int64_t lastWheelFrame = -1;
    const auto frame = std::int64_t(ofGetFrameNum());
    if (frame != lastWheelFrame) {
        lastWheelFrame = frame;
        mScaleeVelocity += scrollY / 3.0f;
    }
    if (offerPointerEvent(mGUIManager, x, y, PointerEventType::Scroll, 0, scrollX, scrollY))
        mMousePressed = false;
}

void ofApp::mouseEntered(int, int) {}
void ofApp::mouseExited(int, int) {}
void ofApp::dragEvent(ofDragInfo) {}
void ofApp::gotMessage(ofMessage) {}

void ofApp::onMousePressed()
{
    mMousePressed = true;
    mStrokeStarting = true;
}

void ofApp::onMouseReleased()
{
    mMousePressed = false;
    mMouseReleased = true;
}

void ofApp::windowResized(int, int)
{
    mWindowW = ofGetWidth();
    mWindowH = ofGetHeight();
    fitCanvasToWindow();
}

ofVec2f ofApp::screenToCanvas(float x, float y) const
{
    return windowToCanvas(x, y, mWindowW, mWindowH, mCanvasW, mCanvasH, mCanvasScale);
}
