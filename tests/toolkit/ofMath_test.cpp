// The toolkit's value types and maths helpers, checked against worked examples.

#include "ofColor.h"
#include "ofMath.h"
#include "ofMatrix4x4.h"
#include "ofNode.h"
#include "ofRectangle.h"
#include "ofVec2f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Compares component by component with an absolute tolerance of 1e-4, so trigonometric results
// such as a zero that comes out near 6e-8 still match; the ofVec2f arguments used below reach it
// by converting to ofVec3f.
void expectNear(const ofVec3f& actual, const ofVec3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Every channel, alpha included, must match exactly, so each case states all four values.
void expectColor(const ofColor& actual, int r, int g, int b, int a)
{
    EXPECT_EQ(actual.r, r);
    EXPECT_EQ(actual.g, g);
    EXPECT_EQ(actual.b, b);
    EXPECT_EQ(actual.a, a);
}

} // namespace

TEST(ofVec2f, LengthNormalisePerpendicularRotateAngleDot)
{
    // A 3-4-5 right triangle gives a length of exactly 5.
    EXPECT_FLOAT_EQ(ofVec2f(3, 4).length(), 5.0f);
    // A zero vector stays zero, and does not become NaN, both when a normalized copy is taken and
    // when it is normalized in place.
    EXPECT_EQ(ofVec2f(0, 0).getNormalized(), ofVec2f(0, 0));
    ofVec2f v(0, 0);
    v.normalize();
    EXPECT_EQ(v, ofVec2f(0, 0));
    // (6, 8) has length 10, so dividing each part by it gives (0.6, 0.8).
    expectNear(ofVec2f(6, 8).getNormalized(), ofVec2f(0.6f, 0.8f));
    // The perpendicular is of unit length and turned counter-clockwise: (2, 0) gives (0, 1), not
    // (0, 2).
    expectNear(ofVec2f(2, 0).getPerpendicular(), ofVec2f(0, 1));
    // Angles are in degrees, and a positive angle turns counter-clockwise.
    expectNear(ofVec2f(1, 0).getRotated(90), ofVec2f(0, 1));
    expectNear(ofVec2f(1, 0).getRotated(-180), ofVec2f(-1, 0));

    // One signed angle, in degrees, measured from `from` to `to`.
    struct AngleCase
    {
        ofVec2f from, to;
        float degrees;
    };
    // The sign follows the direction of the turn: (1, 0) to (0, -1) is -90, and (0, 1) to (1, 0)
    // is also clockwise, so -90. Length is ignored, so (1, 0) to (2, 0) gives 0.
    const AngleCase angles[] = {
        {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90}, {{1, 0}, {1, 1}, 45}, {{0, 1}, {1, 0}, -90}, {{1, 0}, {2, 0}, 0},
    };
    for (const AngleCase& c : angles)
        EXPECT_NEAR(c.from.angle(c.to), c.degrees, 1e-4f) << c.to.x << "," << c.to.y;
    // 1*3 + 2*(-4) = -5.
    EXPECT_FLOAT_EQ(ofVec2f(1, 2).dot(ofVec2f(3, -4)), -5.0f);
}

TEST(ofMatrix4x4, ProductInverseAndRowVectorTransform)
{
    // Vectors multiply on the left as rows, and a default-constructed matrix is the identity.
    expectNear(ofVec3f(3, 4, 5) * ofMatrix4x4(), ofVec3f(3, 4, 5));

    // Scale first, then turn a quarter about z: (1, 1) -> (2, 3) -> (-3, 2).
    ofMatrix4x4 scaleThenRotate = ofMatrix4x4::newScaleMatrix(2, 3, 1) * ofMatrix4x4::newRotationMatrix(90, 0, 0, 1);
    // With row vectors, the left factor of a product acts first.
    expectNear(ofVec3f(1, 1, 0) * scaleThenRotate, ofVec3f(-3, 2, 0));
    // Building the matrix in place gives the same result as the product, so rotate() appends its
    // turn after the scale that is already there.
    ofMatrix4x4 built;
    built.makeScaleMatrix(2, 3, 1);
    built.rotate(90, 0, 0, 1);
    expectNear(ofVec3f(1, 1, 0) * built, ofVec3f(-3, 2, 0));

    // The translation comes last: (-3, 2) + (10, 20) = (7, 22).
    ofMatrix4x4 full = scaleThenRotate * ofMatrix4x4::newTranslationMatrix(10, 20, 0);
    const ofVec3f moved = ofVec3f(1, 1, 0) * full;
    expectNear(moved, ofVec3f(7, 22, 0));
    // The inverse undoes the whole chain of scale, turn and move.
    expectNear(moved * full.getInverse(), ofVec3f(1, 1, 0));

    // A zero y scale leaves the matrix with no inverse.
    ofMatrix4x4 singular = ofMatrix4x4::newScaleMatrix(1, 0, 1);
    ofMatrix4x4 target = full;
    // On failure, makeInvertOf reports false and leaves its target as it was, which the comparison
    // with `full` checks.
    EXPECT_FALSE(target.makeInvertOf(singular));
    EXPECT_EQ(target, full);
}

TEST(ofNode, TransformMatrixRoundTripAndRoll)
{
    // A 30 degree turn, a uniform scale of 2 and a move to (5, 6), given to the node so that it
    // splits them back apart.
    const ofMatrix4x4 matrix = ofMatrix4x4::newRotationMatrix(30, 0, 0, 1) * ofMatrix4x4::newScaleMatrix(2, 2, 1) *
                               ofMatrix4x4::newTranslationMatrix(5, 6, 0);
    ofNode node;
    node.setTransformMatrix(matrix);
    expectNear(node.getScale(), ofVec3f(2, 2, 1));
    expectNear(node.getPosition(), ofVec3f(5, 6, 0));
    // The two matrices are compared by where they send a point, not element by element.
    expectNear(ofVec3f(1, 0, 0) * node.getLocalTransformMatrix(), ofVec3f(1, 0, 0) * matrix);

    // Clears the matrix set above before the parts are set one at a time.
    node.resetTransform();
    node.setPosition(10, 20, 0);
    node.setScale(4, 2, 0);
    // Traced: scaling (1, 0) by 4 gives (4, 0), the quarter turn gives (0, 4), and the position
    // moves it to (10, 24).
    node.roll(90);
    // The unit corner (1, 0) is scaled, turned about the node's own corner, then moved.
    expectNear(ofVec3f(1, 0, 0) * node.getLocalTransformMatrix(), ofVec3f(10, 24, 0));
}

TEST(ofRectangle, UnionInsideCentreAlignTranslate)
{
    const ofRectangle a(0, 0, 10, 10);
    // The union spans x from 0 to 25 and y from 0 to 5 + 20 = 25.
    EXPECT_EQ(a.getUnion(ofRectangle(20, 5, 5, 20)), ofRectangle(0, 0, 25, 25));
    EXPECT_TRUE(a.inside(5, 5));
    EXPECT_FALSE(a.inside(0, 5));  // edges are outside
    // The right edge is outside as well, so inside() is strict at both edges.
    EXPECT_FALSE(a.inside(10, 5));
    // The centre is the position plus half the size: 10 + 15 = 25 and 20 + 20 = 40.
    expectNear(ofRectangle(10, 20, 30, 40).getCenter(), ofVec3f(25, 40, 0));

    ofRectangle button(0, 0, 4, 2);
    // Right alignment gives x = 100 + 40 - 4 = 136, and top alignment gives y = 50.
    button.alignTo(ofRectangle(100, 50, 40, 30), OF_ALIGN_HORZ_RIGHT, OF_ALIGN_VERT_TOP);
    EXPECT_EQ(button, ofRectangle(136, 50, 4, 2));
    button.translate(-10, 10);
    EXPECT_EQ(button, ofRectangle(126, 60, 4, 2));
    // With a negative width the left edge is 5 + (-5) = 0, so getMinX accounts for the sign.
    EXPECT_FLOAT_EQ(ofRectangle(5, 5, -5, -5).getMinX(), 0.0f);
}

TEST(ofColor, ConstructorsHsbInversionAndClampedArithmetic)
{
    // Two arguments mean a gray level and an alpha.
    expectColor(ofColor(20, 128), 20, 20, 20, 128);
    expectColor(ofColor(1, 2, 3), 1, 2, 3, 255);
    expectColor(ofColor(), 255, 255, 255, 255);
    expectColor(ofColor::gray, 127, 127, 127, 255);
    expectColor(ofColor::black, 0, 0, 0, 255);
    // Out-of-range channels are clamped to 0..255.
    expectColor(ofColor(300, -5, 20), 255, 0, 20, 255);

    // Hue, saturation and brightness all use a 0..255 scale, so 85 is a third of the way round the
    // hue circle.
    struct HsbCase
    {
        float h, s, b;
        int r, g, bl;
    };
    // A hue of 255 + 85 wraps round to green. Zero saturation gives a gray at the given
    // brightness. A hue of 42.5 lies halfway between red and green, which gives yellow at
    // brightness 204.
    const HsbCase hsb[] = {
        {0, 255, 255, 255, 0, 0},   {85, 255, 255, 0, 255, 0}, {170, 255, 255, 0, 0, 255},
        {255 + 85, 255, 255, 0, 255, 0}, {0, 0, 204, 204, 204, 204}, {42.5f, 255, 204, 204, 204, 0},
    };
    for (const HsbCase& c : hsb)
        expectColor(ofColor::fromHsb(c.h, c.s, c.b), c.r, c.g, c.bl, 255);

    const ofColor orange(204, 102, 0);
    // The largest channel, 204, is the brightness, and the smallest, 0, makes the saturation full.
    // The hue is (102 / 204) * (255 / 6) = 21.25.
    EXPECT_NEAR(orange.getHue(), 21.25f, 0.01f);
    EXPECT_FLOAT_EQ(orange.getSaturation(), 255.0f);
    EXPECT_FLOAT_EQ(orange.getBrightness(), 204.0f);
    EXPECT_FLOAT_EQ(ofColor(50).getSaturation(), 0.0f);
    // Turning the colour into HSB and back gives exactly the same channels.
    const ofColor back = ofColor::fromHsb(orange.getHue(), orange.getSaturation(), orange.getBrightness());
    expectColor(back, 204, 102, 0, 255);

    // Each colour channel becomes 255 minus itself, and alpha is left alone.
    expectColor(ofColor(10, 20, 30, 40).getInverted(), 245, 235, 225, 40);
    const ofColor background(100, 0, 0, 200);
    // 100 * 4 clamps to 255, and 100 + 255 clamps to 255 again; the sum keeps the left operand's
    // alpha of 200.
    expectColor(background + ofColor(background * 4.0f, 255), 255, 0, 0, 200);
    // Subtraction clamps at zero, so 10 - 20 gives 0.
    expectColor(ofColor(10, 20, 30) - ofColor(20, 10, 30), 0, 10, 0, 255);
}

TEST(ofColor, FromStringReadsChannelsModulo256)
{
    expectColor(ofFromString<ofColor>("1, 2, 3, 4"), 1, 2, 3, 4);
    // 300 wraps modulo 256 to 44, and spaces after the commas are skipped.
    expectColor(ofFromString<ofColor>("300,2,  3, 255"), 44, 2, 3, 255);
    // Channels that are not given stay at 255.
    expectColor(ofFromString<ofColor>("7"), 7, 255, 255, 255);
    expectColor(ofFromString<ofColor>("abc"), 255, 255, 255, 255);
}

TEST(ofMath, ClampMapCurvesAndRandomRanges)
{
    EXPECT_FLOAT_EQ(ofClamp(5, 0, 3), 3.0f);
    EXPECT_FLOAT_EQ(ofClamp(-5, 0, 3), 0.0f);
    EXPECT_FLOAT_EQ(ofClamp(-5, -10, 0), -5.0f);
    EXPECT_FLOAT_EQ(ofMap(5, 0, 10, 100, 200), 150.0f);
    EXPECT_FLOAT_EQ(ofMap(20, 0, 10, 100, 200), 300.0f);
    EXPECT_FLOAT_EQ(ofMap(20, 0, 10, 100, 200, true), 200.0f);
    // An empty input range gives the output minimum, with no division by zero.
    EXPECT_FLOAT_EQ(ofMap(20, 5, 5, 100, 200), 100.0f);

    // The curve passes through the two middle points: t = 0 gives the second value and t = 1 the
    // third. Evenly spaced values give a straight line, so t = 0.5 gives 1.5.
    EXPECT_FLOAT_EQ(ofCurvePoint(0.0f, 1.0f, 2.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ofCurvePoint(0.0f, 1.0f, 2.0f, 3.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(ofCurvePoint(0.0f, 1.0f, 2.0f, 3.0f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(ofCurvePoint(0.0f, 0.0f, 10.0f, 10.0f, 0.5f), 5.0f);
    expectNear(ofCurvePoint(ofVec2f(0, 0), ofVec2f(1, 1), ofVec2f(2, 0), ofVec2f(3, 1), 1.0f), ofVec2f(2, 0));
    // The Bezier curve starts and ends at the outer values. At t = 0.5 the weights are 1, 3, 3, 1
    // over 8, which gives 16 / 8 = 2.
    EXPECT_FLOAT_EQ(ofBezierPoint(0.0f, 1.0f, 3.0f, 4.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ofBezierPoint(0.0f, 1.0f, 3.0f, 4.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(ofBezierPoint(0.0f, 1.0f, 3.0f, 4.0f, 0.5f), (0 + 3 * 1 + 3 * 3 + 4) / 8.0f);

    // Over 1000 draws, ofRandom(min, max) and ofRandom(max) stay in half-open ranges, while
    // ofRandomf may reach either end of [-1, 1].
    for (int i = 0; i < 1000; ++i) {
        const float r = ofRandom(2, 5);
        EXPECT_TRUE(r >= 2 && r < 5) << r;
        const float f = ofRandomf();
        EXPECT_TRUE(f >= -1 && f <= 1) << f;
        const float m = ofRandom(7);
        EXPECT_TRUE(m >= 0 && m < 7) << m;
    }
}
