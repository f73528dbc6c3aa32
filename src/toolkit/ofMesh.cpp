/*
 * Tracks mesh edits and draws meshes. Every edit stamps the changed part with a fresh revision
 * from one atomic counter. ofMesh hands its arrays to the renderer on each draw. ofVboMesh keeps a
 * VAO and three buffers, and upload compares their recorded revisions to resend only the parts
 * that changed. The GPU objects carry the renderer's context generation and are dropped once that
 * context is gone.
 */
#include "ofMesh.h"

#include "ofGLRenderer.h"

#include <atomic>

namespace {

// Revisions come from one counter, so a mesh that is cleared and refilled never repeats
// a revision its GPU copy has seen.
std::uint64_t nextRevision()
{
    // Atomic, so meshes edited on different threads still get distinct revisions; pre-incrementing
    // from 0 makes the first revision 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void uploadArray(GLenum target, GLuint buffer, GLsizeiptr bytes, const void* data)
{
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
}

} // namespace

void ofMesh::clear()
{
    mVertices.clear();
    mTexCoords.clear();
    mIndices.clear();
    // All three parts share one new revision that no GPU copy has recorded, so the next upload
    // resends all of them.
    mVertexRevision = mTexCoordRevision = mIndexRevision = nextRevision();
}

void ofMesh::addVertex(const ofVec3f& vertex)
{
    mVertices.push_back(vertex);
    mVertexRevision = nextRevision();
}

void ofMesh::setVertex(std::size_t index, const ofVec3f& vertex)
{
    // at() throws std::out_of_range for an index past the end, before the revision changes.
    mVertices.at(index) = vertex;
    mVertexRevision = nextRevision();
}

void ofMesh::addTexCoord(const ofVec2f& texCoord)
{
    mTexCoords.push_back(texCoord);
    mTexCoordRevision = nextRevision();
}

void ofMesh::setTexCoord(std::size_t index, const ofVec2f& texCoord)
{
    mTexCoords.at(index) = texCoord;
    mTexCoordRevision = nextRevision();
}

void ofMesh::addIndex(ofIndexType index)
{
    mIndices.push_back(index);
    mIndexRevision = nextRevision();
}

void ofMesh::addTriangle(ofIndexType a, ofIndexType b, ofIndexType c)
{
    mIndices.insert(mIndices.end(), {a, b, c});
    mIndexRevision = nextRevision();
}

GLenum ofMesh::glMode() const
{
    switch (mMode) {
    case OF_PRIMITIVE_TRIANGLES: return GL_TRIANGLES;
    case OF_PRIMITIVE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case OF_PRIMITIVE_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case OF_PRIMITIVE_LINES: return GL_LINES;
    case OF_PRIMITIVE_LINE_STRIP: return GL_LINE_STRIP;
    case OF_PRIMITIVE_LINE_LOOP: return GL_LINE_LOOP;
    case OF_PRIMITIVE_POINTS: return GL_POINTS;
    }
    // Fallback for a value outside the enum.
    return GL_TRIANGLES;
}

void ofMesh::draw() const
{
    // Texture coordinates go with the vertices only when the counts match; otherwise an empty
    // array is passed.
    const bool textured = mTexCoords.size() == mVertices.size();
    ofGLRenderer::instance().drawVertices(glMode(), mVertices, textured ? mTexCoords : std::vector<ofVec2f>(),
                                          mIndices);
}

ofVboMesh::~ofVboMesh() { releaseGpu(); }

ofVboMesh& ofVboMesh::operator=(const ofVboMesh& other)
{
    if (this != &other) {
        ofMesh::operator=(other);
        // The data is copied but the GPU state is not; releasing resets every recorded revision,
        // so the next draw regenerates and re-uploads everything.
        releaseGpu();
    }
    return *this;
}

void ofVboMesh::releaseGpu()
{
    // Objects from an older context generation are only forgotten, not deleted, since their names
    // belong to a context that is gone.
    if (mGpu.vao && ofGLRenderer::instance().isCurrentGeneration(mGpu.generation)) {
        glDeleteVertexArrays(1, &mGpu.vao);
        const GLuint buffers[3] = {mGpu.vertices, mGpu.texCoords, mGpu.indices};
        glDeleteBuffers(3, buffers);
    }
    mGpu = Gpu();
}

void ofVboMesh::upload() const
{
    ofGLRenderer& renderer = ofGLRenderer::instance();
    if (mGpu.vao && !renderer.isCurrentGeneration(mGpu.generation))
        mGpu = Gpu();  // made in a context that is gone
    // On the first draw or after a release, new objects are made and stamped with the current
    // generation.
    if (!mGpu.vao) {
        mGpu.generation = renderer.contextGeneration();
        glGenVertexArrays(1, &mGpu.vao);
        glGenBuffers(1, &mGpu.vertices);
        glGenBuffers(1, &mGpu.texCoords);
        glGenBuffers(1, &mGpu.indices);
    }
    // With the VAO bound, the attribute pointers, enables and element buffer set below are
    // recorded in it.
    glBindVertexArray(mGpu.vao);
    // Gpu revisions start at ~0ull, which differs from a never-edited mesh's 0, so the first
    // upload sends every part.
    if (mGpu.vertexRevision != mVertexRevision) {
        uploadArray(GL_ARRAY_BUFFER, mGpu.vertices, GLsizeiptr(getVertices().size() * sizeof(ofVec3f)),
                    getVertices().data());
        glEnableVertexAttribArray(OF_ATTRIBUTE_POSITION);
        // The attribute reads from the array buffer that uploadArray bound just above.
        glVertexAttribPointer(OF_ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(ofVec3f), nullptr);
        mGpu.vertexRevision = mVertexRevision;
    }
    if (mGpu.texCoordRevision != mTexCoordRevision) {
        uploadArray(GL_ARRAY_BUFFER, mGpu.texCoords, GLsizeiptr(getTexCoords().size() * sizeof(ofVec2f)),
                    getTexCoords().data());
        glVertexAttribPointer(OF_ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(ofVec2f), nullptr);
        mGpu.texCoordRevision = mTexCoordRevision;
        // The count is kept as it was at upload, so the enable check below matches what the buffer
        // holds.
        mGpu.texCoordCount = getTexCoords().size();
    }
    // Texture coordinates count only when there is one per vertex.
    if (mGpu.texCoordCount == getVertices().size() && mGpu.texCoordCount > 0)
        glEnableVertexAttribArray(OF_ATTRIBUTE_TEXCOORD);
    else
        glDisableVertexAttribArray(OF_ATTRIBUTE_TEXCOORD);
    if (mGpu.indexRevision != mIndexRevision) {
        // Bound while the VAO is bound, so this element buffer becomes part of the VAO.
        uploadArray(GL_ELEMENT_ARRAY_BUFFER, mGpu.indices, GLsizeiptr(getIndices().size() * sizeof(ofIndexType)),
                    getIndices().data());
        mGpu.indexRevision = mIndexRevision;
    }
}

void ofVboMesh::draw() const
{
    ofGLRenderer& renderer = ofGLRenderer::instance();
    // Without vertices or a context the GL calls are skipped.
    if (getVertices().empty() || !renderer.hasContext())
        return;
    const bool textured = getTexCoords().size() == getVertices().size();
    renderer.prepareDraw(textured);
    upload();
    // Without indices the vertices are drawn in order; GL_UNSIGNED_INT matches ofIndexType.
    if (getIndices().empty())
        glDrawArrays(glMode(), 0, GLsizei(getVertices().size()));
    else
        glDrawElements(glMode(), GLsizei(getIndices().size()), GL_UNSIGNED_INT, nullptr);
    // Unbinding keeps later GL calls from changing this mesh's VAO.
    glBindVertexArray(0);
}
