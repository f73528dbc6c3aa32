#pragma once

// Small OpenGL helpers of the common library: a screen quad drawn through a vertex array,
// a textured quad of the fixed pipeline, textures made from memory or image files, a
// colour-attachment blit, format tables and a scale matrix. They work in the OpenGL
// context current on the calling thread. The screen quad, the textured quad and the blit
// call OpenGL through the function tables of the current QOpenGLContext and draw nothing
// without one; the texture and format helpers use OpenGL 1.1 alone and work in any
// context.

#include "textutils.h"

#include <QMatrix4x4>
#include <QRect>

#include <vector>

// The OpenGL types, without an OpenGL header: the toolkit's files include GLEW's, which
// must come before any other, and this file is included beside them.
typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef int GLint;

// The hook around OpenGL work; it checks and reports nothing.
void checkGlError(const char* file, int line);

// Reads the colour-attachment and draw-buffer limits (and keeps neither).
void queryFramebufferLimits();

// Draws the quad (-1, -1) to (1, 1) through the vertex attribute into the viewport
// (x, y, width, height), with the caller's program in use. The quad's buffers are made
// on the first call and kept. The program and flag arguments are not used.
void drawScreenQuad(GLuint program, GLint attribute, float x, float y, float width, float height, bool flag);
// An invalid rectangle (left > right or top > bottom) gives a viewport of no size.
void drawScreenQuad(GLuint program, GLint attribute, const QRect& rect);
void drawScreenQuad(GLuint program, GLint attribute, const FloatRect& rect);

// The texture over (x, y, width, height) with the fixed pipeline (no program in use).
void drawFixedTextureQuad(GLuint texture, float x, float y, float width, float height);
void drawFixedTextureQuadCentered(GLuint texture, float cx, float cy, float width, float height);

// Alternates index between 0 and 1; out (and the result) is 0 when index was 0, else 1.
int flipPingPongIndex(int& index, int& out);

// Blits each colour attachment of the framebuffer (0: the context's default one) into the
// same attachment of the bound draw framebuffer; the default framebuffer is the read one
// afterwards.
void blitColorAttachments(GLuint framebuffer, int x0, int y0, int x1, int y1, const std::vector<GLenum>& attachments);

// GL_RED, GL_RG, GL_RGB, GL_RGBA for 1 to 4 channels; -1 for any other count.
GLenum formatForChannels(int channels);
// The sized internal format for a pixel type (GL_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE) and
// channel count; -1 for any other pair.
GLenum internalFormatFor(GLenum type, int channels);

// The matrix with the diagonal (c / a, d / b, 1, 1).
QMatrix4x4 ratioScaleMatrix(float a, float b, float c, float d);

// Fills the texture name with a 2D (or 1D) texture of that size from tightly packed
// pixels; null pixels give a zero-filled texture. Nearest filtering, clamped edges for 2D;
// linear filtering for 1D.
void createTexture2D(GLuint texture, int width, int height, int channels, GLenum type, const void* pixels);
void createTexture1D(GLuint texture, int width, int channels, GLenum type, const void* pixels);

// A new RGBA texture from an image file; the image's size goes to width and height when
// they are given. A missing file gives a texture of size 0 x 0.
GLuint loadTextureFromFile(const char* path, int* width, int* height);
