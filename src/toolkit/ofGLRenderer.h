#pragma once

// The drawing engine beneath ofGraphics, ofTexture, ofFbo, ofShader and ofMesh: one per
// process, bound to the window's OpenGL 3.0 context.
//
// It keeps the drawing state (matrix stack, colour, circle resolution, texture
// coordinate mode, the bound texture and shader, the stack of render targets) and draws
// through two small built-in GLSL programs:
//   - flat colour, optionally multiplied by a texture, for meshes, textures and text;
//   - the shape stream (ofShapeBatch): rectangles, polygons, circles and ellipses are
//     collected and drawn together when something else needs the GPU. A filled circle or
//     ellipse is a single point sprite or quad whose fragment shader keeps the regular
//     polygon of the current circle resolution, so thousands of small ellipses cost
//     thousands of vertices, not hundreds of thousands of fan triangles.
//
// Coordinates: the window and every frame buffer have their origin at the top-left
// corner with y growing downwards. Inside a frame buffer, row 0 of its texture is the
// top row, the same row order as images, so textures of images and of frame buffers are
// drawn and read back the same way up.

#include "ofColor.h"
#include "ofMatrix4x4.h"
#include "ofVec2f.h"
#include "ofVec3f.h"

#include <GL/glew.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ofTexture;
class ofShapeBatch;

// Attribute locations shared by the built-in program and every ofShader.
enum ofGLAttribute : GLuint
{
    OF_ATTRIBUTE_POSITION = 0,  // "position", vec4
    OF_ATTRIBUTE_COLOR = 1,     // "color", vec4
    OF_ATTRIBUTE_NORMAL = 2,    // "normal", vec3
    OF_ATTRIBUTE_TEXCOORD = 3   // "texcoord", vec2
};

class ofGLRenderer
{
public:
    static ofGLRenderer& instance();

    // Context lifetime. GPU objects remember the generation they were made in and free
    // their OpenGL names only while that context still exists.
    void contextCreated();
    void contextDestroyed();
    bool hasContext() const { return mContextAlive; }
    unsigned contextGeneration() const { return mGeneration; }
    bool isCurrentGeneration(unsigned generation) const
    {
        return mContextAlive && generation == mGeneration;
    }

    // Frames and render targets. A target push saves the viewport, the matrices and the
    // framebuffer binding; the pop restores them.
    void beginFrame(int width, int height);
    void endFrame() { flush(); }
    void pushTarget(GLuint framebuffer, int width, int height, bool setupScreen);
    void popTarget();

    // Matrix stack. Each operation applies before the current transform.
    void pushMatrix();
    void popMatrix();
    void multMatrix(const ofMatrix4x4& matrix);
    void translate(float x, float y, float z);
    void rotate(float degrees, float axisX, float axisY, float axisZ);
    void scale(float x, float y, float z);
    const ofMatrix4x4& modelView() const { return mModelView; }
    const ofMatrix4x4& projection() const { return mProjection; }

    // Style.
    void setColor(const ofColor& color) { mColor = color; }
    const ofColor& color() const { return mColor; }
    void setCircleResolution(int resolution) { mCircleResolution = resolution; }
    int circleResolution() const { return mCircleResolution; }
    void setNormalizedTexCoords(bool normalized) { mNormalizedTexCoords = normalized; }
    bool normalizedTexCoords() const { return mNormalizedTexCoords; }

    // Filled shapes in the current colour and transform, added to the shape stream.
    void drawRectangle(float x, float y, float width, float height);
    void drawEllipse(float centerX, float centerY, float width, float height);
    // A convex polygon, filled as a fan from its first point.
    void drawConvexPolygon(const std::vector<ofVec3f>& points);

    // Clears the current target after drawing what is pending.
    void clear(const ofColor& color);

    // A texture over the rectangle, tinted by the current colour; texCoords are the
    // texture's own 0..1 coordinates of the rectangle's top-left and bottom-right corners.
    void drawTexture(const ofTexture& texture, float x, float y, float width, float height,
                     const ofVec2f& texTopLeft = {0, 0}, const ofVec2f& texBottomRight = {1, 1});
    // Textured triangles (a font's glyph quads): positions with 0..1 texture coordinates.
    void drawTexturedTriangles(const ofTexture& texture, const std::vector<ofVec3f>& positions,
                               const std::vector<ofVec2f>& texCoords);
    // Vertices in the current transform with the bound texture (if any) and shader.
    // texCoords may be empty; indices may be empty (then the vertices are drawn in order).
    void drawVertices(GLenum mode, const std::vector<ofVec3f>& positions,
                      const std::vector<ofVec2f>& texCoords, const std::vector<unsigned>& indices);

    // For callers that draw from their own vertex arrays (ofVboMesh): selects the program,
    // sets its uniforms and the texture; the caller binds its vertex array and draws.
    void prepareDraw(bool hasTexCoords);

    // ofTexture::bind/unbind: the texture used by later mesh draws.
    void bindTexture(const ofTexture& texture, int unit);
    void unbindTexture(int unit);
    // ofShader::begin/end: the program used by every later draw.
    void beginShader(GLuint program);
    void endShader();
    GLuint activeShader() const { return mUserProgram; }

    // Draws everything pending in the shape stream.
    void flush();

    // Compiles and links a program with the shared attribute locations (and whatever
    // bindBeforeLink binds besides). Returns 0 and fills log on failure.
    static GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string& log, const std::function<void(GLuint)>& bindBeforeLink = {});

private:
    ofGLRenderer();
    ~ofGLRenderer();

    struct Target
    {
        GLuint framebuffer = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        ofMatrix4x4 projection;
        ofMatrix4x4 modelView;
        std::vector<ofMatrix4x4> matrixStack;
    };
    struct BoundTexture
    {
        std::shared_ptr<const void> keepAlive;  // the texture's shared handle
        GLuint id = 0;
        ofVec2f coordScale{1, 1};               // to 0..1 coordinates
    };

    void setupScreen(int width, int height, bool rowZeroAtTop);
    void ensureProgram();
    // Draws with the texture in place of the bound one, in 0..1 coordinates.
    void drawTextured(const ofTexture& texture, GLenum mode, const std::vector<ofVec3f>& positions,
                      const std::vector<ofVec2f>& texCoords, const std::vector<unsigned>& indices);

    bool mContextAlive = false;
    unsigned mGeneration = 0;

    ofMatrix4x4 mProjection;
    ofMatrix4x4 mModelView;
    std::vector<ofMatrix4x4> mMatrixStack;
    std::vector<Target> mTargets;
    GLuint mFramebuffer = 0;

    ofColor mColor;
    int mCircleResolution = 20;
    bool mNormalizedTexCoords = false;
    BoundTexture mBoundTexture;
    GLuint mUserProgram = 0;

    GLuint mProgram = 0;
    GLint mMvpLocation = -1;
    GLint mUseTextureLocation = -1;
    GLint mTexScaleLocation = -1;
    GLint mTex0Location = -1;
    GLuint mStreamVao = 0;
    GLuint mStreamVertexBuffer = 0;
    GLuint mStreamIndexBuffer = 0;
    std::unique_ptr<ofShapeBatch> mShapes;
};
