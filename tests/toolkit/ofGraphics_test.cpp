// Drawing in a real OpenGL 3.0 context (a hidden window on the test's X server): each
// test draws into a frame buffer, reads it back and checks colours at known positions.

#include "of3dPrimitive.h"
#include "ofAppGLFWWindow.h"
#include "ofFbo.h"
#include "ofGLRenderer.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofShader.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

#include "gltest.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <GL/glew.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <new>

namespace {

using gltest::render;

// Undrawn pixels are expected to read as kBlack after render; the tests use it to find where a
// shape ends.
const ofColor kRed(255, 0, 0);
const ofColor kBlack(0, 0, 0);

// Each test gets a fresh hidden window and so a new OpenGL context. SetUp also resets the drawing
// state the tests rely on: white, circle resolution 20 and pixel texture coordinates. Tests that
// call TearDown and then SetUp themselves use this to replace the context partway through.
class GraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = std::make_unique<ofAppGLFWWindow>();
        mWindow->setup(gltest::hiddenWindowSettings());
        ofSetColor(255);
        ofSetCircleResolution(20);
        ofDisableNormalizedTexCoords();
    }
    void TearDown() override { mWindow.reset(); }

    std::unique_ptr<ofAppGLFWWindow> mWindow;
};

::testing::AssertionResult colorIs(const ofPixels& pixels, int x, int y, const ofColor& expected, int tolerance = 0)
{
    // Compares the four channels one by one, alpha included, and fails on the first channel
    // further apart than the tolerance. The channels are printed as ints so they show as numbers
    // rather than characters.
    const ofColor actual = pixels.getColor(std::size_t(x), std::size_t(y));
    // Stored as int so the difference can go negative before std::abs.
    const int channels[4][2] = {{actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& channel : channels)
        if (std::abs(channel[0] - channel[1]) > tolerance)
            return ::testing::AssertionFailure()
                   << "at (" << x << ", " << y << "): (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ", " << int(actual.a) << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// Pixels of a 2 x 2 image: red, green / blue, white.
ofPixels quadrants()
{
    ofPixels pixels;
    pixels.allocate(2, 2, OF_IMAGE_COLOR);
    pixels.setColor(0, 0, ofColor(255, 0, 0));
    pixels.setColor(1, 0, ofColor(0, 255, 0));
    pixels.setColor(0, 1, ofColor(0, 0, 255));
    pixels.setColor(1, 1, ofColor(255, 255, 255));
    return pixels;
}

// Samples one pixel in from each corner of a square render of side size; for size 32 the points
// are (1,1), (30,1), (1,30) and (30,30), clear of the borders between quadrants.
void expectQuadrants(const ofPixels& pixels, int size)
{
    EXPECT_TRUE(colorIs(pixels, 1, 1, ofColor(255, 0, 0)));
    EXPECT_TRUE(colorIs(pixels, size - 2, 1, ofColor(0, 255, 0)));
    EXPECT_TRUE(colorIs(pixels, 1, size - 2, ofColor(0, 0, 255)));
    EXPECT_TRUE(colorIs(pixels, size - 2, size - 2, ofColor(255, 255, 255)));
}

// Writes under HOME/data and points the data root there on every call, so the returned name loads
// as a relative path. A failed write is only an EXPECT, so the test continues and fails again at
// the load.
std::string writeDataFile(const std::string& name, const QByteArray& content)
{
    const QString folder = testenv::homePath() + "/data";
    EXPECT_TRUE(testenv::writeFile(folder + "/" + QString::fromStdString(name), content));
    ofSetDataPathRoot(folder.toStdString());
    return name;
}

} // namespace

TEST_F(GraphicsTest, RectangleLandsAtItsPositionWithTheOriginTopLeft)
{
    const ofPixels pixels = render([] {
        ofSetColor(255, 0, 0);
        ofDrawRectangle(10, 20, 30, 15);
    });
    // Width 30 from x 10 covers up to x 39, and height 15 from y 20 covers up to y 34. The pixels
    // just past each edge are black, and y grows downwards from the top-left origin.
    EXPECT_TRUE(colorIs(pixels, 10, 20, kRed));
    EXPECT_TRUE(colorIs(pixels, 39, 34, kRed));
    EXPECT_TRUE(colorIs(pixels, 9, 25, kBlack));
    EXPECT_TRUE(colorIs(pixels, 40, 25, kBlack));
    EXPECT_TRUE(colorIs(pixels, 15, 19, kBlack));
    EXPECT_TRUE(colorIs(pixels, 15, 35, kBlack));
}

TEST_F(GraphicsTest, CirclesAreRegularPolygonsOfTheCircleResolution)
{
    // Resolution 4 is a diamond with corners on the axes: the diagonal point (44, 44)
    // lies outside it although it is inside the circle of radius 20.
    const ofPixels diamond = render([] {
        ofSetColor(255, 0, 0);
        ofSetCircleResolution(4);
        ofDrawCircle(32, 32, 20);
    });
    // Radius 20 puts the corners at (52,32) and (32,12); (49,32) and (32,14) lie just inside them,
    // and (53,32) lies beyond the right corner.
    EXPECT_TRUE(colorIs(diamond, 49, 32, kRed));
    EXPECT_TRUE(colorIs(diamond, 32, 14, kRed));
    EXPECT_TRUE(colorIs(diamond, 44, 44, kBlack));
    EXPECT_TRUE(colorIs(diamond, 53, 32, kBlack));

    const ofPixels round = render([] {
        ofSetColor(255, 0, 0);
        ofSetCircleResolution(64);
        ofDrawCircle(32, 32, 20);
    });
    // With 64 corners the pixel centre (44.5,44.5), about 17.7 from the centre, is inside;
    // (47.5,47.5), about 21.9 away, is outside radius 20.
    EXPECT_TRUE(colorIs(round, 44, 44, kRed));
    EXPECT_TRUE(colorIs(round, 47, 47, kBlack));
}

TEST_F(GraphicsTest, EllipseIsCentredWithItsWidthAndHeight)
{
    const ofPixels pixels = render([] {
        ofSetColor(255, 0, 0);
        ofSetCircleResolution(64);
        ofDrawEllipse(32, 24, 40, 20);
    });
    // Width 40 and height 20 are full sizes, so the half-axes are 20 and 10. x 50 and x 13
    // (centres 18.5 away) and y 32 (8.5 away) are inside; y 35 (11.5 away) and x 53 (21.5 away)
    // are outside.
    EXPECT_TRUE(colorIs(pixels, 32 + 18, 24, kRed));
    EXPECT_TRUE(colorIs(pixels, 32 - 19, 24, kRed));
    EXPECT_TRUE(colorIs(pixels, 32, 24 + 8, kRed));
    EXPECT_TRUE(colorIs(pixels, 32, 24 + 11, kBlack));
    EXPECT_TRUE(colorIs(pixels, 32 + 21, 24, kBlack));
}

// An ellipse is drawn as one sprite or quad cut by the shader; it must cover the same
// samples as the polygon with the circle resolution's corners drawn as triangles, in a
// multisampled buffer, in every way it can be drawn: a small dab (a sprite), turned and
// scaled, across the buffer's edge and larger than the largest sprite (quads).
TEST_F(GraphicsTest, EllipseCoversTheSamplesOfItsPolygon)
{
    // transform runs before either drawing, so the ellipse and its polygon see the same matrix;
    // resolution is the corner count both drawings use.
    struct Case
    {
        const char* name;
        int side;        // of the square buffer
        int resolution;
        std::function<void()> transform;
        float x, y, width, height;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"small dab", 32, 16, none, 15.3f, 14.7f, 5.0f, 6.0f},
        {"turned and scaled", 64, 6, [] { ofTranslate(30, 34); ofRotate(30); ofScale(1.5f, 0.7f); }, 0, 0, 30, 24},
        {"across the edge", 64, 12, none, 2.5f, 30.0f, 20.0f, 16.0f},
        {"larger than a sprite", 320, 64, none, 160.0f, 158.0f, 300.0f, 290.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Draws the case either through ofDrawEllipse or as an explicit closed polygon, into the
        // same multisampled buffer. The polygon's corners are spaced 2π/resolution apart, starting
        // on the positive x axis of the ellipse.
        const auto draw = [&c](bool asPolygon) {
            return render(
                [&] {
                    ofSetColor(255);
                    ofSetCircleResolution(c.resolution);
                    c.transform();
                    if (!asPolygon) {
                        ofDrawEllipse(c.x, c.y, c.width, c.height);
                        return;
                    }
                    ofBeginShape();
                    for (int i = 0; i < c.resolution; ++i) {
                        const double angle = 2.0 * M_PI * i / c.resolution;
                        ofVertex(c.x + 0.5f * c.width * float(std::cos(angle)),
                                 c.y + 0.5f * c.height * float(std::sin(angle)));
                    }
                    ofEndShape(true);
                },
                c.side, c.side, GL_RGB, 4);
        };
        const ofPixels ellipse = draw(false);
        const ofPixels polygon = draw(true);
        // A sample exactly on an edge may fall either way: at most one sample (a quarter
        // of full brightness) apart, and only in a few pixels.
        long ellipseSum = 0, polygonSum = 0;
        int apart = 0;
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                // Only green is compared: the shapes are drawn in white on black, so every channel
                // carries the same coverage.
                const int e = ellipse.getColor(std::size_t(x), std::size_t(y)).g;
                const int p = polygon.getColor(std::size_t(x), std::size_t(y)).g;
                ellipseSum += e;
                polygonSum += p;
                // Counts pixels that differ by more than one level of rounding.
                apart += std::abs(e - p) > 1;
                // 65 allows one of four samples (255/4, about 64) plus one level of rounding.
                ASSERT_LE(std::abs(e - p), 65) << "at (" << x << ", " << y << ")";
            }
        // Guards against both drawings being empty, which would pass every other check.
        EXPECT_GT(ellipseSum, 0);
        EXPECT_LE(apart, 4);
        // The total coverage must agree within 1 percent of the polygon's.
        EXPECT_NEAR(double(ellipseSum), double(polygonSum), 0.01 * double(polygonSum));
    }
}

TEST_F(GraphicsTest, MatrixStackTurnsAndScalesAndPopsBack)
{
    const ofPixels pixels = render([] {
        ofSetColor(255, 0, 0);
        ofPushMatrix();
        ofTranslate(32, 32);
        // The calls apply to the rectangle in reverse order. Scaling makes it 20 x 4, the
        // 90-degree turn maps (x,y) to (-y,x) giving x -4..0 and y 0..20, and the translation
        // moves that to x 28..32, y 32..52.
        ofRotate(90);
        ofScale(2, 1);
        ofDrawRectangle(0, 0, 10, 4);  // becomes x 28..32, y 32..52
        ofPopMatrix();
        ofSetColor(0, 255, 0);
        ofDrawRectangle(0, 0, 4, 4);  // back at the origin
    });
    EXPECT_TRUE(colorIs(pixels, 30, 50, kRed));
    EXPECT_TRUE(colorIs(pixels, 29, 33, kRed));
    EXPECT_TRUE(colorIs(pixels, 33, 45, kBlack));
    EXPECT_TRUE(colorIs(pixels, 30, 53, kBlack));
    EXPECT_TRUE(colorIs(pixels, 30, 30, kBlack));
    // ofPopMatrix restored the earlier matrix, so the green square sits at the origin.
    EXPECT_TRUE(colorIs(pixels, 2, 2, ofColor(0, 255, 0)));
}

TEST_F(GraphicsTest, RoundedRectangleRadiusIsClampedToTheRectangle)
{
    const ofPixels pixels = render([] {
        ofSetColor(255, 0, 0);
        ofSetCircleResolution(64);
        // The radius is clamped to 10, half the 20-pixel height, so both ends are semicircles.
        ofDrawRectRounded(10, 10, 40, 20, 100);  // radius 10: a capsule
    });
    EXPECT_TRUE(colorIs(pixels, 30, 20, kRed));
    EXPECT_TRUE(colorIs(pixels, 11, 20, kRed));
    // (11,11) is about 12 from the corner arc's centre (20,20), so it lies in the cut corner;
    // (48,28) is the same distance from (40,20).
    EXPECT_TRUE(colorIs(pixels, 11, 11, kBlack));
    EXPECT_TRUE(colorIs(pixels, 48, 28, kBlack));
    EXPECT_TRUE(colorIs(pixels, 30, 11, kRed));
}

TEST_F(GraphicsTest, MultisampledBufferIsResolvedAndReadUpright)
{
    ofFbo fbo;
    fbo.allocate(64, 48, GL_RGB, 4);
    EXPECT_EQ(fbo.getNumSamples(), 4);
    fbo.begin();
    ofClear(0, 0, 0, 255);
    ofSetColor(255, 0, 0);
    ofDrawRectangle(0, 0, 64, 10);  // a band along the top
    ofSetColor(255);
    ofSetCircleResolution(64);
    ofDrawCircle(32, 30, 12);
    fbo.end();

    ofPixels pixels;
    fbo.readToPixels(pixels);
    ASSERT_EQ(pixels.getNumChannels(), 3u);
    EXPECT_TRUE(colorIs(pixels, 5, 5, kRed));
    EXPECT_TRUE(colorIs(pixels, 5, 40, kBlack));
    // The circle's edge has the in-between shades of four samples per pixel.
    int partial = 0;
    // Scans the circle's bounding box, radius 12 about (32,30), with a margin. More than 20 partly
    // lit pixels shows that the four samples were averaged rather than one taken.
    for (int y = 16; y < 45; ++y)
        for (int x = 18; x < 47; ++x) {
            const int value = pixels.getColor(std::size_t(x), std::size_t(y)).g;
            partial += value > 0 && value < 255;
        }
    EXPECT_GT(partial, 20);

    // Drawn into another buffer, the resolved texture is upright too; begin never clears.
    ofFbo copy;
    copy.allocate(64, 48, GL_RGB);
    copy.begin();
    // The red band checked at y 5 proves the drawn texture is not flipped vertically.
    fbo.draw(0, 0);
    copy.end();
    copy.begin();
    copy.end();
    copy.readToPixels(pixels);
    EXPECT_TRUE(colorIs(pixels, 5, 5, kRed));
    EXPECT_TRUE(colorIs(pixels, 32, 30, ofColor(255)));
    EXPECT_TRUE(colorIs(pixels, 5, 40, kBlack));
}

TEST_F(GraphicsTest, TexturesDrawUprightWithPixelOrNormalisedCoordinates)
{
    ofTexture texture;
    texture.loadData(quadrants());
    ASSERT_TRUE(texture.isAllocated());
    ofTexture shared = texture;  // a copy shares the OpenGL texture
    EXPECT_EQ(shared.getTextureData().textureID, texture.getTextureData().textureID);

    expectQuadrants(render([&] { texture.draw(0, 0, 32, 32); }, 32, 32), 32);

    const auto drawMesh = [&](bool normalised) {
        if (normalised)
            ofEnableNormalizedTexCoords();
        ofMesh quad;
        // Read after normalised coordinates may have been switched on, so the same mesh code suits
        // both modes; in pixel mode the far corner of this 2 x 2 texture is (2,2), as checked
        // below.
        const ofPoint far = texture.getCoordFromPercent(1, 1);
        quad.addVertex({0, 0});
        quad.addVertex({32, 0});
        quad.addVertex({32, 32});
        quad.addVertex({0, 32});
        quad.addTexCoord({0, 0});
        quad.addTexCoord({far.x, 0});
        quad.addTexCoord({far.x, far.y});
        quad.addTexCoord({0, far.y});
        quad.addTriangle(0, 1, 2);
        quad.addTriangle(0, 2, 3);
        texture.bind();
        quad.draw();
        texture.unbind();
        // Switched back off so the next call and later draws start in pixel mode.
        ofDisableNormalizedTexCoords();
    };
    EXPECT_EQ(texture.getCoordFromPercent(1, 1), ofPoint(2, 2));
    expectQuadrants(render([&] { drawMesh(false); }, 32, 32), 32);
    expectQuadrants(render([&] { drawMesh(true); }, 32, 32), 32);

    // Clearing one copy ends only its own hold; the shared copy stays allocated.
    texture.clear();
    EXPECT_FALSE(texture.isAllocated());
    EXPECT_TRUE(shared.isAllocated());
}

TEST_F(GraphicsTest, BlendingSwitchedByDirectCallsBetweenShapes)
{
    const ofPixels pixels = render([] {
        ofClear(100, 0, 0, 255);
        // Additive blending: the background's 100 red plus the square's 100 green gives
        // (100,100,0).
        glBlendFunc(GL_ONE, GL_ONE);
        ofSetColor(0, 100, 0);
        ofDrawRectangle(0, 0, 32, 32);
        // With alpha 128 (about 0.502), red becomes 100 × 0.498 ≈ 50 and blue 255 × 0.502 ≈ 128.
        // Alpha becomes 128 × 0.502 + 255 × 0.498 ≈ 191, as checked below with tolerance 1.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ofSetColor(0, 0, 255, 128);
        ofDrawRectangle(32, 0, 32, 32);
        // A hole cut with blending off, like a mask: the circle replaces colour and alpha.
        glDisable(GL_BLEND);
        ofSetColor(100, 0, 0, 0);
        ofDrawCircle(32, 48, 8);
        glEnable(GL_BLEND);
    });
    EXPECT_TRUE(colorIs(pixels, 10, 10, ofColor(100, 100, 0)));
    EXPECT_TRUE(colorIs(pixels, 50, 10, ofColor(50, 0, 128, 191), 1));  // alpha blends too
    EXPECT_TRUE(colorIs(pixels, 32, 48, ofColor(100, 0, 0, 0)));
    EXPECT_TRUE(colorIs(pixels, 10, 60, ofColor(100, 0, 0, 255)));
}

TEST_F(GraphicsTest, ObjectsOutlivingTheirContextNeverTouchANewOne)
{
    auto old = std::make_unique<ofTexture>();
    old->loadData(quadrants());
    auto oldBuffer = std::make_unique<ofFbo>();
    oldBuffer->allocate(8, 8);

    // TearDown and SetUp are called directly to swap in a new context mid-test; the fixture still
    // runs its own TearDown after the test.
    TearDown();  // the context goes; the objects stay
    SetUp();
    ofTexture current;
    current.loadData(quadrants());  // may well get the same OpenGL name as the old one
    old.reset();                    // must not delete the new texture
    oldBuffer.reset();
    // The new texture must still draw its four quadrants after both old objects were destroyed.
    expectQuadrants(render([&] { current.draw(0, 0, 32, 32); }, 32, 32), 32);
}

TEST_F(GraphicsTest, ATextureFromAContextThatIsGoneIsUploadedAgainNotIntoItsOldName)
{
    ofTexture kept;
    kept.loadData(quadrants());
    EXPECT_TRUE(kept.isFromCurrentContext());

    TearDown();
    SetUp();
    EXPECT_FALSE(kept.isFromCurrentContext());
    kept.loadData(quadrants());
    EXPECT_TRUE(kept.isFromCurrentContext());
    expectQuadrants(render([&] { kept.draw(0, 0, 32, 32); }, 32, 32), 32);
}

// The program makes its window through the runner, which keeps it for the main loop: a
// second window made in the same process must find its own context alive and current.
TEST(WindowRunner, AWindowMadeAfterAnotherHasALiveCurrentContext)
{
    auto first = ofCreateWindow(gltest::hiddenWindowSettings());
    first.reset();  // the runner still holds it
    auto second = ofCreateWindow(gltest::hiddenWindowSettings());
    // Both the renderer's context and a working buffer allocation are checked, not just that a
    // window object was returned.
    EXPECT_TRUE(ofGLRenderer::instance().hasContext());
    ofFbo buffer;
    buffer.allocate(8, 8);
    EXPECT_TRUE(buffer.isAllocated());
}

TEST_F(GraphicsTest, FrameBuffersBeyondTheLimitsFailWithBadAlloc)
{
    // The limits are queried from the running driver, so the sizes below sit just beyond what it
    // supports.
    GLint maxSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

    ofFbo fbo;
    fbo.allocate(8, 8);
    const struct
    {
        int width, height, samples;
    } bad[] = {{0, 8, 0}, {8, -1, 0}, {maxSize + 1, 8, 0}, {8, maxSize + 1, 4}, {8, 8, maxSamples + 1}, {8, 8, -4}};
    for (const auto& size : bad) {
        EXPECT_THROW(fbo.allocate(size.width, size.height, GL_RGB, size.samples), std::bad_alloc)
            << size.width << "x" << size.height << " with " << size.samples << " samples";
        // Each refused allocate also drops the earlier 8 x 8 allocation: neither the buffer nor
        // its texture stays allocated.
        EXPECT_FALSE(fbo.isAllocated());
        EXPECT_FALSE(fbo.getTexture().isAllocated());
    }
    EXPECT_THROW(fbo.allocate(8, 8, GL_DEPTH_COMPONENT), std::invalid_argument);
    fbo.begin();  // refused without a buffer
    fbo.end();
}

TEST_F(GraphicsTest, ShaderLoadedByBaseNameDrawsBufferWithItsUniforms)
{
    // The vertex shader passes the texture coordinate through. The fragment shader swaps red and
    // blue and scales the new blue by amount.
    writeDataFile("shaders/swap.vert", R"(#version 130
uniform mat4 modelViewProjectionMatrix;
in vec4 position;
in vec2 texcoord;
out vec2 uv;
void main() { uv = texcoord; gl_Position = modelViewProjectionMatrix * position; }
)");
    writeDataFile("shaders/swap.frag", R"(#version 130
uniform sampler2D tex0;
uniform float amount;
in vec2 uv;
out vec4 fragColor;
void main() { vec4 c = texture(tex0, uv); fragColor = vec4(c.b, c.g, c.r * amount, 1.0); }
)");
    ofShader shader;
    // Given the base name, load is expected to find the .vert and .frag files beside it in the
    // data folder.
    ASSERT_TRUE(shader.load("shaders/swap"));

    ofFbo source;
    source.allocate(32, 32, GL_RGB);
    source.begin();
    ofClear(255, 0, 0, 255);
    ofSetColor(0, 0, 255);
    ofDrawRectangle(0, 0, 32, 8);  // top band blue
    source.end();

    const ofPixels pixels = render(
        [&] {
            ofSetColor(255);
            shader.begin();
            shader.setUniform1f("amount", 0.5f);
            source.draw(0, 0);
            shader.end();
        },
        32, 32);
    // Red (255,0,0) becomes (0,0,255 × 0.5 = 127.5), hence 128 with tolerance 1. The blue top band
    // becomes pure red and stays on top, so the drawing is upright.
    EXPECT_TRUE(colorIs(pixels, 16, 20, ofColor(0, 0, 128), 1));
    EXPECT_TRUE(colorIs(pixels, 16, 3, ofColor(255, 0, 0)));

    writeDataFile("shaders/broken.vert", "#version 130\nvoid main() { nonsense }\n");
    writeDataFile("shaders/broken.frag", "#version 130\nvoid main() {}\n");
    ofShader broken;
    // A shader whose vertex stage does not compile fails to load and is not marked loaded; missing
    // files fail as well.
    EXPECT_FALSE(broken.load("shaders/broken"));
    EXPECT_FALSE(broken.isLoaded());
    EXPECT_FALSE(broken.load("shaders/missing"));
}

TEST_F(GraphicsTest, ImageLoadedFromBufferDrawsAndCopiesKeepTheirOwnTexture)
{
    ofBuffer png;
    ASSERT_TRUE(ofSaveImage(quadrants(), png));
    ofImage image;
    ASSERT_TRUE(image.load(png));
    ASSERT_TRUE(image.getTexture().isAllocated());
    ofImage copy = image;
    // Unlike an ofTexture copy, an ofImage copy gets its own OpenGL texture, so clearing the
    // original below leaves the copy drawable.
    EXPECT_NE(copy.getTexture().getTextureData().textureID, image.getTexture().getTextureData().textureID);
    image.clear();
    expectQuadrants(render([&] { copy.draw(0, 0, 32, 32); }, 32, 32), 32);

    copy.getPixels().setColor(0, 0, ofColor(0, 255, 255));
    // update uploads the changed pixel; texel (0,0) covers render pixel (1,1), which is checked
    // next.
    copy.update();
    EXPECT_TRUE(colorIs(render([&] { copy.draw(0, 0, 32, 32); }, 32, 32), 1, 1, ofColor(0, 255, 255)));
}

TEST_F(GraphicsTest, PrimitiveDrawsItsMeshUnderItsNodeTransform)
{
    of3dPrimitive plane;
    plane.setUseVbo(true);
    ofMesh& mesh = plane.getMesh();
    for (const ofVec3f& corner : {ofVec3f(0, 0), ofVec3f(1, 0), ofVec3f(1, 1), ofVec3f(0, 1)})
        mesh.addVertex(corner);
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(2, 3, 0);
    // Scaled to 20 (z to 0), turned 90 degrees to x -20..0 and y 0..20, then moved by (30,10).
    plane.resetTransform();
    plane.setPosition(30, 10, 0);
    plane.setScale(20, 20, 0);
    plane.roll(90);  // the unit square becomes x 10..30, y 10..30

    // Drawing the copy the same way shows that copying keeps both the mesh and the node transform.
    const of3dPrimitive copy = plane;
    for (const of3dPrimitive* primitive : {static_cast<const of3dPrimitive*>(&plane), &copy}) {
        const ofPixels pixels = render([&] {
            ofSetColor(255, 0, 0);
            primitive->draw();
        });
        EXPECT_TRUE(colorIs(pixels, 20, 20, kRed));
        EXPECT_TRUE(colorIs(pixels, 35, 20, kBlack));
        EXPECT_TRUE(colorIs(pixels, 20, 35, kBlack));
    }
}

TEST_F(GraphicsTest, FontMeasuresAndDrawsUtf8Text)
{
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load("sans-serif", 17, true, true, false, 0.3f, 0));  // no such file: a system font
    const float one = font.stringWidth("a");
    EXPECT_GT(one, 0.0f);
    EXPECT_GT(font.stringWidth("ab"), one);
    EXPECT_GT(font.stringWidth("1920 x 1080 px"), font.stringWidth("1920 x 1080"));
    EXPECT_GT(font.stringWidth("\xc3\xbc"), 0.0f);  // ü
    EXPECT_GT(font.stringHeight("Hg"), font.stringHeight("a"));
    const ofRectangle box = font.getStringBoundingBox("Hg", 10, 40);
    EXPECT_LT(box.getTop(), 40.0f);
    EXPECT_GT(box.getBottom(), 40.0f);  // the descender

    const ofPixels pixels = render([&] {
        ofSetColor(255);
        font.drawString("Hg", 10, 40);
    });
    int lit = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool on = pixels.getColor(std::size_t(x), std::size_t(y)).r > 128;
            lit += on;
            // Lit means red above 128, so faint antialiased edges do not count; each lit pixel's
            // centre must fall inside the measured box.
            outside += on && !box.inside(float(x) + 0.5f, float(y) + 0.5f);
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);

    // Glyphs rasterised later grow the glyph texture; those drawn before stay intact.
    ofTrueTypeFont large;
    ASSERT_TRUE(large.load("sans-serif", 40));
    const auto drawA = [&] { return render([&] { large.drawString("A", 10, 50); }); };
    const ofPixels before = drawA();
    std::string many;
    // 0x21 up to 0x24e, so measuring the string rasterises hundreds of new glyphs.
    for (char32_t c = 0x21; c < 0x24f; ++c)  // Latin letters and signs: hundreds of glyphs
        utf8::append(c, std::back_inserter(many));
    EXPECT_GT(large.stringWidth(many), 0.0f);
    // Comparing every pixel of "A" before and after shows that the earlier glyph survived the
    // texture's growth.
    EXPECT_TRUE(drawA() == before);

    writeDataFile("fonts/bad.ttf", "not a font");
    ofTrueTypeFont bad;
    EXPECT_FALSE(bad.load("fonts/bad.ttf", 17));
    EXPECT_FALSE(bad.isLoaded());
    // A font that failed to load measures zero and draws nothing, without failing.
    EXPECT_EQ(bad.stringWidth("abc"), 0.0f);
    bad.drawString("abc", 0, 0);  // draws nothing
}
