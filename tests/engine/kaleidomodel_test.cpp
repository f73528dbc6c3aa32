// The symmetry models' geometry, without a display: lattices, meshes, texture points,
// the nearest tile and the folding of a point into the wedge of the paint buffer.

#include "KaleidoModel.h"
#include "SymmetryType.h"
#include "ofGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;
const int kAllTypes[] = {CIRCLE, KALEIDO_HEXAGON, KALEIDO_SQUARE, HEXAGON, SQUARE};

KaleidoModel modelOf(int type, int side = 300, float offsetX = 0.0f, float offsetY = 0.0f)
{
    KaleidoModel model(type);
    model.setup(side, side, offsetX, offsetY);
    return model;
}

} // namespace

TEST(KaleidoModel, LatticesAndMeshes)
{
    struct Case
    {
        int type;
        int segments;
        std::size_t tiles;
        // Tile centres, plus corners and edge middles shared between neighbouring tiles:
        // a board of 37 hexagons (side 4) has 96 corners and 132 edges; 7 x 5 squares
        // have 8 x 6 corners and 7 x 6 + 8 x 5 edges.
        std::size_t vertices;
    };
    const Case cases[] = {
        {CIRCLE, 6, 1, 13},
        {KALEIDO_HEXAGON, 6, 37, 37 + 96 + 132},
        {KALEIDO_SQUARE, 4, 35, 35 + 48 + 82},
        {HEXAGON, 6, 1, 13},
        {SQUARE, 4, 1, 9},
    };
    for (const Case& c : cases) {
        const KaleidoModel model = modelOf(c.type);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(model.getSegments(), c.segments);
        EXPECT_EQ(model.getTiles().size(), c.tiles);
        EXPECT_EQ(model.getMesh().getNumVertices(), c.vertices);
        EXPECT_EQ(model.getMesh().getNumTexCoords(), c.vertices);
        EXPECT_EQ(model.getVertexClasses().size(), c.vertices);
        // Every tile is a fan of 2n triangles.
        EXPECT_EQ(model.getMesh().getNumIndices(), c.tiles * 2 * std::size_t(c.segments) * 3);
        for (ofIndexType index : model.getMesh().getIndices())
            ASSERT_LT(index, c.vertices);
    }
}

TEST(KaleidoModel, SetupAgainRebuildsFromScratchAndSegmentsOverride)
{
    KaleidoModel model(KALEIDO_HEXAGON);
    model.setup(300, 300, 0, 0);
    model.setup(200, 200, 10, 0);
    EXPECT_EQ(model.getTiles().size(), 37u);
    EXPECT_EQ(model.getMesh().getNumVertices(), 265u);

    model.setup(200, 200, 0, 0, 8);
    EXPECT_EQ(model.getSegments(), 8);
    EXPECT_EQ(model.getMesh().getNumIndices(), 37u * 16 * 3);
    model.setup(200, 200, 0, 0, -1);
    EXPECT_EQ(model.getSegments(), 6);
}

TEST(KaleidoModel, KaleidoHexagonTilesLieOnTheHexagonalLattice)
{
    const KaleidoModel model = modelOf(KALEIDO_HEXAGON, 200);
    const double r = 100.0;
    std::multiset<long> distances;
    for (const ofVec2f& tile : model.getTiles())
        distances.insert(std::lround(tile.length() / r * 1000.0));
    // The centre, six neighbours at sqrt(3) r, twelve at 3 r and 2 sqrt(3) r, eighteen
    // at sqrt(21) r and 3 sqrt(3) r.
    EXPECT_EQ(distances.count(0), 1u);
    EXPECT_EQ(distances.count(std::lround(std::sqrt(3.0) * 1000)), 6u);
    EXPECT_EQ(distances.count(3000), 6u);
    EXPECT_EQ(distances.count(std::lround(2 * std::sqrt(3.0) * 1000)), 6u);
    EXPECT_EQ(distances.count(std::lround(std::sqrt(21.0) * 1000)), 12u);
    EXPECT_EQ(distances.count(std::lround(3 * std::sqrt(3.0) * 1000)), 6u);
}

TEST(KaleidoModel, TexturePointsPerVertexClass)
{
    ofEnableNormalizedTexCoords();
    const ofTexture texture;  // in normalised coordinates the percentages are the points
    const double b = (1 - std::cos(kPi / 6)) / 2;
    struct Case
    {
        int type;
        double angle;
        ofVec2f edgeMiddle, corner;
    };
    const Case cases[] = {
        {HEXAGON, 0, {0.5f, float(b)}, {0.75f, float(b)}},
        {SQUARE, 0, {0.5f, float((1 - std::cos(kPi / 4)) / 2)}, {float((std::sin(kPi / 4) + 1) / 2), float((1 - std::cos(kPi / 4)) / 2)}},
        {CIRCLE, 0, {0.5f, 0.0f}, {float(0.5 + 0.5 * std::tan(kPi / 6)), 0.0f}},
        // Turned about the centre by a quarter: the edge middle moves to the right.
        {HEXAGON, 90, {float(0.5 + (0.5 - b)), 0.5f}, {float(0.5 + (0.5 - b)), 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        KaleidoModel model = modelOf(c.type);
        model.computeTexCoords(texture, c.angle);
        const auto& classes = model.getVertexClasses();
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const ofVec2f point = model.getMesh().getTexCoord(i);
            const ofVec2f expected = classes[i] == KaleidoModel::TileCentre ? ofVec2f(0.5f, 0.5f)
                                     : classes[i] == KaleidoModel::EdgeMiddle ? c.edgeMiddle
                                                                               : c.corner;
            EXPECT_NEAR(point.x, expected.x, 1e-5) << i;
            EXPECT_NEAR(point.y, expected.y, 1e-5) << i;
        }
    }
    ofDisableNormalizedTexCoords();
}

TEST(KaleidoModel, NearestTileFollowsTheTurnedScaledLattice)
{
    const KaleidoModel model = modelOf(KALEIDO_HEXAGON, 200, 50, 0);
    const ofMatrix4x4 identity;
    const ofVec2f centre(50 + 100, 100);  // the model square's centre in artwork pixels
    for (int tile : {0, 1, 7, 36}) {
        const ofVec2f t = model.getTiles()[std::size_t(tile)];
        EXPECT_EQ(model.nearestTile(centre.x + t.x, centre.y + t.y, identity), tile);
        // Scaled by 2 and turned by 60 degrees, the lattice carries the tile with it.
        const ofMatrix4x4 view = ofMatrix4x4::newScaleMatrix(2, 2, 1) * ofMatrix4x4::newRotationMatrix(60, 0, 0, 1);
        const ofVec3f moved = ofVec3f(t.x, t.y, 0) * view;
        EXPECT_EQ(model.nearestTile(centre.x + moved.x, centre.y + moved.y, view), tile);
    }
    for (int type : {CIRCLE, HEXAGON, SQUARE})
        EXPECT_EQ(modelOf(type).nearestTile(1000, -400, identity), 0);
}

// The square kaleidoscope's 35 tiles lie row by row, from the top row to the bottom one
// and from left to right, one tile side (the model width times 1/sqrt 2) apart. A point
// as near to two or four tiles as to each other goes to the lowest of their indices.
TEST(KaleidoModel, KaleidoSquareTilesRowByRowAndTiesGoToTheLowerIndex)
{
    const KaleidoModel model = modelOf(KALEIDO_SQUARE, 200);
    const double side = 200 * 0.7071067811865476;
    ASSERT_EQ(model.getTiles().size(), 35u);
    for (int tile = 0; tile < 35; ++tile) {
        const int row = tile / 7 - 2, column = tile % 7 - 3;
        EXPECT_NEAR(model.getTiles()[std::size_t(tile)].x, column * side, 1e-3) << tile;
        EXPECT_NEAR(model.getTiles()[std::size_t(tile)].y, row * side, 1e-3) << tile;
    }

    // Halfway points, made from the stored centres so that both distances are equal to
    // the last bit. The square's centre is at (100, 100).
    const float half = -model.getTiles()[16].x / 2;  // (-side, 0) is tile 16, (0, 0) tile 17
    const struct
    {
        float x, y;
        int tile;
    } ties[] = {
        {100 - half, 100, 16},         // between 16 and 17
        {100 + half, 100, 17},         // between 17 and 18
        {100, 100 - half, 10},         // between 10, above, and 17
        {100, 100 + half, 17},         // between 17 and 24, below
        {100 - half, 100 - half, 9},   // between 9, 10, 16 and 17
    };
    for (const auto& tie : ties)
        EXPECT_EQ(model.nearestTile(tie.x, tie.y, ofMatrix4x4()), tie.tile) << tie.x << ", " << tie.y;
}

// The middle of a segment's outer edge folds onto the wedge's edge middle, the texture
// point Q, whatever the segment.
TEST(KaleidoModel, EdgeMiddleOfEverySegmentFoldsOntoTheWedgeEdge)
{
    for (int type : {HEXAGON, SQUARE, KALEIDO_HEXAGON, KALEIDO_SQUARE}) {
        const KaleidoModel model = modelOf(type, 300);
        const int n = model.getSegments();
        const int w = 360 / n;
        const double R = std::cos(kPi / n) * 150;
        for (int segment = 0; segment < n; ++segment) {
            SCOPED_TRACE(testing::Message() << "type " << type << " segment " << segment);
            const double phi = (w / 2.0 + segment * w) * kPi / 180;
            double vx = R * std::sin(phi), vy = -R * std::cos(phi);
            if (type == SQUARE || type == KALEIDO_SQUARE) {
                const double x = 0.70710677 * (vx + vy), y = 0.70710677 * (vy - vx);
                vx = x;
                vy = y;
            }
            // A point a little inside the edge, so that it lies in the segment.
            const int x = int(std::lround(150 + 0.98 * vx)), y = int(std::lround(150 + 0.98 * vy));
            int chosen = -1, sign = 0;
            const int tile = model.nearestTile(float(x), float(y), ofMatrix4x4());
            const ofVec2f folded = model.mapToSegment(tile, 0, 0, 1, x, y, chosen, sign, true);
            EXPECT_EQ(chosen, segment);
            EXPECT_NEAR(folded.x, 150, 2.5);
            EXPECT_NEAR(folded.y, 150 - 0.98 * R, 2.5);
        }
    }
}

// Where the scene shows a point of the model square, read from the mesh: the texture
// point (in model pixels) interpolated over the triangle that covers it, with the mesh
// placed as the scene pass places it (turned by ang3, scaled, centred). False when no
// triangle covers the point.
bool sceneTexturePointAt(const KaleidoModel& model, double ang3, double scale, const ofVec2f& q, ofVec2f& result)
{
    const ofMesh& mesh = model.getMesh();
    const auto& indices = mesh.getIndices();
    const float side = 300.0f;
    const float meshScale = model.getType() == CIRCLE ? float(scale / 0.8660254) : float(scale);
    const auto place = [&](const ofVec3f& v) {
        const ofVec2f turned = ofVec2f(v.x, v.y).getRotated(float(ang3)) * meshScale;
        return ofVec2f(turned.x + side / 2, turned.y + side / 2);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const ofVec2f a = place(mesh.getVertex(indices[t])), b = place(mesh.getVertex(indices[t + 1])),
                      c = place(mesh.getVertex(indices[t + 2]));
        const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        const float wa = ((b.y - c.y) * (q.x - c.x) + (c.x - b.x) * (q.y - c.y)) / det;
        const float wb = ((c.y - a.y) * (q.x - c.x) + (a.x - c.x) * (q.y - c.y)) / det;
        const float wc = 1.0f - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0)
            continue;
        const ofVec2f ta = mesh.getTexCoord(indices[t]), tb = mesh.getTexCoord(indices[t + 1]),
                      tc = mesh.getTexCoord(indices[t + 2]);
        result = (ta * wa + tb * wb + tc * wc) * side;
        return true;
    }
    return false;
}

// The heart of painting through a symmetry: the scene shows, under any point of the
// artwork, the paint at the point that the model folds it to.
TEST(KaleidoModel, SceneShowsUnderEveryPointThePaintAtItsFold)
{
    ofEnableNormalizedTexCoords();
    const ofTexture texture;
    struct View
    {
        double ang3, ang2, scale;
    };
    const View views[] = {{0, 0, 1}, {0, 40, 1}, {25, -70, 1.3}};
    for (int type : kAllTypes) {
        for (const View& view : views) {
            SCOPED_TRACE(testing::Message() << "type " << type << " ang3 " << view.ang3 << " ang2 " << view.ang2);
            KaleidoModel model = modelOf(type, 300);
            model.computeTexCoords(texture, view.ang2);
            const ofMatrix4x4 lattice = ofMatrix4x4::newScaleMatrix(float(view.scale), float(view.scale), 1) *
                                        ofMatrix4x4::newRotationMatrix(float(view.ang3), 0, 0, 1);
            int checked = 0;
            for (int y = 3; y < 300; y += 17) {
                for (int x = 5; x < 300; x += 19) {
                    ofVec2f shown;
                    if (!sceneTexturePointAt(model, view.ang3, view.scale, ofVec2f(float(x), float(y)), shown))
                        continue;
                    const int tile = model.nearestTile(float(x), float(y), lattice);
                    int segment = 0, sign = 0;
                    const ofVec2f folded = model.mapToSegment(tile, view.ang3, float(view.ang2), float(view.scale), x,
                                                              y, segment, sign, true);
                    EXPECT_NEAR(folded.x, shown.x, 1.5) << x << ", " << y;
                    EXPECT_NEAR(folded.y, shown.y, 1.5) << x << ", " << y;
                    ++checked;
                }
            }
            EXPECT_GT(checked, 100);
        }
    }
    ofDisableNormalizedTexCoords();
}

TEST(KaleidoModel, WithoutChoosingTheStrokesSegmentAndSignStay)
{
    const KaleidoModel model = modelOf(HEXAGON, 300);
    int segment = -1, sign = 0;
    const ofVec2f chosen = model.mapToSegment(0, 0, 0, 1, 200, 150, segment, sign, true);
    const int strokeSegment = segment, strokeSign = sign;
    // The same point without choosing gives the same fold.
    EXPECT_EQ(model.mapToSegment(0, 0, 0, 1, 200, 150, segment, sign, false), chosen);
    // A point in another segment keeps the stroke's segment and sign: its fold is the
    // stroke's line going on, not the fold of that segment.
    int otherSegment = -1, otherSign = 0;
    const ofVec2f own = model.mapToSegment(0, 0, 0, 1, 100, 150, otherSegment, otherSign, true);
    ASSERT_NE(otherSegment, strokeSegment);
    const ofVec2f continued = model.mapToSegment(0, 0, 0, 1, 100, 150, segment, sign, false);
    EXPECT_EQ(segment, strokeSegment);
    EXPECT_EQ(sign, strokeSign);
    EXPECT_GT(continued.distance(own), 10.0f);
}

TEST(KaleidoModel, WedgeTurnsWithTheSecondAngle)
{
    const KaleidoModel model = modelOf(HEXAGON, 300);
    int segment = 0, sign = 0;
    const ofVec2f unturned = model.mapToSegment(0, 0, 0, 1, 200, 90, segment, sign, true);
    const ofVec2f turned = model.mapToSegment(0, 0, 90, 1, 200, 90, segment, sign, true);
    // A quarter turn about the centre (150, 150).
    EXPECT_NEAR(turned.x, 150 - (unturned.y - 150), 1e-3);
    EXPECT_NEAR(turned.y, 150 + (unturned.x - 150), 1e-3);
}

TEST(KaleidoModel, AnyTileFoldsLikeTheCentreTile)
{
    const KaleidoModel model = modelOf(KALEIDO_HEXAGON, 300);
    const ofVec2f tile = model.getTiles()[5];
    int segment = 0, sign = 0;
    const ofVec2f inCentreTile = model.mapToSegment(0, 0, 0, 1, 200, 90, segment, sign, true);
    const ofVec2f inTile5 =
        model.mapToSegment(5, 0, 0, 1, int(200 + std::lround(tile.x)), int(90 + std::lround(tile.y)), segment, sign, true);
    EXPECT_NEAR(inTile5.x, inCentreTile.x, 1.0);
    EXPECT_NEAR(inTile5.y, inCentreTile.y, 1.0);
    // A tile index from another lattice falls back to the centre tile.
    const ofVec2f stray = model.mapToSegment(99, 0, 0, 1, 200, 90, segment, sign, true);
    EXPECT_EQ(stray, inCentreTile);
}
