#include "ofShapeBatch.h"

#include "ofGLRenderer.h"

#include <cstddef>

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

void ofShapeBatch::noteBlendState()
{
    const BlendState now = BlendState::current();
    if (!mVertices.empty() && !(now == mBlend))
        ofGLRenderer::instance().flush();
    mBlend = now;
}

void ofShapeBatch::addVertex(const ofVec3f& p, const ofColor& color, float u, float v, float sides)
{
    mVertices.push_back({p.x, p.y, {color.r, color.g, color.b, color.a}, u, v, sides});
}

void ofShapeBatch::addQuad(const ofVec3f corners[4], const ofColor& color, float sides)
{
    noteBlendState();
    // (u, v) of the corners: the unit square around the shape's centre.
    static const float kU[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static const float kV[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const GLuint first = GLuint(mVertices.size());
    for (int corner = 0; corner < 4; ++corner)
        addVertex(corners[corner], color, kU[corner], kV[corner], sides);
    mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ofShapeBatch::addConvexPolygon(const std::vector<ofVec3f>& points, const ofColor& color)
{
    if (points.size() < 3)
        return;
    noteBlendState();
    const GLuint first = GLuint(mVertices.size());
    for (const ofVec3f& point : points)
        addVertex(point, color, 0.0f, 0.0f, 0.0f);
    // A fan from the first corner.
    for (GLuint i = 1; i + 1 < GLuint(points.size()); ++i)
        mIndices.insert(mIndices.end(), {first, first + i, first + i + 1});
}

void ofShapeBatch::createGL()
{
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(OF_ATTRIBUTE_POSITION);
    glVertexAttribPointer(OF_ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(OF_ATTRIBUTE_COLOR);
    glVertexAttribPointer(OF_ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(OF_ATTRIBUTE_SHAPE);
    glVertexAttribPointer(OF_ATTRIBUTE_SHAPE, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glBindVertexArray(0);
}

void ofShapeBatch::draw()
{
    if (mVertices.empty())
        return;
    if (!mVao)
        createGL();

    const BlendState callerBlend = BlendState::current();
    mBlend.apply();
    const bool sampleShading = GLEW_VERSION_4_0 || GLEW_ARB_sample_shading;
    if (sampleShading) {
        glEnable(GL_SAMPLE_SHADING);
        if (GLEW_VERSION_4_0)
            glMinSampleShading(1.0f);
        else
            glMinSampleShadingARB(1.0f);
    }

    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mIndices.size() * sizeof(GLuint)), mIndices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(mIndices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);

    if (sampleShading)
        glDisable(GL_SAMPLE_SHADING);
    callerBlend.apply();
    mVertices.clear();
    mIndices.clear();
}

void ofShapeBatch::releaseGL(bool contextAlive)
{
    if (contextAlive && mVao) {
        glDeleteVertexArrays(1, &mVao);
        glDeleteBuffers(1, &mBuffer);
        glDeleteBuffers(1, &mIndexBuffer);
    }
    mVao = mBuffer = mIndexBuffer = 0;
    mVertices.clear();
    mIndices.clear();
}
