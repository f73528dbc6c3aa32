#pragma once

// Vertices with optional texture coordinates and indices, drawn as triangles (or another
// primitive mode) with the current colour, transform, bound texture and shader.
// ofVboMesh keeps its data on the GPU and uploads only what changed since its last draw.

#include "ofVec2f.h"
#include "ofVec3f.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

enum ofPrimitiveMode
{
    OF_PRIMITIVE_TRIANGLES,
    OF_PRIMITIVE_TRIANGLE_STRIP,
    OF_PRIMITIVE_TRIANGLE_FAN,
    OF_PRIMITIVE_LINES,
    OF_PRIMITIVE_LINE_STRIP,
    OF_PRIMITIVE_LINE_LOOP,
    OF_PRIMITIVE_POINTS
};

using ofIndexType = unsigned int;

class ofMesh
{
public:
    ofMesh() = default;
    virtual ~ofMesh() = default;
    ofMesh(const ofMesh&) = default;
    ofMesh& operator=(const ofMesh&) = default;

    void setMode(ofPrimitiveMode mode) { mMode = mode; }
    ofPrimitiveMode getMode() const { return mMode; }

    void clear();
    void addVertex(const ofVec3f& vertex);
    void setVertex(std::size_t index, const ofVec3f& vertex);
    void addTexCoord(const ofVec2f& texCoord);
    void setTexCoord(std::size_t index, const ofVec2f& texCoord);
    void addIndex(ofIndexType index);
    void addTriangle(ofIndexType a, ofIndexType b, ofIndexType c);

    std::size_t getNumVertices() const { return mVertices.size(); }
    std::size_t getNumTexCoords() const { return mTexCoords.size(); }
    std::size_t getNumIndices() const { return mIndices.size(); }
    const std::vector<ofVec3f>& getVertices() const { return mVertices; }
    const std::vector<ofVec2f>& getTexCoords() const { return mTexCoords; }
    const std::vector<ofIndexType>& getIndices() const { return mIndices; }
    ofVec3f getVertex(std::size_t index) const { return mVertices.at(index); }
    ofVec2f getTexCoord(std::size_t index) const { return mTexCoords.at(index); }

    // Texture coordinates are used when there is one per vertex.
    virtual void draw() const;

protected:
    GLenum glMode() const;

    // Changed with every edit of that part, so a GPU copy knows what to upload again.
    std::uint64_t mVertexRevision = 0;
    std::uint64_t mTexCoordRevision = 0;
    std::uint64_t mIndexRevision = 0;

private:
    ofPrimitiveMode mMode = OF_PRIMITIVE_TRIANGLES;
    std::vector<ofVec3f> mVertices;
    std::vector<ofVec2f> mTexCoords;
    std::vector<ofIndexType> mIndices;
};

class ofVboMesh : public ofMesh
{
public:
    ofVboMesh() = default;
    ~ofVboMesh() override;
    // Copies take the data; each keeps its own GPU buffers.
    ofVboMesh(const ofVboMesh& other) : ofMesh(other) {}
    ofVboMesh& operator=(const ofVboMesh& other);
    ofVboMesh(const ofMesh& mesh) : ofMesh(mesh) {}

    void draw() const override;

private:
    struct Gpu
    {
        GLuint vao = 0, vertices = 0, texCoords = 0, indices = 0;
        unsigned generation = 0;
        std::uint64_t vertexRevision = ~0ull, texCoordRevision = ~0ull, indexRevision = ~0ull;
        std::size_t texCoordCount = 0;
    };
    void upload() const;
    void releaseGpu();

    mutable Gpu mGpu;
};
