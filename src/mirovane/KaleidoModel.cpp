/*
 * Builds and draws the kaleidoscope mesh of one symmetry type and maps artwork points back into
 * the paint buffer's wedge. setup stores the model square and segment count, buildTileLattice
 * fills the tile centres, and buildMesh turns them into one merged triangle mesh whose vertices
 * each carry a vertex class. draw reads those classes through computeTexCoords each frame, so
 * setup must run before draw. nearestTile and mapToSegment use the same tile centres: painting
 * picks a tile, then folds a point around that tile into segment-local coordinates, mirrored on
 * every other segment.
 */
#include "KaleidoModel.h"

#include "SymmetryType.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kHalfSqrt2 = 0.70710677f;

double toRadians(double degrees) { return degrees * kPi / 180.0; }

// Rotates (x, y) by the given degrees with the standard rotation matrix, counterclockwise for a
// y-up frame.
ofVec2f rotated(double x, double y, double degrees)
{
    const double a = toRadians(degrees);
    return {float(x * std::cos(a) - y * std::sin(a)), float(x * std::sin(a) + y * std::cos(a))};
}

// A point of a tile's fan before coincident points are merged.
struct FanPoint
{
    ofVec2f position;
    int vertexClass;
};

// Points of neighbouring tiles that are the same point up to rounding.
bool samePoint(const ofVec2f& a, const ofVec2f& b)
{
    // Both tests must pass: the weighted sums 100x + y within 2, and the distance within 2; for
    // example, (0, 0) and (0, 1.5) pass both.
    return std::fabs((100.0f * a.x + a.y) - (100.0f * b.x + b.y)) <= 2.0f && a.distance(b) <= 2.0f;
}

} // namespace

KaleidoModel::KaleidoModel(int type) : mType(type) {}

bool KaleidoModel::isSquareType() const { return mType == KALEIDO_SQUARE || mType == SQUARE; }

void KaleidoModel::setup(int width, int height, float offsetX, float offsetY, int segments)
{
    mWidth = width;
    mHeight = height;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    // The square types default to 4 segments; all other types default to 6.
    mDefaultSegments = isSquareType() ? 4 : 6;
    mSegments = segments == -1 ? mDefaultSegments : segments;
    // Keeps the mesh in a vertex buffer object on the GPU.
    mPrimitive.setUseVbo(true);
    buildTileLattice();
    buildMesh();
}

void KaleidoModel::buildTileLattice()
{
    mTiles.clear();
    const double r = mWidth / 2.0;
    switch (mType) {
    case KALEIDO_HEXAGON: {
        // The hexagon lattice is the centre tile plus each of 6 generators turned by 60 to 360
        // degrees, giving 1 + 36 = 37 tiles.
        mTiles.emplace_back(0.0f, 0.0f);
        const double h = std::sqrt(3.0);
        const double generators[6][2] = {{h / 2 * r, 1.5 * r},     {0.0, 3 * r},         {h * r, 3 * r},
                                         {h / 2 * r, 4.5 * r}, {3 * h / 2 * r, 4.5 * r}, {2 * h * r, 3 * r}};
        for (const auto& g : generators)
            for (int turn = 1; turn <= 6; ++turn)
                mTiles.push_back(rotated(g[0], g[1], 60.0 * turn));
        break;
    }
    case KALEIDO_SQUARE: {
        // A grid of 5 rows by 7 columns, giving 35 tiles spaced s apart.
        const double s = mWidth * 0.7071067811865476;
        for (int i = -2; i <= 2; ++i)
            for (int j = -3; j <= 3; ++j)
                mTiles.emplace_back(float(j * s), float(i * s));
        break;
    }
    default:
        // Every other type has one tile at the centre, so the lattice is never empty after this
        // call.
        mTiles.emplace_back(0.0f, 0.0f);
        break;
    }
}

void KaleidoModel::buildMesh()
{
    ofMesh& mesh = mPrimitive.getMesh();
    mesh.clear();
    mVertexClasses.clear();
    // With fewer than one segment the mesh and the vertex classes stay empty.
    if (mSegments < 1)
        return;

    const double r = mWidth / 2.0;
    const int n = mSegments;
    ofVec2f corner(0.0f, float(r));
    // The edge middle lies at r·cos(π/n), the inner radius of a regular n-gon with corners at r;
    // the square types turn both points by 45 degrees.
    ofVec2f edgeMiddle(0.0f, float(r * std::cos(kPi / n)));
    if (isSquareType()) {
        corner = rotated(corner.x, corner.y, 180.0 / mDefaultSegments);
        edgeMiddle = rotated(edgeMiddle.x, edgeMiddle.y, 180.0 / mDefaultSegments);
    }

    // Each tile: its centre, then 2n points around it alternating corner and edge middle,
    // and 2n triangles fanning from the centre.
    std::vector<FanPoint> points;
    std::vector<std::size_t> triangles;
    for (const ofVec2f& centre : mTiles) {
        const std::size_t centreIndex = points.size();
        points.push_back({centre, TileCentre});
        for (int i = 0; i < 2 * n; ++i) {
            const bool even = i % 2 == 0;
            const ofVec2f& offset = even ? corner : edgeMiddle;
            // Point i lies at i·180/n degrees, so even points are corners and odd points are edge
            // middles, alternating around the centre.
            points.push_back({centre + rotated(offset.x, offset.y, i * 180.0 / n), even ? Corner : EdgeMiddle});
            if (i >= 1)
                triangles.insert(triangles.end(), {centreIndex, points.size() - 2, points.size() - 1});
        }
        // Closes the fan from the last ring point back to the first one; for n = 6 that is 11
        // triangles from the loop plus this one, 12 in all.
        triangles.insert(triangles.end(), {centreIndex, points.size() - 1, centreIndex + 1});
    }

    // Neighbouring tiles share corners and edge middles: each point takes the vertex of
    // the first point it coincides with.
    constexpr std::size_t kUnassigned = std::numeric_limits<std::size_t>::max();
    // The merge compares every pair of points. A shared point keeps the vertex class of the
    // earlier tile's point, and its texture coordinate is a placeholder until computeTexCoords
    // runs.
    std::vector<std::size_t> vertexOf(points.size(), kUnassigned);
    std::size_t vertexCount = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (vertexOf[i] != kUnassigned)
            continue;
        vertexOf[i] = vertexCount++;
        mesh.addVertex(ofVec3f(points[i].position.x, points[i].position.y, 0.0f));
        mesh.addTexCoord(ofVec2f(0.0f, 0.0f));
        mVertexClasses.push_back(points[i].vertexClass);
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (vertexOf[j] == kUnassigned && samePoint(points[i].position, points[j].position))
                vertexOf[j] = vertexOf[i];
    }
    // Triangles are rewritten through vertexOf, so neighbouring tiles reference the same merged
    // vertex.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        mesh.addTriangle(ofIndexType(vertexOf[triangles[t]]), ofIndexType(vertexOf[triangles[t + 1]]),
                         ofIndexType(vertexOf[triangles[t + 2]]));
}

const ofVec2f& KaleidoModel::tileCentre(int tile) const
{
    // A tile index from another lattice (the type changed) falls back to the centre tile.
    if (tile < 0 || std::size_t(tile) >= mTiles.size())
        return mTiles.front();
    return mTiles[std::size_t(tile)];
}

int KaleidoModel::nearestTile(float x, float y, const ofMatrix4x4& view) const
{
    if (mTiles.size() < 2)
        return 0;
    // The point is taken relative to the square's centre, using mWidth on both axes because the
    // square is square; multiplying by the inverse view undoes the lattice's scale and rotation.
    const ofVec3f p = ofVec3f(x - mOffsetX - mWidth / 2.0f, y - mOffsetY - mWidth / 2.0f, 0.0f) * view.getInverse();
    const ofVec2f point(p.x, p.y);
    int nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < mTiles.size(); ++i) {
        const float d = mTiles[i].squareDistance(point);
        // The strict comparison keeps the lower index on ties.
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = int(i);
        }
    }
    return nearest;
}

ofVec2f KaleidoModel::mapToSegment(int tile, double ang3, float ang2, float scale, int x, int y, int& segment,
                                   int& sign, bool choose) const
{
    // With no tiles or segments the result is the origin, and segment and sign are left untouched.
    if (mTiles.empty() || mSegments < 1)
        return {0.0f, 0.0f};
    const double W = mWidth;
    const double H = mHeight;
    const double n = mSegments;

    // The tile's centre in the turned, scaled scene.
    const double theta = toRadians(ang3);
    const ofVec2f& t = tileCentre(tile);
    // The tile centre is turned by ang3, scaled, and placed about the square's centre (W/2, H/2).
    const double cx = W / 2 + scale * (t.x * std::cos(theta) - t.y * std::sin(theta));
    const double cy = H / 2 + scale * (t.x * std::sin(theta) + t.y * std::cos(theta));

    const double qx = std::trunc(x - mOffsetX);
    const double qy = std::trunc(y - mOffsetY);

    // The segment under the point.
    double alpha = (std::atan2(qy - cy, qx - cx) + kPi) * 180.0 / kPi + 270.0 - ang3;
    if (isSquareType())
        alpha += 45.0;
    alpha = std::fmod(alpha, 360.0);
    while (alpha < 0.0)
        alpha += 360.0;
    // Integer division: 7 segments give a width of 51 degrees.
    const int segmentWidth = 360 / mSegments;
    if (choose)
        segment = int(alpha / segmentWidth);

    // The point relative to the middle of the segment's outer edge, in the segment's frame.
    const double phi = toRadians(segmentWidth / 2.0 + segment * segmentWidth + ang3);
    // R is the scaled distance from the tile centre to an edge middle; (vx, vy) is that edge
    // middle at the segment's middle angle phi.
    const double R = scale * std::cos(kPi / n) * W / 2;
    double vx = R * std::sin(phi);
    double vy = -R * std::cos(phi);
    if (isSquareType()) {
        const double turnedX = kHalfSqrt2 * (vx + vy);
        const double turnedY = kHalfSqrt2 * (vy - vx);
        vx = turnedX;
        vy = turnedY;
    }
    // u is the point relative to that edge middle with the scale removed; a zero scale leaves it
    // undivided.
    double ux = qx - cx - vx;
    double uy = qy - cy - vy;
    if (scale != 0.0f) {
        ux /= scale;
        uy /= scale;
    }
    // Rotates u by -phi into the segment's own frame.
    double rx = ux * std::cos(phi) + uy * std::sin(phi);
    double ry = -ux * std::sin(phi) + uy * std::cos(phi);
    if (isSquareType()) {
        const double turnedX = kHalfSqrt2 * (rx - ry);
        const double turnedY = kHalfSqrt2 * (rx + ry);
        rx = turnedX;
        ry = turnedY;
    }

    // Every other segment is mirrored.
    double X;
    if (choose) {
        // With choose, X becomes |rx|. Without it, the stored sign is reused, so a point that has
        // crossed to the other side gives a negative X.
        sign = rx > 0.0 ? 1 : -1;
        X = sign * rx;
    } else {
        X = sign * rx;
    }
    const double Y = ry + H * (1.0 - std::cos(toRadians(segmentWidth / 2.0))) / 2.0 - (mHeight / 2);

    // Into the wedge of the paint buffer as the scene pass turns it.
    const double beta = toRadians(ang2);
    // Turns the folded point by ang2 and moves it from the square's centre into buffer pixels.
    return {float(X * std::cos(beta) - Y * std::sin(beta) + mWidth / 2),
            float(X * std::sin(beta) + Y * std::cos(beta) + mHeight / 2)};
}

void KaleidoModel::computeTexCoords(const ofTexture& texture, double angle)
{
    // The three class coordinates are the texture centre, (0.5, b) and (B, b), the last two turned
    // by angle about the centre. For 6 segments that are not CIRCLE: b = (1 - cos 30°)/2 ≈ 0.067
    // and B = 0.75.
    const double halfAngle = kPi / mSegments;
    double b, B;
    if (mType == CIRCLE) {
        b = 0.0;
        B = 0.5 + 0.5 * std::tan(halfAngle);
    } else {
        b = (1.0 - std::cos(halfAngle)) / 2.0;
        B = (std::sin(halfAngle) + 1.0) / 2.0;
    }
    const ofPoint p = texture.getCoordFromPercent(0.5f, 0.5f);
    const ofPoint q = texture.getCoordFromPercent(0.5f, float(b));
    const ofPoint r = texture.getCoordFromPercent(float(B), float(b));
    const auto turnAboutP = [&](const ofPoint& point) {
        const ofVec2f turned = rotated(point.x - p.x, point.y - p.y, angle);
        return ofVec2f(p.x + turned.x, p.y + turned.y);
    };
    // Indexed by VertexClass: 0 is TileCentre → p, 1 is EdgeMiddle → q, 2 is Corner → r.
    const ofVec2f byClass[3] = {ofVec2f(p.x, p.y), turnAboutP(q), turnAboutP(r)};

    ofMesh& mesh = mPrimitive.getMesh();
    for (std::size_t i = 0; i < mVertexClasses.size(); ++i)
        mesh.setTexCoord(i, byClass[mVertexClasses[i]]);
}

void KaleidoModel::draw(const ofTexture& texture, double angle, const ofMatrix4x4& transform)
{
    mPrimitive.resetTransform();
    mPrimitive.setTransformMatrix(transform);
    // For the CIRCLE type a fixed factor enlarges the scale set by the transform.
    if (mType == CIRCLE)
        mPrimitive.setScale(mPrimitive.getScale() / 0.8660254f);
    // Texture coordinates are recomputed on every draw because angle may differ between calls.
    computeTexCoords(texture, angle);
    texture.bind(0);
    mPrimitive.draw();
    texture.unbind(0);
}
