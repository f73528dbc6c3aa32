// Strokes painted through the real pointer handlers and real frames: how the trailing
// lines follow the two heads while the pointer moves, what the paint shows of each head,
// and the colour of each line read back from the paint.

#include "engineapp.h"

#include <QPoint>

#include <vector>

namespace {

// A brush of small opaque dabs, one per line and frame, drawn at the line's stage 2.
BrushPreset dotBrush(int lines, float size, float span)
{
    BrushPreset brush;
    brush.lines = float(lines);
    brush.steps = 1;
    brush.reach = 0;
    brush.size = size;
    brush.aspect = 1;
    brush.span = span;
    brush.opacity = 255;
    brush.maxOpacity = 255;
    return brush;
}

// The trailing lines as the test expects them: four stages of both heads' lines, moved
// frame by frame from the heads the way a stroke's lines follow them.
struct ExpectedLines
{
    ofVec2f stage[4][2][kMaxStrokeLines];

    void reset(const ofVec2f (&targets)[2])
    {
        for (auto& stageLines : stage)
            for (int head = 0; head < 2; ++head)
                for (ofVec2f& point : stageLines[head])
                    point = targets[head];
    }
    // Line i closes (target − position) / (2 + i × span) of its distance to its head.
    void follow(const ofVec2f (&targets)[2], int lines, double span)
    {
        for (int head = 0; head < 2; ++head) {
            for (int line = 0; line < lines; ++line) {
                ofVec2f& point = stage[0][head][line];
                const double divisor = 2.0 + line * span;
                point.x += float((targets[head].x - point.x) / divisor);
                point.y += float((targets[head].y - point.y) / divisor);
            }
        }
    }
    void shift(int lines)
    {
        for (int head = 0; head < 2; ++head) {
            for (int line = 0; line < lines; ++line) {
                for (int s = 3; s > 0; --s)
                    stage[s][head][line] = stage[s - 1][head][line];
            }
        }
    }
};

class StrokeTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(mApp->createCanvas({200, 200}, false));
        mApp->mGlowEnabled = false;
        // A still scene: the folds depend on the pointer alone.
        mApp->mRotationSpeed->setValue(0.0);
        mApp->selectBrushType(5);
    }

    // Frames with the pointer resting on the window point until its speed has settled.
    void restPointerAt(int x, int y)
    {
        for (int i = 0; i < 200 && !(i > 0 && mApp->mPointerSpeed < 0.5f); ++i) {
            movePointer(x, y, false);
            frame();
        }
        ASSERT_LT(mApp->mPointerSpeed, 0.5f);
    }

    // The centre of the paint pixel that holds the point.
    ofColor paintAt(const ofPixels& paint, const ofVec2f& point)
    {
        return paint.getColor(std::size_t(point.x), std::size_t(point.y));
    }
};

// The two heads of a stroke folded the way the engine must fold them: head 0 in the
// stroke's first tile, segment and mirror sign, head 1 in those under the pointer now.
struct ExpectedHeads
{
    int strokeTile = 0;
    int segment[2] = {0, 0};
    int sign[2] = {1, 1};

    void fold(EngineApp& app, bool starting, ofVec2f (&heads)[2])
    {
        const auto model = app.currentKaleidoModel();
        const int x = app.mLastPointX, y = app.mLastPointY;  // the smoothed pointer
        const ofMatrix4x4 view = ofMatrix4x4::newScaleMatrix(float(app.mScalee), float(app.mScalee), 1.0f) *
                                 ofMatrix4x4::newRotationMatrix(float(app.mAng3), 0.0f, 0.0f, 1.0f);
        const int tile = model->nearestTile(float(x), float(y), view);
        if (starting)
            strokeTile = tile;
        const auto foldInto = [&](int head, int intoTile, bool choose) {
            const ofVec2f p = model->mapToSegment(intoTile, app.mAng3, float(app.mAng2), float(app.mScalee), x, y,
                                                  segment[head], sign[head], choose);
            heads[head] = ofVec2f(float(int(p.x)), float(int(p.y)));
        };
        foldInto(0, strokeTile, starting);
        foldInto(1, tile, true);
    }
};

} // namespace

// The pointer circles the canvas centre for a score of frames, crossing into another
// segment, and the line count grows in mid-stroke. Every frame the heads, all four stages
// of every line and, in the last frame, the paint are what the followers' rule gives.
TEST_F(StrokeTest, LinesFollowTheMovingHeadsAndThePaintShowsEachHead)
{
    EngineApp& app = *mApp;
    const float span = 3;
    app.mBrushPresets[5] = dotBrush(3, 2, span);
    app.selectColorIndex(app.mWhiteOption);

    // Window point of the arc around the canvas centre (window 200, 150) at an angle.
    const auto arcPoint = [](double angle) {
        return QPoint(200 + int(std::lround(40 * std::cos(angle))), 150 + int(std::lround(40 * std::sin(angle))));
    };
    const int frames = 20;
    const int linesChangeAt = 8;
    double angle = 0.3;
    restPointerAt(arcPoint(angle).x(), arcPoint(angle).y());

    ExpectedLines expected;
    ExpectedHeads folds;
    ofVec2f heads[2];
    ofVec2f drawn[2][kMaxStrokeLines];  // where the last frame drew each line: its stage 2
    int followed = 3;                   // the count the last drawing took
    int lines = 3;
    app.mousePressed(arcPoint(angle).x(), arcPoint(angle).y(), 0);
    ASSERT_TRUE(app.mMousePressed);
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        const bool starting = f == 0;
        if (f == linesChangeAt)
            app.mBrushPresets[5].lines = float(lines = 5);
        if (f == frames - 1)
            app.clearCanvas();  // the last frame's paint alone
        if (!starting)
            angle += 0.06;
        movePointer(arcPoint(angle).x(), arcPoint(angle).y(), true);
        frame();

        folds.fold(app, starting, heads);
        ASSERT_EQ(ofVec2f(float(app.mHeadX[0]), float(app.mHeadY[0])), heads[0]);
        ASSERT_EQ(ofVec2f(float(app.mHeadX[1]), float(app.mHeadY[1])), heads[1]);
        const ofVec2f targets[2] = {heads[0] * app.mPaintRatio, heads[1] * app.mPaintRatio};
        if (starting)
            expected.reset(targets);
        expected.follow(targets, followed, span);
        for (int head = 0; head < 2; ++head)
            for (int line = 0; line < lines; ++line)
                drawn[head][line] = expected.stage[2][head][line];
        expected.shift(lines);
        followed = lines;

        for (int s = 0; s < 4; ++s) {
            for (int head = 0; head < 2; ++head) {
                for (int line = 0; line < 5; ++line) {
                    const ofVec2f& want = expected.stage[s][head][line];
                    ASSERT_NEAR(app.mStrokeX[s][head][line], want.x, 1e-3) << "stage " << s << " head " << head
                                                                           << " line " << line;
                    ASSERT_NEAR(app.mStrokeY[s][head][line], want.y, 1e-3) << "stage " << s << " head " << head
                                                                           << " line " << line;
                }
            }
        }
    }
    // The pointer crossed into another segment: head 0 kept the first one, so the heads
    // lie apart, and the lines had room to spread.
    ASSERT_GT(heads[0].distance(heads[1]), 20.0f);
    ASSERT_GT(drawn[1][0].distance(drawn[1][4]), 3.0f);
    ASSERT_LT(app.mPointerSpeed, 12.0f);  // a slow stroke: head 1 paints, head 0 does not

    // The last frame painted head 1's lines where they were, and head 0's lines turned
    // by a quarter, a half and three quarters about the buffer's centre; nothing at head
    // 0's own lines or at head 1's turned ones.
    const ofPixels paint = pixelsOf(app.mCanvasFbo);
    const float side = float(app.mPaintW);
    const auto turns = [side](const ofVec2f& p) {
        return std::vector<ofVec2f>{{side - p.y, p.x}, {p.y, side - p.x}, {side - p.x, side - p.y}};
    };
    std::vector<ofVec2f> painted;
    for (int line = 0; line < lines; ++line) {
        painted.push_back(drawn[1][line]);
        for (const ofVec2f& turned : turns(drawn[0][line]))
            painted.push_back(turned);
    }
    const auto farFromPaint = [&](const ofVec2f& p) {
        for (const ofVec2f& q : painted)
            if (p.distance(q) < 6.0f)
                return false;
        return true;
    };
    const ofColor black(0, 0, 0);
    for (const ofVec2f& p : painted)
        EXPECT_TRUE(paintedNear(paint, p, black)) << "no dab at " << p.x << ", " << p.y;
    for (int line = 0; line < lines; ++line) {
        std::vector<ofVec2f> bare = turns(drawn[1][line]);
        bare.push_back(drawn[0][line]);
        for (const ofVec2f& p : bare) {
            if (farFromPaint(p)) {
                EXPECT_FALSE(paintedNear(paint, p, black, 2)) << "a dab at " << p.x << ", " << p.y;
            }
        }
    }
}

// With the pointer still, every line's dab lands on the same spot, so the spot shows the
// last line's colour: the gradient entry at (lines − 1) × 0.5 × (250 div lines), plus
// 0.5 for every frame of the stroke, plus 200 and the colour's position. A new stroke
// starts the frames again.
TEST_F(StrokeTest, TheLastLinesColourStepsAlongTheGradientFrameByFrame)
{
    EngineApp& app = *mApp;
    ASSERT_TRUE(app.mGradientMode);
    app.selectColorIndex(2);  // gradient position 100
    const int windowX = 240, windowY = 120;
    restPointerAt(windowX, windowY);

    const struct
    {
        int lines;
        double lastLineEntry;  // (lines − 1) × 0.5 × (250 div lines) + 200 + 100
    } cases[] = {
        {1, 300}, {2, 362.5}, {3, 383}, {6, 402.5}, {7, 405},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        app.mBrushPresets[5] = dotBrush(c.lines, 6, 1);
        for (int stroke = 0; stroke < 2; ++stroke) {
            app.mousePressed(windowX, windowY, 0);
            ofVec2f spot;
            for (int f = 1; f <= 4; ++f) {
                movePointer(windowX, windowY, true);
                frame();
                if (f == 1)
                    spot = ofVec2f(float(app.mHeadX[1]), float(app.mHeadY[1])) * app.mPaintRatio;
                const double entry = c.lastLineEntry + 0.5 * f;
                const int k = int(entry) % 250;
                const ofColor want(float(app.mGradient[0][k]), float(app.mGradient[1][k]), float(app.mGradient[2][k]));
                EXPECT_TRUE(colourNear(paintAt(pixelsOf(app.mCanvasFbo), spot), want, 0))
                    << "stroke " << stroke << " frame " << f << " entry " << k;
            }
            app.mouseReleased(windowX, windowY, 0);
            frame();
        }
    }
}
