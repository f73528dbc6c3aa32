#pragma once

// A widget that follows the pointer: it keeps the last positions and, while a press that
// no widget above it took is held, draws them as a tapering ribbon with a round head at
// the newest position. It watches every pointer event and consumes none.

#include "gui.h"

#include <vector>

class CursorStrokeVisualizer : public Widget
{
public:
    CursorStrokeVisualizer();

    void draw() override;
    // Records the position; returns false and leaves the event as it is.
    bool onPointerEvent(PointerEvent& event) override;

    void setColor(const ofColor& color) { mColor = color; }

    // Newest first, in whole pixels.
    const std::vector<int>& getTrailX() const { return mTrailX; }
    const std::vector<int>& getTrailY() const { return mTrailY; }

private:
    void updateNormals();

    std::vector<int> mTrailX;
    std::vector<int> mTrailY;
    std::vector<ofVec2f> mNormals;  // unit normals of the trail; the last stays zero
    ofColor mColor = ofColor::white;
    int mTrailLength;  // positions kept
};
