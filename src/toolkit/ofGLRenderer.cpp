/*
 * Implements the single renderer: it tracks the matrices, colour, bound texture, user shader and a
 * stack of render targets, and sends geometry either to the shape batch or straight to OpenGL
 * through one built-in program. Rectangles, ellipses and polygons are transformed by the
 * model-view on the CPU and queued in ofShapeBatch, which applies only the projection when flush()
 * draws them. With a user shader active, they bypass the batch and go through drawVertices
 * instead. Each call that changes the projection, target, texture or program, or clears, first
 * calls flush(), so queued shapes are drawn in the order they were issued and under the projection
 * they were queued with. GL objects are made lazily on first draw and dropped in
 * contextDestroyed().
 */
#include "ofGLRenderer.h"

#include "ofLog.h"
#include "ofShapeBatch.h"
#include "ofTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// The program for meshes, textures and text: a colour per vertex (or one colour for the
// whole draw), optionally times a texture. The shape stream has its own (ofShapeBatch).
const char* const kVertexShader = R"(#version 130
uniform mat4 modelViewProjectionMatrix;
uniform vec2 texCoordScale;
in vec4 position;
in vec4 color;
in vec2 texcoord;
out vec4 vColor;
out vec2 vTexCoord;
void main()
{
    vColor = color;
    vTexCoord = texcoord * texCoordScale;
    gl_Position = modelViewProjectionMatrix * position;
}
)";

// useTexture is set from whether a texture is bound, so an untextured draw gives vColor alone and
// a textured one gives the colour tinted by the texel.
const char* const kFragmentShader = R"(#version 130
uniform sampler2D tex0;
uniform bool useTexture;
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;

void main()
{
    vec4 color = vColor;
    if (useTexture)
        color *= texture(tex0, vTexCoord);
    fragColor = color;
}
)";

// An orthographic projection for row vectors (the transpose of the usual one).
ofMatrix4x4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    // Example for setupScreen(800, 600, false), that is bottom 600 and top 0: the y scale is
    // 2/(0-600) = -1/300 and the y translation is -(0+600)/(0-600) = 1, so y = 0 maps to clip 1
    // (top) and y = 600 maps to -1 (bottom); x 0..800 maps to -1..1.
    ofMatrix4x4 m = ofMatrix4x4::newScaleMatrix(2.0f / (right - left), 2.0f / (top - bottom),
                                                -2.0f / (farPlane - nearPlane));
    m.setTranslation(-(right + left) / (right - left), -(top + bottom) / (top - bottom),
                     -(farPlane + nearPlane) / (farPlane - nearPlane));
    return m;
}

// The info log of a shader or program, read with the matching pair of calls.
template <class GetLength, class GetLog>
std::string infoLog(GLuint object, GLenum lengthName, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(object, lengthName, &length);
    // At least one byte, so &message[0] points into a writable buffer even when the driver reports
    // a length of 0.
    std::string message(std::size_t(std::max(length, 1)), '\0');
    getLog(object, GLsizei(message.size()), nullptr, &message[0]);
    // Returning through c_str() cuts the string at the first NUL, dropping the terminator the
    // driver writes and any unused bytes.
    return message.c_str();
}

GLuint compileShader(GLenum type, const std::string& source, std::string& log)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    // The prefix tells which stage failed, because both shaders append to the same log.
    log += (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
           infoLog(shader, GL_INFO_LOG_LENGTH, glGetShaderiv, glGetShaderInfoLog);
    // On failure the shader name is freed here and 0 is returned, which callers treat as failure.
    glDeleteShader(shader);
    return 0;
}

} // namespace

ofGLRenderer& ofGLRenderer::instance()
{
    // Never destroyed: textures and buffers held by objects that outlive main (caches of
    // images, for example) still ask it at exit whether their context exists.
    static ofGLRenderer* const renderer = new ofGLRenderer();
    return *renderer;
}

ofGLRenderer::ofGLRenderer() : mShapes(std::make_unique<ofShapeBatch>()) {}

ofGLRenderer::~ofGLRenderer() = default;

GLuint ofGLRenderer::buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                  std::string& log, const std::function<void(GLuint)>& bindBeforeLink)
{
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    // Both shaders are compiled before the check, so the log collects the errors of both stages.
    // OpenGL ignores a delete of name 0, so whichever one compiled is freed.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations only take effect when bound before linking. Fixing them lets one vertex layout
    // serve the built-in program and every user program.
    glBindAttribLocation(program, OF_ATTRIBUTE_POSITION, "position");
    glBindAttribLocation(program, OF_ATTRIBUTE_COLOR, "color");
    glBindAttribLocation(program, OF_ATTRIBUTE_NORMAL, "normal");
    glBindAttribLocation(program, OF_ATTRIBUTE_TEXCOORD, "texcoord");
    // Any extra bindings from the caller also happen before the link.
    if (bindBeforeLink)
        bindBeforeLink(program);
    glLinkProgram(program);
    glDeleteShader(vertex);  // freed with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok)
        return program;
    log += "link: " + infoLog(program, GL_INFO_LOG_LENGTH, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

void ofGLRenderer::contextCreated()
{
    mContextAlive = true;
    // The new generation makes isCurrentGeneration false for objects made under any earlier
    // context, so they do not delete names that now belong to this one.
    ++mGeneration;
    // Translucent colours blend over what is drawn before them unless the caller says not.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofGLRenderer::contextDestroyed()
{
    // Names are deleted only while the context still exists; after it has gone they are just
    // forgotten below.
    if (mContextAlive) {
        if (mProgram)
            glDeleteProgram(mProgram);
        if (mStreamVao) {
            glDeleteVertexArrays(1, &mStreamVao);
            glDeleteBuffers(1, &mStreamVertexBuffer);
            glDeleteBuffers(1, &mStreamIndexBuffer);
        }
    }
    // This runs before mContextAlive is cleared, so the batch is told whether it may still delete
    // its own names.
    mShapes->releaseGL(mContextAlive);
    mProgram = mStreamVao = mStreamVertexBuffer = mStreamIndexBuffer = 0;
    // Dropping the bound texture also releases its keepAlive handle.
    mBoundTexture = {};
    mUserProgram = 0;
    mTargets.clear();
    mContextAlive = false;
}

void ofGLRenderer::setupScreen(int width, int height, bool rowZeroAtTop)
{
    // Queued shapes hold positions already transformed by the model-view and get the projection
    // only when drawn, so they must be drawn before mProjection changes.
    flush();
    glViewport(0, 0, width, height);
    // The window shows y = 0 at its top. In a frame buffer, y = 0 goes to row 0 of the
    // texture, which is its top row everywhere else in the toolkit.
    mProjection = rowZeroAtTop ? orthographic(0, float(width), 0, float(height), -1000, 1000)
                               : orthographic(0, float(width), float(height), 0, -1000, 1000);
    // The model-view and the push stack are reset, so a target set up here starts from identity;
    // popTarget restores the saved ones.
    mModelView.makeIdentityMatrix();
    mMatrixStack.clear();
}

void ofGLRenderer::beginFrame(int width, int height)
{
    flush();
    // Targets left pushed by the previous frame are dropped without being restored.
    mTargets.clear();
    mFramebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    setupScreen(width, height, false);
}

void ofGLRenderer::pushTarget(GLuint framebuffer, int width, int height, bool setupScreenForTarget)
{
    flush();
    Target saved;
    saved.framebuffer = mFramebuffer;
    // The viewport is read back from OpenGL, so popTarget also restores a viewport set outside the
    // renderer.
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.projection = mProjection;
    saved.modelView = mModelView;
    // The push stack is copied, so ofPushMatrix levels made before the push still pop correctly
    // inside the target.
    saved.matrixStack = mMatrixStack;
    mTargets.push_back(std::move(saved));

    mFramebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Without setupScreenForTarget only the viewport changes. The projection and matrices stay, so
    // coordinates meant for the previous target are scaled onto this one.
    if (setupScreenForTarget)
        setupScreen(width, height, true);
    else
        glViewport(0, 0, width, height);
}

void ofGLRenderer::popTarget()
{
    // Flushing before the rebind puts queued shapes into the target being left.
    flush();
    if (mTargets.empty()) {
        ofLogError("ofFbo") << "end() without begin()";
        return;
    }
    Target saved = std::move(mTargets.back());
    mTargets.pop_back();
    mFramebuffer = saved.framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, saved.framebuffer);
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    mProjection = saved.projection;
    mModelView = saved.modelView;
    mMatrixStack = std::move(saved.matrixStack);
}

// Copies the current transform; popMatrix restores the copy.
void ofGLRenderer::pushMatrix() { mMatrixStack.push_back(mModelView); }

void ofGLRenderer::popMatrix()
{
    // An unmatched pop logs an error and keeps the current transform.
    if (mMatrixStack.empty()) {
        ofLogError("ofGraphics") << "ofPopMatrix() without ofPushMatrix()";
        return;
    }
    mModelView = mMatrixStack.back();
    mMatrixStack.pop_back();
}

void ofGLRenderer::multMatrix(const ofMatrix4x4& matrix) { mModelView = matrix * mModelView; }

void ofGLRenderer::translate(float x, float y, float z) { mModelView.glTranslate(x, y, z); }

void ofGLRenderer::rotate(float degrees, float axisX, float axisY, float axisZ)
{
    mModelView.glRotate(degrees, axisX, axisY, axisZ);
}

void ofGLRenderer::scale(float x, float y, float z) { mModelView.glScale(x, y, z); }

void ofGLRenderer::drawRectangle(float x, float y, float width, float height)
{
    // With a user shader active, the rectangle goes to drawVertices as geometry so the shader sees
    // it; otherwise its corners are transformed here and queued.
    if (mUserProgram) {
        drawConvexPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
        return;
    }
    // Transforming each corner on the CPU lets rotated or scaled rectangles share one batch with
    // everything else; the batch applies only the projection at flush time.
    const ofVec3f corners[4] = {mModelView.preMult({x, y, 0}), mModelView.preMult({x + width, y, 0}),
                                mModelView.preMult({x + width, y + height, 0}),
                                mModelView.preMult({x, y + height, 0})};
    mShapes->addQuad(corners, mColor);
}

void ofGLRenderer::drawEllipse(float centerX, float centerY, float width, float height)
{
    const float rx = width * 0.5f;
    const float ry = height * 0.5f;
    if (mUserProgram) {
        // A custom shader sees the polygon itself.
        std::vector<ofVec3f> points;
        // The points step by 360/resolution degrees, for example 18 degrees at the default 20. A
        // resolution below 3 gives fewer than three points, which drawConvexPolygon ignores.
        for (int i = 0; i < mCircleResolution; ++i) {
            const double angle = 2.0 * M_PI * i / mCircleResolution;
            points.emplace_back(centerX + rx * float(std::cos(angle)), centerY + ry * float(std::sin(angle)));
        }
        drawConvexPolygon(points);
        return;
    }
    // The transformed centre and two transformed half-axis vectors describe the ellipse after any
    // rotation, scale or shear; the batch builds the shape from them and the resolution.
    const ofVec3f centre = mModelView.preMult({centerX, centerY, 0});
    mShapes->addEllipse(centre, mModelView.preMult({centerX + rx, centerY, 0}) - centre,
                        mModelView.preMult({centerX, centerY + ry, 0}) - centre, mColor, mCircleResolution);
}

void ofGLRenderer::drawConvexPolygon(const std::vector<ofVec3f>& points)
{
    // Fewer than three points enclose no area and are dropped.
    if (points.size() < 3)
        return;
    if (mUserProgram) {
        std::vector<unsigned> indices;
        // Fan indices from point 0: five points give (0,1,2), (0,2,3), (0,3,4).
        for (unsigned i = 1; i + 1 < points.size(); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        // The points are passed untransformed; the shader gets the model-view and projection as
        // uniforms in prepareDraw.
        drawVertices(GL_TRIANGLES, points, {}, indices);
        return;
    }
    std::vector<ofVec3f> transformed;
    transformed.reserve(points.size());
    for (const ofVec3f& point : points)
        transformed.push_back(mModelView.preMult(point));
    mShapes->addConvexPolygon(transformed, mColor);
}

void ofGLRenderer::clear(const ofColor& color)
{
    // Flushing first keeps the draw order: shapes queued before the clear are drawn and then
    // cleared, rather than drawn over the fresh colour at the next flush.
    flush();
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    // The depth buffer is cleared as well.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLRenderer::flush()
{
    // Without a context there is nothing to draw into, so queued shapes stay queued.
    if (mShapes->empty() || !mContextAlive)
        return;
    mShapes->draw(mProjection);
    // The batch draws with its own program, so the current one (0 when none is set) is made
    // current again for later GL calls.
    glUseProgram(mUserProgram);
}

void ofGLRenderer::ensureProgram()
{
    // The program is built lazily on the first built-in draw. After a failure mProgram stays 0, so
    // each later call tries again and logs again.
    if (mProgram)
        return;
    std::string log;
    mProgram = buildProgram(kVertexShader, kFragmentShader, log);
    if (!mProgram) {
        ofLogError("ofGLRenderer") << "built-in shader failed: " << log;
        return;
    }
    mMvpLocation = glGetUniformLocation(mProgram, "modelViewProjectionMatrix");
    mUseTextureLocation = glGetUniformLocation(mProgram, "useTexture");
    mTexScaleLocation = glGetUniformLocation(mProgram, "texCoordScale");
    mTex0Location = glGetUniformLocation(mProgram, "tex0");

    // The stream objects are made only once the program has built.
    glGenVertexArrays(1, &mStreamVao);
    glGenBuffers(1, &mStreamVertexBuffer);
    glGenBuffers(1, &mStreamIndexBuffer);
}

void ofGLRenderer::prepareDraw(bool hasTexCoords)
{
    flush();
    // With row vectors the model-view applies first, then the projection.
    const ofMatrix4x4 modelViewProjection = mModelView * mProjection;
    glActiveTexture(GL_TEXTURE0);
    // Unit 0 carries mBoundTexture for every draw, or 0 when no texture is bound.
    glBindTexture(GL_TEXTURE_2D, mBoundTexture.id);
    if (mUserProgram) {
        // A custom shader gets the standard uniforms it declares.
        glUseProgram(mUserProgram);
        // Uniforms are looked up by name on every draw; any the shader does not declare report -1
        // and are skipped.
        const auto setMatrix = [this](const char* name, const ofMatrix4x4& matrix) {
            const GLint location = glGetUniformLocation(mUserProgram, name);
            if (location >= 0)
                glUniformMatrix4fv(location, 1, GL_FALSE, matrix.getPtr());
        };
        setMatrix("modelViewProjectionMatrix", modelViewProjection);
        setMatrix("modelViewMatrix", mModelView);
        setMatrix("projectionMatrix", mProjection);
        const GLint colorLocation = glGetUniformLocation(mUserProgram, "globalColor");
        if (colorLocation >= 0)
            glUniform4f(colorLocation, mColor.r / 255.0f, mColor.g / 255.0f, mColor.b / 255.0f, mColor.a / 255.0f);
        const GLint textureLocation = glGetUniformLocation(mUserProgram, "tex0");
        // tex0 is set only while a texture is bound; otherwise the uniform keeps its previous
        // value.
        if (textureLocation >= 0 && mBoundTexture.id)
            glUniform1i(textureLocation, 0);
    } else {
        ensureProgram();
        glUseProgram(mProgram);
        glUniformMatrix4fv(mMvpLocation, 1, GL_FALSE, modelViewProjection.getPtr());
        // coordScale turns texcoords into 0..1: 1/256 for a 256-wide texture in pixel mode, 1 when
        // coordinates are normalised.
        glUniform1i(mUseTextureLocation, mBoundTexture.id != 0);
        glUniform2f(mTexScaleLocation, mBoundTexture.coordScale.x, mBoundTexture.coordScale.y);
        glUniform1i(mTex0Location, 0);
    }
    // Attributes without an array take these values for every vertex.
    glVertexAttrib4f(OF_ATTRIBUTE_COLOR, mColor.r / 255.0f, mColor.g / 255.0f, mColor.b / 255.0f,
                     mColor.a / 255.0f);
    // Without a texcoord array, every vertex reads (0, 0).
    if (!hasTexCoords)
        glVertexAttrib2f(OF_ATTRIBUTE_TEXCOORD, 0.0f, 0.0f);
}

void ofGLRenderer::drawVertices(GLenum mode, const std::vector<ofVec3f>& positions,
                                const std::vector<ofVec2f>& texCoords, const std::vector<unsigned>& indices)
{
    // Nothing is drawn without vertices or without a context.
    if (positions.empty() || !mContextAlive)
        return;
    // Texcoords count only when they match the positions one to one; four positions with three
    // texcoords draw as if no texcoords were given.
    const bool hasTexCoords = texCoords.size() == positions.size();
    prepareDraw(hasTexCoords);
    // prepareDraw builds the built-in program, and with it these buffers, only when no user shader
    // is active, so a first draw under a user shader creates them here.
    if (!mStreamVao)
        ensureProgram();

    glBindVertexArray(mStreamVao);
    glBindBuffer(GL_ARRAY_BUFFER, mStreamVertexBuffer);
    const GLsizeiptr positionBytes = GLsizeiptr(positions.size() * sizeof(ofVec3f));
    const GLsizeiptr texCoordBytes = hasTexCoords ? GLsizeiptr(texCoords.size() * sizeof(ofVec2f)) : 0;
    // The single buffer is reallocated on each draw, holding the positions first and then the
    // texcoords at offset positionBytes.
    glBufferData(GL_ARRAY_BUFFER, positionBytes + texCoordBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, positionBytes, positions.data());
    glEnableVertexAttribArray(OF_ATTRIBUTE_POSITION);
    glVertexAttribPointer(OF_ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(ofVec3f), nullptr);
    if (hasTexCoords) {
        glBufferSubData(GL_ARRAY_BUFFER, positionBytes, texCoordBytes, texCoords.data());
        glEnableVertexAttribArray(OF_ATTRIBUTE_TEXCOORD);
        glVertexAttribPointer(OF_ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(ofVec2f),
                              reinterpret_cast<void*>(positionBytes));
    } else {
        // With the array disabled, the attribute falls back to the constant set in prepareDraw.
        glDisableVertexAttribArray(OF_ATTRIBUTE_TEXCOORD);
    }
    if (indices.empty()) {
        glDrawArrays(mode, 0, GLsizei(positions.size()));
    } else {
        // The element buffer binding is stored in the bound vertex array, so it is bound while
        // mStreamVao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mStreamIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(unsigned)), indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(mode, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Unbinding stops later buffer bindings by other code from changing the stream vertex array.
    glBindVertexArray(0);
}

void ofGLRenderer::drawTextured(const ofTexture& texture, GLenum mode, const std::vector<ofVec3f>& positions,
                                const std::vector<ofVec2f>& texCoords, const std::vector<unsigned>& indices)
{
    texture.prepareForUse();
    // The bound texture is swapped only for this draw and then restored. Its scale is 1 because
    // callers pass coordinates that are already 0..1.
    const BoundTexture previous = mBoundTexture;
    mBoundTexture = {texture.sharedHandle(), texture.getTextureData().textureID, {1.0f, 1.0f}};
    drawVertices(mode, positions, texCoords, indices);
    mBoundTexture = previous;
    // prepareDraw left this texture on unit 0, so the previous one is bound again.
    glBindTexture(GL_TEXTURE_2D, mBoundTexture.id);
}

void ofGLRenderer::drawTexture(const ofTexture& texture, float x, float y, float width, float height,
                               const ofVec2f& texTopLeft, const ofVec2f& texBottomRight)
{
    // The corners run top-left, top-right, bottom-right, bottom-left; indices 0,1,2 and 0,2,3
    // split the quad into two triangles.
    const std::vector<ofVec3f> positions = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    const std::vector<ofVec2f> texCoords = {texTopLeft,
                                            {texBottomRight.x, texTopLeft.y},
                                            texBottomRight,
                                            {texTopLeft.x, texBottomRight.y}};
    drawTextured(texture, GL_TRIANGLES, positions, texCoords, {0, 1, 2, 0, 2, 3});
}

void ofGLRenderer::drawTexturedTriangles(const ofTexture& texture, const std::vector<ofVec3f>& positions,
                                         const std::vector<ofVec2f>& texCoords)
{
    // With no indices, each three positions in turn form one triangle.
    drawTextured(texture, GL_TRIANGLES, positions, texCoords, {});
}

void ofGLRenderer::bindTexture(const ofTexture& texture, int unit)
{
    flush();
    texture.prepareForUse();
    const ofTextureData& data = texture.getTextureData();
    if (unit != 0) {
        // Only unit 0 feeds the toolkit's own drawing; other units serve custom shaders.
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, data.textureID);
        // Unit 0 is made active again because the unit-0 paths here and in unbindTexture bind
        // without selecting a unit.
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    // Pixel coordinates are scaled to 0..1 in the vertex shader: for a 512x256 texture the scale
    // is (1/512, 1/256), so texcoord (256, 128) samples the centre.
    const ofVec2f scale = mNormalizedTexCoords ? ofVec2f(1.0f, 1.0f)
                                               : ofVec2f(1.0f / float(data.width), 1.0f / float(data.height));
    // Holding the texture's shared handle keeps it referenced for as long as it stays bound here.
    mBoundTexture = {texture.sharedHandle(), data.textureID, scale};
    glBindTexture(GL_TEXTURE_2D, data.textureID);
}

void ofGLRenderer::unbindTexture(int unit)
{
    flush();
    if (unit != 0) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    // Releases the held handle and returns to untextured drawing.
    mBoundTexture = {};
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ofGLRenderer::beginShader(GLuint program)
{
    // Queued shapes are drawn before the switch, keeping their order relative to later shader
    // draws, which bypass the batch.
    flush();
    // While this is nonzero, shapes go through drawVertices, and flush makes it current again
    // after each batch draw.
    mUserProgram = program;
    glUseProgram(program);
}

void ofGLRenderer::endShader()
{
    // Shapes queued under the user shader's reign are drawn before it is dropped.
    flush();
    mUserProgram = 0;
    glUseProgram(0);
}
