#pragma once

// A mesh placed by a node transform: draw() draws the mesh, filled, under the node's
// transform. Copies take their own copy of the mesh.

#include "ofMesh.h"
#include "ofNode.h"

class of3dPrimitive : public ofNode
{
public:
    // With a vertex buffer the mesh stays on the GPU between draws (for meshes drawn every
    // frame); without, it is sent at each draw.
    void setUseVbo(bool useVbo) { mUseVbo = useVbo; }
    bool isUsingVbo() const { return mUseVbo; }

    ofMesh& getMesh() { return mMesh; }
    const ofMesh& getMesh() const { return mMesh; }

    void draw() const;

private:
    ofVboMesh mMesh;
    bool mUseVbo = true;
};
