#pragma once

// The shape stream of the renderer: filled rectangles, polygons, circles and ellipses
// collected as indexed triangles in window or frame-buffer coordinates (already transformed by
// the model-view matrix) and drawn with one call.
//
// Each vertex carries its colour and a "shape" value (u, v, sides). Solid triangles have
// sides 0. A circle or ellipse is one quad with (u, v) running from -1 to 1 across it and
// sides the circle resolution; the fragment shader discards what lies outside the regular
// polygon with that many corners inscribed in the unit circle, its first corner at
// (1, 0), which is the polygon a fan of that resolution would cover. With sample shading
// (OpenGL 4.0 or ARB_sample_shading) the test runs per sample in a multisampled buffer,
// so the edge is as smooth as a multisampled polygon's.
//
// The application may switch blending with direct OpenGL calls between two shapes; the
// blend state is read for every shape, and a change draws the shapes before it with the
// state they were given.

#include "ofColor.h"
#include "ofVec3f.h"

#include <GL/glew.h>

#include <vector>

class ofShapeBatch
{
public:
    ofShapeBatch() = default;
    ofShapeBatch(const ofShapeBatch&) = delete;
    ofShapeBatch& operator=(const ofShapeBatch&) = delete;

    bool empty() const { return mVertices.empty(); }

    // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left of
    // the untransformed shape).
    void addQuad(const ofVec3f corners[4], const ofColor& color, float sides);
    // A convex polygon, filled as a fan from its first corner.
    void addConvexPolygon(const std::vector<ofVec3f>& points, const ofColor& color);

    // Draws and empties the stream. The caller has selected the program and set its
    // uniforms (the projection only, since the vertices are transformed already).
    void draw();

    // Frees the OpenGL objects (when the context still exists) and forgets them.
    void releaseGL(bool contextAlive);

private:
    struct Vertex
    {
        float x, y;
        unsigned char color[4];
        float u, v, sides;
    };
    struct BlendState
    {
        GLboolean enabled = GL_TRUE;
        GLint sourceRgb = GL_SRC_ALPHA, destinationRgb = GL_ONE_MINUS_SRC_ALPHA;
        GLint sourceAlpha = GL_SRC_ALPHA, destinationAlpha = GL_ONE_MINUS_SRC_ALPHA;

        static BlendState current();
        void apply() const;
        bool operator==(const BlendState& other) const;
    };

    // Draws what is collected when the blend state has changed since the last shape.
    void noteBlendState();
    void addVertex(const ofVec3f& p, const ofColor& color, float u, float v, float sides);
    void createGL();

    std::vector<Vertex> mVertices;
    std::vector<GLuint> mIndices;  // a quad shares its corners between its two triangles
    BlendState mBlend;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    GLuint mIndexBuffer = 0;
};
