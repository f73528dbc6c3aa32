/*
 * Keeps the last ten pointer positions, newest first, and draws them as a ribbon while a press is
 * held. Each pointer event shifts the trail by one and recomputes the normals that draw uses to
 * widen each segment.
 */
#include "CursorStrokeVisualizer.h"

#include "ofGraphics.h"

namespace {

constexpr std::size_t kTrailLength = 10;
constexpr float kHeadRadius = 10.0f;
constexpr float kRibbonHalfWidth = 10.0f;  // at the head; it narrows towards the tail

} // namespace

// The trail starts as ten points at (0, 0) and fills from the front one event at a time.
CursorStrokeVisualizer::CursorStrokeVisualizer()
    : mTrailX(kTrailLength, 0), mTrailY(kTrailLength, 0), mNormals(kTrailLength), mTrailLength(int(kTrailLength))
{
}

bool CursorStrokeVisualizer::onPointerEvent(PointerEvent& event)
{
    // Dropping the oldest point before inserting keeps every vector at kTrailLength, the size that
    // draw and updateNormals index up to.
    mTrailX.pop_back();
    mTrailY.pop_back();
    mTrailX.insert(mTrailX.begin(), int(event.x));
    mTrailY.insert(mTrailY.begin(), int(event.y));
    updateNormals();

    // The trail shows while the pointer is held after a press that reached free canvas
    // (no widget above took it); the event itself is never consumed here.
    if (event.type == PointerEventType::Press)
        mPressed = !event.consumed;
    else if (event.type == PointerEventType::Release)
        mPressed = false;
    return false;
}

void CursorStrokeVisualizer::updateNormals()
{
    for (int i = 0; i + 1 < mTrailLength; ++i) {
        const int before = i == 0 ? 0 : i - 1;
        // d runs from the previous point (the point itself at the head) to the next one, and
        // (-d.y, d.x) turns it a quarter turn. Moving right, x[0]=10 and x[1]=0 give d=(10,0) and
        // the normal (0,1). Equal points give a zero normal.
        const ofVec2f d(float(mTrailX[std::size_t(before)] - mTrailX[std::size_t(i + 1)]),
                        float(mTrailY[std::size_t(before)] - mTrailY[std::size_t(i + 1)]));
        mNormals[std::size_t(i)] = ofVec2f(-d.y, d.x).getNormalized();
    }
}

void CursorStrokeVisualizer::draw()
{
    if (!mPressed)
        return;
    ofSetColor(mColor);
    ofSetCircleResolution(24);
    ofFill();
    ofDrawCircle(float(mTrailX[0]), float(mTrailY[0]), kHeadRadius);

    const int n = mTrailLength;
    for (int i = 0; i + 1 < n; ++i) {
        // The half-width falls from 10 at i = 0 to 2 at i = 8. That last quad meets the zero
        // normal at point 9, so it narrows to a point there.
        const float w = float(n - i) * kRibbonHalfWidth / float(n);
        const ofVec2f p(float(mTrailX[std::size_t(i)]), float(mTrailY[std::size_t(i)]));
        const ofVec2f q(float(mTrailX[std::size_t(i + 1)]), float(mTrailY[std::size_t(i + 1)]));
        const ofVec2f& np = mNormals[std::size_t(i)];
        const ofVec2f& nq = mNormals[std::size_t(i + 1)];
        ofBeginShape();
        ofVertex(p.x + w * np.x, p.y + w * np.y);
        ofVertex(p.x - w * np.x, p.y - w * np.y);
        ofVertex(q.x - w * nq.x, q.y - w * nq.y);
        ofVertex(q.x + w * nq.x, q.y + w * nq.y);
        ofEndShape(true);
    }
}
