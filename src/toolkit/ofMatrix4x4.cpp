/*
 * Builds and combines 4x4 transforms stored as m[row][column] for row vectors. The factories start
 * from the identity and fill only the cells their transform needs. The product multiplies row by
 * column, so chaining keeps the order in which the transforms apply. Inversion uses
 * double-precision Gauss-Jordan elimination and writes back only on success. preMult and postMult
 * apply the matrix to a point from either side with a perspective divide.
 */
#include "ofMatrix4x4.h"

#include <cmath>
#include <utility>

// Starting from the identity keeps m[3][3] at 1 and the rest zero, so only the diagonal is set.
ofMatrix4x4 ofMatrix4x4::newScaleMatrix(float x, float y, float z)
{
    ofMatrix4x4 result;
    result.m[0][0] = x;
    result.m[1][1] = y;
    result.m[2][2] = z;
    return result;
}

ofMatrix4x4 ofMatrix4x4::newTranslationMatrix(float x, float y, float z)
{
    ofMatrix4x4 result;
    result.setTranslation(x, y, z);
    return result;
}

ofMatrix4x4 ofMatrix4x4::newRotationMatrix(float degrees, float axisX, float axisY, float axisZ)
{
    ofMatrix4x4 result;
    const ofVec3f axis = ofVec3f(axisX, axisY, axisZ).getNormalized();
    // An axis that normalises to zero length gives the identity rather than a degenerate matrix.
    if (axis.lengthSquared() == 0.0f)
        return result;
    const double radians = degrees * M_PI / 180.0;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    // The transpose of the usual column-vector rotation, as rows are what move here.
    result.m[0][0] = t * x * x + c;
    result.m[0][1] = t * x * y + s * z;
    result.m[0][2] = t * x * z - s * y;
    result.m[1][0] = t * x * y - s * z;
    result.m[1][1] = t * y * y + c;
    result.m[1][2] = t * y * z + s * x;
    result.m[2][0] = t * x * z + s * y;
    result.m[2][1] = t * y * z - s * x;
    result.m[2][2] = t * z * z + c;
    return result;
}

void ofMatrix4x4::makeIdentityMatrix()
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[row][column] = row == column ? 1.0f : 0.0f;
}

ofMatrix4x4 ofMatrix4x4::operator*(const ofMatrix4x4& other) const
{
    ofMatrix4x4 result;
    // Row times column: with row vectors p * (A * B) equals (p * A) * B, so A acts first.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[row][k] * other.m[k][column];
            result.m[row][column] = sum;
        }
    return result;
}

bool ofMatrix4x4::operator==(const ofMatrix4x4& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m[row][column] != other.m[row][column])
                return false;
    return true;
}

bool ofMatrix4x4::makeInvertOf(const ofMatrix4x4& source)
{
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    // The source is copied into the augmented block [M | I] first, so makeInvertOf(*this) works.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            a[row][column] = source.m[row][column];
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    for (int column = 0; column < 4; ++column) {
        // Partial pivoting takes the row with the largest magnitude in this column to limit
        // rounding error.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        // A near-zero pivot means no inverse; returning before the copy-out leaves this matrix as
        // it was.
        if (std::fabs(a[pivot][column]) < 1e-12)
            return false;
        for (int k = 0; k < 8; ++k)
            std::swap(a[column][k], a[pivot][k]);
        // The pivot row is scaled to a leading 1, then that column is eliminated from every other
        // row.
        const double divisor = a[column][column];
        for (int k = 0; k < 8; ++k)
            a[column][k] /= divisor;
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k)
                a[row][k] -= factor * a[column][k];
        }
    }
    // The left half is now the identity, so the right half holds the inverse.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[row][column] = float(a[row][column + 4]);
    return true;
}

ofMatrix4x4 ofMatrix4x4::getInverse() const
{
    // Starts as the identity, which stays in place when makeInvertOf fails.
    ofMatrix4x4 inverse;
    inverse.makeInvertOf(*this);
    return inverse;
}

ofVec3f ofMatrix4x4::preMult(const ofVec3f& p) const
{
    // w comes from column 3 and is 1 for affine matrices; a zero w is treated as 1 to avoid
    // dividing by zero. A translation of (5, 0, 0) in row 3 moves (1, 2, 3) to (6, 2, 3).
    const float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    const float d = (w != 0.0f) ? 1.0f / w : 1.0f;
    return {(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0]) * d,
            (p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1]) * d,
            (p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]) * d};
}

ofVec3f ofMatrix4x4::postMult(const ofVec3f& p) const
{
    // The same product with the matrix read as its transpose: each row meets the point as a column
    // vector.
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    const float d = (w != 0.0f) ? 1.0f / w : 1.0f;
    return {(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3]) * d,
            (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]) * d,
            (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]) * d};
}

void ofMatrix4x4::setTranslation(float x, float y, float z)
{
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

// Row i of a scale-then-rotate matrix is scale i times a unit vector, so each row's length gives
// back that scale.
ofVec3f ofMatrix4x4::getScale() const
{
    return {ofVec3f(m[0][0], m[0][1], m[0][2]).length(), ofVec3f(m[1][0], m[1][1], m[1][2]).length(),
            ofVec3f(m[2][0], m[2][1], m[2][2]).length()};
}
