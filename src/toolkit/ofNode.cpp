/*
 * Keeps a node's position, orientation and scale as separate parts and combines them into one
 * row-vector matrix on demand. transformGL pushes that matrix onto the renderer's stack, and
 * restoreTransformGL pops it. setTransformMatrix splits a matrix back into the three parts.
 */
#include "ofNode.h"

#include "ofGLRenderer.h"

void ofNode::resetTransform()
{
    mPosition = ofVec3f();
    mOrientation.makeIdentityMatrix();
    mScale = ofVec3f(1.0f, 1.0f, 1.0f);
}

void ofNode::setPosition(float x, float y, float z) { mPosition = ofVec3f(x, y, z); }

void ofNode::setScale(float x, float y, float z) { mScale = ofVec3f(x, y, z); }

void ofNode::roll(float degrees)
{
    // A turn about the node's own axis comes before its present orientation.
    mOrientation = ofMatrix4x4::newRotationMatrix(degrees, 0.0f, 0.0f, 1.0f) * mOrientation;
}

void ofNode::setTransformMatrix(const ofMatrix4x4& matrix)
{
    mPosition = matrix.getTranslation();
    mScale = matrix.getScale();
    // Each of the first three rows is divided by its length to leave unit rows; with x scaled by
    // 2, row 0 (2, 0, 0) becomes (1, 0, 0).
    const float scales[3] = {mScale.x, mScale.y, mScale.z};
    mOrientation.makeIdentityMatrix();
    for (int row = 0; row < 3; ++row) {
        if (scales[row] == 0.0f)
            continue;  // a flattened axis keeps the identity's row
        for (int column = 0; column < 3; ++column)
            mOrientation(row, column) = matrix(row, column) / scales[row];
    }
}

ofMatrix4x4 ofNode::getLocalTransformMatrix() const
{
    // Scale comes before orientation in the product, so a row vector is scaled, then rotated, then
    // moved by the translation row.
    ofMatrix4x4 matrix = ofMatrix4x4::newScaleMatrix(mScale.x, mScale.y, mScale.z) * mOrientation;
    matrix.setTranslation(mPosition.x, mPosition.y, mPosition.z);
    return matrix;
}

void ofNode::transformGL() const
{
    ofGLRenderer& renderer = ofGLRenderer::instance();
    renderer.pushMatrix();
    renderer.multMatrix(getLocalTransformMatrix());
}

void ofNode::restoreTransformGL() const { ofGLRenderer::instance().popMatrix(); }
