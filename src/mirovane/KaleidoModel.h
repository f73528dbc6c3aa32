#pragma once

// The symmetry model of one SymmetryType: a lattice of tiles, each a fan of 2n triangles
// about its centre (n segments), textured so that every triangle shows the same wedge of
// the paint buffer, mirrored in every other triangle. For painting, the model folds a
// point of the artwork back into that wedge.
//
// The model works in the model square: the largest centred square of the artwork, of
// side width (= height), placed at (offsetX, offsetY) inside the artwork.

#include "of3dPrimitive.h"
#include "ofMatrix4x4.h"
#include "ofTexture.h"
#include "ofVec2f.h"

#include <vector>

class KaleidoModel
{
public:
    // Texture classes of the mesh vertices.
    enum VertexClass
    {
        TileCentre = 0,
        EdgeMiddle = 1,
        Corner = 2
    };

    explicit KaleidoModel(int type);

    // Stores the square and the segment count (-1: the type's default) and builds the
    // tile lattice and the mesh from scratch.
    void setup(int width, int height, float offsetX, float offsetY, int segments = -1);
    void buildTileLattice();

    // The index of the tile nearest to an artwork point, with the lattice placed by view
    // (scale, then rotation) about the square's centre. Ties go to the lower index.
    int nearestTile(float x, float y, const ofMatrix4x4& view) const;

    // Folds an artwork point into the wedge of the paint buffer, in model-square pixels.
    // The tile's lattice is turned by ang3 degrees and scaled by scale; the wedge is
    // turned by ang2 degrees. With choose, the segment and mirror sign under the point are
    // chosen and stored; without, the given ones are used.
    ofVec2f mapToSegment(int tile, double ang3, float ang2, float scale, int x, int y, int& segment, int& sign,
                         bool choose) const;

    // Points every vertex at the wedge of the texture turned by angle degrees.
    void computeTexCoords(const ofTexture& texture, double angle);
    // Draws the mesh under the transform with the texture's wedge turned by angle degrees.
    void draw(const ofTexture& texture, double angle, const ofMatrix4x4& transform);

    int getType() const { return mType; }
    int getSegments() const { return mSegments; }
    const std::vector<ofVec2f>& getTiles() const { return mTiles; }
    const ofMesh& getMesh() const { return mPrimitive.getMesh(); }
    const std::vector<int>& getVertexClasses() const { return mVertexClasses; }

private:
    void buildMesh();
    // Whether the type's segments are turned by 45 degrees (the square types).
    bool isSquareType() const;
    const ofVec2f& tileCentre(int tile) const;

    int mType = 0;
    int mWidth = 0;
    int mHeight = 0;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    int mDefaultSegments = 6;
    int mSegments = 6;
    of3dPrimitive mPrimitive;
    std::vector<int> mVertexClasses;
    std::vector<ofVec2f> mTiles;  // tile centres relative to the square's centre
};
