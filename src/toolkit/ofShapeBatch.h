#pragma once

// The shape stream of the renderer: filled rectangles, polygons, circles and ellipses
// collected in the order they are drawn (already transformed by the model-view matrix) and
// drawn together with one vertex upload and as few draw calls as their kinds allow.
//
// Solid shapes are triangles. A circle or ellipse is cut by the fragment shader out of
// one primitive around it: the regular polygon with the circle resolution's number of
// corners inscribed in the ellipse, its first corner on the ellipse's own x axis, which
// is the polygon a fan of that resolution would cover. The primitive is a single point
// sprite (one vertex) wherever the sprite fits inside the viewport and under the driver's
// largest point size, and otherwise a quad around the ellipse; thousands of small dabs so
// cost thousands of vertices, not hundreds of thousands of fan triangles.
//
// The shader runs once per pixel and tests each sample position of a multisampled target
// against the polygon, writing the result as the fragment's sample mask, so the edge is
// as smooth as a multisampled polygon's without shading every sample. Without
// ARB_sample_shading (no gl_SampleMask) the pixel centre decides.
//
// The application may switch blending with direct OpenGL calls between two shapes; the
// blend state is read for every shape, and a change draws the shapes before it with the
// state they were given.

#include "ofColor.h"
#include "ofMatrix4x4.h"
#include "ofVec2f.h"
#include "ofVec3f.h"

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class ofShapeBatch
{
public:
    ofShapeBatch() = default;
    ofShapeBatch(const ofShapeBatch&) = delete;
    ofShapeBatch& operator=(const ofShapeBatch&) = delete;

    bool empty() const { return mRuns.empty(); }

    // Corners in order around the quad.
    void addQuad(const ofVec3f corners[4], const ofColor& color);
    // A convex polygon, filled as a fan from its first corner.
    void addConvexPolygon(const std::vector<ofVec3f>& points, const ofColor& color);
    // The ellipse {centre + u * axisX + v * axisY : u² + v² <= 1} cut to its polygon with
    // that many corners (3 or more).
    void addEllipse(const ofVec3f& centre, const ofVec3f& axisX, const ofVec3f& axisY, const ofColor& color,
                    int sides);

    // Draws and empties the stream through the projection onto the current viewport. The
    // projection must be affine (the renderer's are orthographic).
    void draw(const ofMatrix4x4& projection);

    // Frees the OpenGL objects (when the context still exists) and forgets them.
    void releaseGL(bool contextAlive);

private:
    struct SolidVertex
    {
        ofVec2f position;
        ofColor color;
    };
    struct Ellipse
    {
        ofVec2f centre, axisX, axisY;
        ofColor color;
        float sides;
    };
    // Shapes of one kind drawn one after the other.
    struct Run
    {
        bool ellipses;
        std::uint32_t count;  // triangle vertices or ellipses
    };
    // What the GPU gets: window coordinates, and for ellipses what the fragment shader
    // needs to find a pixel's place in the polygon.
    struct Vertex
    {
        float x, y;
        unsigned char color[4];
        float centreX, centreY;     // the ellipse's centre
        float toShape[4];           // window offset from the centre to (u, v), column-major
        float sides, pointSize;     // sides 0: a solid shape
    };
    struct DrawCall
    {
        GLenum mode;
        GLint first;
        GLsizei count;
    };
    // Window coordinates of a stream point: origin + x * columnX + y * columnY.
    struct WindowMapping
    {
        ofVec2f origin, columnX, columnY;
        ofVec2f map(const ofVec2f& p) const { return origin + columnX * p.x + columnY * p.y; }
        ofVec2f mapDirection(const ofVec2f& d) const { return columnX * d.x + columnY * d.y; }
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
    void countInRun(bool ellipses, std::uint32_t count);
    void addSolidVertex(const ofVec3f& p, const ofColor& color);
    void createGL();
    void buildVertices(const WindowMapping& window, const GLint viewport[4]);
    void appendVertex(GLenum mode, const Vertex& vertex);
    void appendEllipse(const Ellipse& ellipse, const WindowMapping& window, const GLint viewport[4]);
    void setSampleUniforms();

    // The stream, in drawing order.
    std::vector<Run> mRuns;
    std::vector<SolidVertex> mSolidVertices;
    std::vector<Ellipse> mEllipses;
    BlendState mBlend;

    // Rebuilt for every draw.
    std::vector<Vertex> mVertices;
    std::vector<DrawCall> mDrawCalls;

    GLuint mProgram = 0;
    GLint mViewportLocation = -1;
    GLint mSampleCountLocation = -1;
    GLint mSampleOffsetsLocation = -1;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    std::size_t mBufferCapacity = 0;  // bytes of the buffer's storage
    float mMaxPointSize = 1.0f;
};
