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
    static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    for (int corner : kTriangles)
        addVertex(corners[corner], color, kU[corner], kV[corner], sides);
}

void ofShapeBatch::addTriangle(const ofVec3f& a, const ofVec3f& b, const ofVec3f& c, const ofColor& color)
{
    noteBlendState();
    addVertex(a, color, 0.0f, 0.0f, 0.0f);
    addVertex(b, color, 0.0f, 0.0f, 0.0f);
    addVertex(c, color, 0.0f, 0.0f, 0.0f);
}

void ofShapeBatch::createGL()
{
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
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
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(mVertices.size()));
    glBindVertexArray(0);

    if (sampleShading)
        glDisable(GL_SAMPLE_SHADING);
    callerBlend.apply();
    mVertices.clear();
}

void ofShapeBatch::releaseGL(bool contextAlive)
{
    if (contextAlive && mVao) {
        glDeleteVertexArrays(1, &mVao);
        glDeleteBuffers(1, &mBuffer);
    }
    mVao = 0;
    mBuffer = 0;
    mVertices.clear();
}
