#pragma once

// A GLSL program loaded from a vertex and a fragment shader file.
//
// While begun, it draws everything the toolkit draws. It receives:
//   attributes  "position" (vec4), "color" (vec4), "normal" (vec3), "texcoord" (vec2);
//   uniforms    "modelViewProjectionMatrix", "modelViewMatrix", "projectionMatrix"
//               (mat4), "globalColor" (vec4, the current colour 0..1) and "tex0"
//               (sampler2D, unit 0) when a texture or frame buffer is drawn,
// each only when the shader declares it. A texture or frame buffer is drawn with
// "texcoord" running from 0 to 1 across it.

#include "ofTexture.h"

#include <GL/glew.h>

#include <string>

class ofShader
{
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;
    ofShader& operator=(const ofShader&) = delete;
    ofShader(ofShader&& other) noexcept;
    ofShader& operator=(ofShader&& other) noexcept;

    // Loads baseName + ".vert" and baseName + ".frag" from the data folder (ofToDataPath).
    // Returns false, with the reason in the error log, when a file is missing or the
    // program does not compile or link; the shader is then not loaded.
    bool load(const std::string& baseName);
    bool load(const std::string& vertexPath, const std::string& fragmentPath);
    bool isLoaded() const { return mProgram != 0; }
    void unload();

    void begin() const;
    void end() const;

    // Uniforms of this program; a name the program does not use is ignored.
    void setUniform1i(const std::string& name, int value) const;
    void setUniform1f(const std::string& name, float value) const;
    void setUniform2f(const std::string& name, float x, float y) const;
    // Binds the texture to the unit and points the sampler uniform at it.
    void setUniformTexture(const std::string& name, const ofTexture& texture, int unit) const;

    GLuint getProgram() const { return mProgram; }

private:
    // Runs set with this program in use, restoring the program in use before.
    template <class Set>
    void withProgram(const std::string& name, Set set) const;

    GLuint mProgram = 0;
    unsigned mGeneration = 0;
};
