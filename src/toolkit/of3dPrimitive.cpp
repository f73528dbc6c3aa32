/*
 * Draws the mesh under the node's transform, either from its vertex buffer or sent directly.
 */
#include "of3dPrimitive.h"

void of3dPrimitive::draw() const
{
    transformGL();
    if (mUseVbo)
        mMesh.draw();
    else
        mMesh.ofMesh::draw();
    restoreTransformGL();
}
