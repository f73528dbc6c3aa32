#pragma once

// Helpers of the interface tests: pointer events and small image files.

#include "gui.h"

#include <string>

namespace guitest {

inline PointerEvent pointerEvent(int type, float x, float y)
{
    PointerEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

inline PointerEvent press(float x, float y) { return pointerEvent(PointerEventType::Press, x, y); }
inline PointerEvent release(float x, float y) { return pointerEvent(PointerEventType::Release, x, y); }
inline PointerEvent move(float x, float y) { return pointerEvent(PointerEventType::Move, x, y); }

// Offers a fresh event to the widget and returns it, with its consumed flag.
template <class W>
PointerEvent offer(W& widget, PointerEvent event)
{
    widget.onPointerEvent(event);
    return event;
}

// A PNG of one colour in the test's temporary home; returns its absolute path.
std::string writeImage(const std::string& name, int width, int height, unsigned rgba = 0xffffffff);

} // namespace guitest
