/*
 * Collects shapes into runs of solid triangle vertices and ellipses. At draw time it maps
 * everything through the projection into window pixels, turns each ellipse into a point sprite or
 * a quad, uploads all vertices into one buffer and issues one draw call per change of primitive
 * mode. One private program draws both kinds: solid vertices carry zero sides and keep their
 * colour, while ellipse vertices carry the centre, the inverse axis matrix and the side count that
 * the fragment shader uses to cut out the polygon and build a sample mask. The OpenGL objects are
 * created on the first non-empty draw, and each draw of a non-empty stream empties it.
 */
#include "ofShapeBatch.h"

#include "ofGLRenderer.h"
#include "ofLog.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

// Positions arrive in window pixels; the viewport maps them back to clip space.
const char* const kVertexShader = R"(#version 130
uniform vec4 viewport;  // x, y, width, height
in vec2 position;
in vec4 color;
in vec2 centre;
in vec4 toShape;
in vec2 polygon;        // sides, point size
flat out vec4 vColor;
flat out vec2 vCentre;
flat out vec4 vToShape;
flat out float vSides;
void main()
{
    vColor = color;
    vCentre = centre;
    vToShape = toShape;
    vSides = polygon.x;
    gl_PointSize = polygon.y;
    gl_Position = vec4((position - viewport.xy) / viewport.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_SampleMask starts with every bit set, so solid shapes cover all samples. For an ellipse with
// one sample, the centre test covers all samples or none; with several samples, bit i is set when
// sample i's offset, taken into shape coordinates by the same matrix, falls inside the polygon.
const char* const kFragmentShader = R"(#version 130
#extension GL_ARB_sample_shading : enable
const int MAX_SAMPLES = 16;
uniform int sampleCount;                     // 1: the pixel centre decides for every sample
uniform vec2 sampleOffsets[MAX_SAMPLES];     // from the pixel centre, in pixels
flat in vec4 vColor;
flat in vec2 vCentre;
flat in vec4 vToShape;
flat in float vSides;
out vec4 fragColor;

const float TWO_PI = 6.283185307179586;

// Inside the regular polygon with this many corners on the unit circle, the first at
// (1, 0): the point's distance along the middle direction of its sector is at most the
// distance of that sector's edge, cos(pi / sides).
bool insidePolygon(vec2 p, float sides)
{
    float sector = TWO_PI / sides;
    float middle = (floor(atan(p.y, p.x) / sector) + 0.5) * sector;
    return dot(p, vec2(cos(middle), sin(middle))) <= cos(0.5 * sector);
}

void main()
{
#ifdef GL_ARB_sample_shading
    gl_SampleMask[0] = -1;
#endif
    if (vSides > 0.0) {
        mat2 toShape = mat2(vToShape.xy, vToShape.zw);
        vec2 p = toShape * (gl_FragCoord.xy - vCentre);
        int covered = 0;
        if (sampleCount <= 1) {
            covered = insidePolygon(p, vSides) ? -1 : 0;
        } else {
            for (int i = 0; i < sampleCount; ++i)
                if (insidePolygon(p + toShape * sampleOffsets[i], vSides))
                    covered |= 1 << i;
        }
        if (covered == 0)
            discard;
#ifdef GL_ARB_sample_shading
        gl_SampleMask[0] = covered;
#endif
    }
    fragColor = vColor;
}
)";

// setSampleUniforms falls back to the centre test for a target with more samples than this, so the
// shader's offset array is never written past its end.
constexpr int kMaxSampleOffsets = 16;  // MAX_SAMPLES in the fragment shader

// Attribute locations of the shape program ("position" and "color" are the shared ones).
enum : GLuint
{
    // Bound to the shader's centre, toShape and polygon inputs before linking in createGL, and
    // enabled at the same numbers in the vertex array.
    kCentreAttribute = 5,
    kToShapeAttribute = 6,
    kPolygonAttribute = 7
};

} // namespace

// Reads the enable flag and the four separate factors, which is everything apply sets back.
ofShapeBatch::BlendState ofShapeBatch::BlendState::current()
{
    BlendState state;
    state.enabled = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state.sourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &state.destinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state.sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state.destinationAlpha);
    return state;
}

void ofShapeBatch::BlendState::apply() const
{
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFuncSeparate(sourceRgb, destinationRgb, sourceAlpha, destinationAlpha);
}

bool ofShapeBatch::BlendState::operator==(const BlendState& other) const
{
    return enabled == other.enabled && sourceRgb == other.sourceRgb &&
           destinationRgb == other.destinationRgb && sourceAlpha == other.sourceAlpha &&
           destinationAlpha == other.destinationAlpha;
}

// Only a change while shapes are pending flushes; the first shape of an empty stream just records
// the state. Flushing before mBlend is overwritten lets the pending shapes be drawn with the state
// they were collected under.
void ofShapeBatch::noteBlendState()
{
    const BlendState now = BlendState::current();
    if (!empty() && !(now == mBlend))
        ofGLRenderer::instance().flush();
    mBlend = now;
}

// Consecutive shapes of one kind share a run: a quad, then a 5-corner polygon, then an ellipse
// gives the runs {solid, 6 + 9} and {ellipse, 1}.
void ofShapeBatch::countInRun(bool ellipses, std::uint32_t count)
{
    if (mRuns.empty() || mRuns.back().ellipses != ellipses)
        mRuns.push_back({ellipses, 0});
    mRuns.back().count += count;
}

void ofShapeBatch::addSolidVertex(const ofVec3f& p, const ofColor& color)
{
    // Only x and y are kept; the z of the transformed point is dropped.
    mSolidVertices.push_back({ofVec2f(p.x, p.y), color});
}

void ofShapeBatch::addQuad(const ofVec3f corners[4], const ofColor& color)
{
    noteBlendState();
    // The triangles 0-1-2 and 0-2-3 cover the quad when the corners go around it in order.
    for (int corner : {0, 1, 2, 0, 2, 3})
        addSolidVertex(corners[corner], color);
    countInRun(false, 6);
}

void ofShapeBatch::addConvexPolygon(const std::vector<ofVec3f>& points, const ofColor& color)
{
    // Fewer than three points enclose no area, so nothing is added, not even a run.
    if (points.size() < 3)
        return;
    noteBlendState();
    // A fan from the first corner.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        addSolidVertex(points[0], color);
        addSolidVertex(points[i], color);
        addSolidVertex(points[i + 1], color);
    }
    // n corners give n - 2 fan triangles, so a pentagon adds 9 vertices.
    countInRun(false, std::uint32_t(3 * (points.size() - 2)));
}

void ofShapeBatch::addEllipse(const ofVec3f& centre, const ofVec3f& axisX, const ofVec3f& axisY, const ofColor& color,
                              int sides)
{
    if (sides < 3)
        return;  // a polygon needs three corners
    // The blend state is checked only for shapes that are kept, so a rejected shape never causes a
    // flush.
    noteBlendState();
    mEllipses.push_back({ofVec2f(centre.x, centre.y), ofVec2f(axisX.x, axisX.y), ofVec2f(axisY.x, axisY.y), color,
                         float(sides)});
    countInRun(true, 1);
}

void ofShapeBatch::createGL()
{
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const GLsizei stride = sizeof(Vertex);
    const auto attribute = [stride](GLuint location, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // Only the byte colour is normalized, so 255 reaches the shader as 1.0 while the floats
        // pass unchanged.
        glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, stride,
                              reinterpret_cast<void*>(offset));
    };
    attribute(OF_ATTRIBUTE_POSITION, 2, GL_FLOAT, offsetof(Vertex, x));
    attribute(OF_ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(kCentreAttribute, 2, GL_FLOAT, offsetof(Vertex, centreX));
    attribute(kToShapeAttribute, 4, GL_FLOAT, offsetof(Vertex, toShape));
    // sides and pointSize are adjacent floats, read together as the shader's vec2 polygon input.
    attribute(kPolygonAttribute, 2, GL_FLOAT, offsetof(Vertex, sides));
    glBindVertexArray(0);

    // Sprites larger than the driver draws become quads.
    GLfloat aliased[2] = {1.0f, 1.0f};
    GLfloat smooth[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, aliased);
    glGetFloatv(GL_POINT_SIZE_RANGE, smooth);
    // The smaller of the two maximum sizes bounds the sprite size; appendEllipse uses a quad for
    // anything larger.
    mMaxPointSize = std::min(aliased[1], smooth[1]);

    // The program's own attributes are bound before linking, the shared ones by buildProgram.
    std::string log;
    mProgram = ofGLRenderer::buildProgram(kVertexShader, kFragmentShader, log, [](GLuint program) {
        glBindAttribLocation(program, kCentreAttribute, "centre");
        glBindAttribLocation(program, kToShapeAttribute, "toShape");
        glBindAttribLocation(program, kPolygonAttribute, "polygon");
    });
    // mVao is already set on failure, so createGL is not tried again and every later draw discards
    // its stream.
    if (!mProgram) {
        ofLogError("ofShapeBatch") << "shape shader failed: " << log;
        return;
    }
    mViewportLocation = glGetUniformLocation(mProgram, "viewport");
    mSampleCountLocation = glGetUniformLocation(mProgram, "sampleCount");
    mSampleOffsetsLocation = glGetUniformLocation(mProgram, "sampleOffsets");
}

// Consecutive vertices of one mode share a draw call; first is the index of that call's first
// vertex in mVertices.
void ofShapeBatch::appendVertex(GLenum mode, const Vertex& vertex)
{
    if (mDrawCalls.empty() || mDrawCalls.back().mode != mode)
        mDrawCalls.push_back({mode, GLint(mVertices.size()), 0});
    mVertices.push_back(vertex);
    ++mDrawCalls.back().count;
}

void ofShapeBatch::appendEllipse(const Ellipse& ellipse, const WindowMapping& window, const GLint viewport[4])
{
    const ofVec2f centre = window.map(ellipse.centre);
    const ofVec2f axisX = window.mapDirection(ellipse.axisX);
    const ofVec2f axisY = window.mapDirection(ellipse.axisY);
    const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
    // The negated comparison also rejects NaN, so degenerate or non-finite axes draw nothing.
    if (!(std::fabs(determinant) > 1e-12f) || !std::isfinite(determinant))
        return;  // no area

    // Example: for axisX (10, 0) and axisY (0, 5), the determinant is 50 and toShape is {0.1, 0,
    // 0, 0.2}, so a pixel 10 to the right of the centre maps to u = 1. Every vertex of this
    // ellipse carries the same centre and matrix, so the test does not depend on which primitive
    // covers the pixel.
    Vertex vertex{centre.x, centre.y, {ellipse.color.r, ellipse.color.g, ellipse.color.b, ellipse.color.a},
                  centre.x, centre.y,
                  // The inverse of the matrix with columns axisX and axisY.
                  {axisY.y / determinant, -axisX.y / determinant, -axisY.x / determinant, axisX.x / determinant},
                  ellipse.sides, 0.0f};

    // The sprite is the square around the ellipse's bounding box (a little larger, so that
    // no sample on the box's edge is lost). It needs to lie inside the viewport: a sprite
    // is drawn whole or, when its centre is outside, not at all, and may spill over the
    // viewport into the rest of the buffer.
    const float halfWidth = std::hypot(axisX.x, axisY.x);
    // hypot(axisX.x, axisY.x) is the largest horizontal reach of centre + u * axisX + v * axisY
    // over the unit disk, and likewise for the height. For the axes (10, 0) and (0, 5), halfWidth
    // is 10, halfHeight is 5 and size is 20.25.
    const float halfHeight = std::hypot(axisX.y, axisY.y);
    const float size = 2.0f * std::max(halfWidth, halfHeight) + 0.25f;
    const float half = 0.5f * size;
    const bool fitsSprite = size <= mMaxPointSize && centre.x - half >= float(viewport[0]) &&
                            centre.y - half >= float(viewport[1]) &&
                            centre.x + half <= float(viewport[0] + viewport[2]) &&
                            centre.y + half <= float(viewport[1] + viewport[3]);
    if (fitsSprite) {
        vertex.pointSize = size;
        appendVertex(GL_POINTS, vertex);
        return;
    }
    // Otherwise the parallelogram around the ellipse, as two triangles.
    const ofVec2f corners[4] = {centre - axisX - axisY, centre + axisX - axisY, centre + axisX + axisY,
                                centre - axisX + axisY};
    // Only the position changes between the corners. The centre and matrix stay the same, and
    // pointSize stays 0 because triangles do not use it.
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        vertex.x = corners[corner].x;
        vertex.y = corners[corner].y;
        appendVertex(GL_TRIANGLES, vertex);
    }
}

void ofShapeBatch::buildVertices(const WindowMapping& window, const GLint viewport[4])
{
    mVertices.clear();
    mDrawCalls.clear();
    // This is a lower bound: a solid vertex adds one vertex, and an ellipse adds one as a sprite
    // or six as a quad.
    mVertices.reserve(mSolidVertices.size() + mEllipses.size());
    std::size_t nextSolid = 0;
    std::size_t nextEllipse = 0;
    for (const Run& run : mRuns) {
        if (run.ellipses) {
            // Runs consume both stores in order, so each run reads exactly the entries that were
            // counted into it.
            for (std::uint32_t i = 0; i < run.count; ++i)
                appendEllipse(mEllipses[nextEllipse++], window, viewport);
            continue;
        }
        for (std::uint32_t i = 0; i < run.count; ++i) {
            const SolidVertex& solid = mSolidVertices[nextSolid++];
            const ofVec2f p = window.map(solid.position);
            // Solid vertices get sides 0, which the fragment shader treats as fully covered, and a
            // point size of 1.
            appendVertex(GL_TRIANGLES, {p.x, p.y, {solid.color.r, solid.color.g, solid.color.b, solid.color.a},
                                        0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 1.0f});
        }
    }
}

void ofShapeBatch::setSampleUniforms()
{
    // Sample positions of the target, from the pixel centre. Without a way to ask for
    // them (or without gl_SampleMask to use them), the pixel centre decides.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const bool canMask = GLEW_ARB_sample_shading;  // the shader's gl_SampleMask (GLSL 1.30 + extension)
    const bool canQuery = GLEW_VERSION_3_2 || GLEW_ARB_texture_multisample;
    // Any one of these conditions sends the centre test; this includes single-sample targets,
    // which need no offsets.
    if (samples <= 1 || samples > kMaxSampleOffsets || !canMask || !canQuery) {
        glUniform1i(mSampleCountLocation, 1);
        return;
    }
    // Sample positions lie in 0..1 within the pixel, and subtracting 0.5 makes them offsets from
    // the centre, so (0.75, 0.25) becomes (0.25, -0.25). Entries past samples stay zero and are
    // not sent.
    GLfloat offsets[2 * kMaxSampleOffsets] = {};
    for (GLint i = 0; i < samples; ++i) {
        glGetMultisamplefv(GL_SAMPLE_POSITION, GLuint(i), &offsets[2 * i]);
        offsets[2 * i] -= 0.5f;
        offsets[2 * i + 1] -= 0.5f;
    }
    glUniform1i(mSampleCountLocation, samples);
    glUniform2fv(mSampleOffsetsLocation, samples, offsets);
}

void ofShapeBatch::draw(const ofMatrix4x4& projection)
{
    if (empty())
        return;
    if (!mVao)
        createGL();
    // Without a program nothing can be drawn, so the stream is discarded rather than left to grow.
    if (!mProgram) {
        mRuns.clear();
        mSolidVertices.clear();
        mEllipses.clear();
        return;
    }

    // The affine map from stream coordinates to window pixels: the projection, then the
    // viewport.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto toWindow = [&](float x, float y) {
        const ofVec3f ndc = projection.preMult(ofVec3f(x, y, 0.0f));
        return ofVec2f(float(viewport[0]) + (ndc.x + 1.0f) * 0.5f * float(viewport[2]),
                       float(viewport[1]) + (ndc.y + 1.0f) * 0.5f * float(viewport[3]));
    };
    WindowMapping window;
    // Because the projection is affine, the images of the origin and of the two unit points fix
    // the map for every point; the columns are the images of the unit directions.
    window.origin = toWindow(0.0f, 0.0f);
    window.columnX = toWindow(1.0f, 0.0f) - window.origin;
    window.columnY = toWindow(0.0f, 1.0f) - window.origin;
    buildVertices(window, viewport);

    // The caller's blend state is saved so that it can be restored after drawing with the batch's
    // own state.
    const BlendState callerBlend = BlendState::current();
    mBlend.apply();
    glUseProgram(mProgram);
    glUniform4f(mViewportLocation, float(viewport[0]), float(viewport[1]), float(viewport[2]), float(viewport[3]));
    // Only the ellipse test reads the sample uniforms.
    if (!mEllipses.empty())
        setSampleUniforms();
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);  // square sprites, also in a multisampled buffer

    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // The buffer's storage is kept and only grows: new storage every frame costs the
    // software renderer fresh memory to clear.
    const std::size_t bytes = mVertices.size() * sizeof(Vertex);
    if (bytes > mBufferCapacity) {
        // The capacity at least doubles: with 1000 bytes allocated, a need for 1500 allocates
        // 2000.
        mBufferCapacity = std::max(bytes, 2 * mBufferCapacity);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mBufferCapacity), nullptr, GL_STREAM_DRAW);
    }
    // Only the bytes of this frame are written; a larger earlier capacity is left unused past
    // them.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mVertices.data());
    for (const DrawCall& call : mDrawCalls)
        glDrawArrays(call.mode, call.first, call.count);
    glBindVertexArray(0);

    glDisable(GL_POINT_SPRITE);
    glDisable(GL_PROGRAM_POINT_SIZE);
    // The point modes enabled for this draw are turned off and the caller's blending comes back,
    // but the program stays in use.
    callerBlend.apply();
    mRuns.clear();
    mSolidVertices.clear();
    mEllipses.clear();
}

// With contextAlive false the names are only forgotten, since calls into a destroyed context
// cannot free them.
void ofShapeBatch::releaseGL(bool contextAlive)
{
    if (contextAlive && mVao) {
        glDeleteVertexArrays(1, &mVao);
        glDeleteBuffers(1, &mBuffer);
        if (mProgram)
            glDeleteProgram(mProgram);
    }
    // Clearing mVao makes the next non-empty draw run createGL again, and a capacity of 0 forces a
    // fresh glBufferData.
    mVao = mBuffer = mProgram = 0;
    mBufferCapacity = 0;
    mRuns.clear();
    mSolidVertices.clear();
    mEllipses.clear();
}
