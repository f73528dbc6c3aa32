/*
 * Wraps one linked GLSL program. load reads the two source files from the data folder, builds them
 * through the renderer and records the context generation it was built in; unload deletes the
 * program only while that generation is still current, and otherwise just forgets it. begin and
 * end hand the program to the renderer, which tracks the active shader. Each uniform setter puts
 * the program in use only for its one call, flushing the renderer's pending drawing first, and
 * then restores whatever program was in use.
 */
#include "ofShader.h"

#include "ofGLRenderer.h"
#include "ofImageCodec.h"
#include "ofLog.h"
#include "ofUtils.h"

#include <utility>
#include <vector>

namespace {

// Copies the file's bytes into text unchanged; when reading fails, text is left as it was.
bool readText(const std::string& path, std::string& text)
{
    std::vector<unsigned char> bytes;
    if (!ofImageCodec::readFile(path, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

ofShader::~ofShader() { unload(); }

// The moved-from shader keeps no program, so its destructor deletes nothing.
ofShader::ofShader(ofShader&& other) noexcept
    : mProgram(std::exchange(other.mProgram, 0)), mGeneration(other.mGeneration)
{
}

ofShader& ofShader::operator=(ofShader&& other) noexcept
{
    if (this != &other) {
        // Self-move is excluded above, so the program taken over is never the one deleted here.
        unload();
        mProgram = std::exchange(other.mProgram, 0);
        mGeneration = other.mGeneration;
    }
    return *this;
}

bool ofShader::load(const std::string& baseName) { return load(baseName + ".vert", baseName + ".frag"); }

bool ofShader::load(const std::string& vertexPath, const std::string& fragmentPath)
{
    // The old program is dropped before anything is checked, so every failed load leaves the
    // shader unloaded.
    unload();
    ofGLRenderer& renderer = ofGLRenderer::instance();
    if (!renderer.hasContext()) {
        ofLogError("ofShader") << "load(): no OpenGL context";
        return false;
    }
    std::string vertexSource, fragmentSource;
    // Each pair ties a path to the string it fills, so one loop reads both files and the first
    // unreadable one ends the load.
    for (const auto& [path, source] : {std::pair<const std::string&, std::string&>(vertexPath, vertexSource),
                                       std::pair<const std::string&, std::string&>(fragmentPath, fragmentSource)}) {
        if (!readText(ofToDataPath(path), source)) {
            ofLogError("ofShader") << "load(): couldn't read \"" << path << "\"";
            return false;
        }
    }
    std::string log;
    mProgram = ofGLRenderer::buildProgram(vertexSource, fragmentSource, log);
    if (!mProgram) {
        ofLogError("ofShader") << "load(): \"" << vertexPath << "\", \"" << fragmentPath << "\": " << log;
        return false;
    }
    // unload later compares this generation with the renderer's current one.
    mGeneration = renderer.contextGeneration();
    return true;
}

void ofShader::unload()
{
    // A program from an earlier context generation is not deleted, only forgotten.
    if (mProgram && ofGLRenderer::instance().isCurrentGeneration(mGeneration)) {
        if (ofGLRenderer::instance().activeShader() == mProgram)
            ofGLRenderer::instance().endShader();
        glDeleteProgram(mProgram);
    }
    mProgram = 0;
}

void ofShader::begin() const
{
    if (mProgram)
        ofGLRenderer::instance().beginShader(mProgram);
}

void ofShader::end() const
{
    // end does nothing unless this program is the renderer's active one, so it never ends another
    // shader.
    if (mProgram && ofGLRenderer::instance().activeShader() == mProgram)
        ofGLRenderer::instance().endShader();
}

template <class Set>
void ofShader::withProgram(const std::string& name, Set set) const
{
    if (!mProgram)
        return;
    // A name the program does not use yields -1, and the setter returns without touching any
    // state.
    const GLint location = glGetUniformLocation(mProgram, name.c_str());
    if (location < 0)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // When this program is already in use, for example between begin and end, there is no flush,
    // no switch and no restore.
    if (GLuint(previous) != mProgram) {
        ofGLRenderer::instance().flush();  // shapes waiting for the built-in program
        glUseProgram(mProgram);
    }
    set(location);
    if (GLuint(previous) != mProgram)
        glUseProgram(GLuint(previous));
}

void ofShader::setUniform1i(const std::string& name, int value) const
{
    withProgram(name, [value](GLint location) { glUniform1i(location, value); });
}

void ofShader::setUniform1f(const std::string& name, float value) const
{
    withProgram(name, [value](GLint location) { glUniform1f(location, value); });
}

void ofShader::setUniform2f(const std::string& name, float x, float y) const
{
    withProgram(name, [x, y](GLint location) { glUniform2f(location, x, y); });
}

void ofShader::setUniformTexture(const std::string& name, const ofTexture& texture, int unit) const
{
    // Runs before the program and name checks, so the texture's preparation callback runs even
    // when the uniform is unused.
    texture.prepareForUse();
    withProgram(name, [&texture, unit](GLint location) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture.getTextureData().textureID);
        // Unit 0 is made active again, so the unit selection does not carry over to later binds.
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(location, unit);
    });
}
