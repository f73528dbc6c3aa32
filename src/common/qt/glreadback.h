#pragma once

// Copies pixels from the GPU into memory: the level-0 image of a 2D texture, a whole
// framebuffer, or a rectangle of a framebuffer, each into a caller's buffer or into a
// buffer allocated here. Components are T: std::int8_t (textures only), std::uint8_t or
// float.
//
// Memory layout: rows one after another, row 0 first as OpenGL gives it (the bottom row
// of a framebuffer), each pixel's components one after another, no padding. The channel
// count picks the order: 1 red, 2 red and green, 3 blue, green, red, 4 blue, green, red,
// alpha; any other count reads nothing. Rows are not flipped.
//
// The calls need a current OpenGL context on the calling thread; the framebuffer forms
// need a current QOpenGLContext and do nothing without one. Framebuffer id 0 means the
// context's default framebuffer; the read buffer is an OpenGL read-buffer name such as
// GL_COLOR_ATTACHMENT0. The pack state (alignment, row length, skips) is set for each read
// and restored afterwards.

#include <cstdint>
#include <memory>

// Fills the buffer of width x height pixels with the texture's level-0 image, in the rows
// of the texture's own width. An image larger than the buffer is cut at the buffer's end.
template <typename T>
void readTexturePixelsInto(unsigned int textureId, int channels, int width, int height, T* buffer);
// The texture's level-0 image in a new buffer of at least channels x width x height
// elements, and large enough for the whole image.
template <typename T>
std::unique_ptr<T[]> readTexturePixels(unsigned int textureId, int channels, int width, int height);

// Reads width x height pixels from the framebuffer's corner (0, 0). Afterwards the
// context's default framebuffer is bound.
template <typename T>
void readFramebufferPixelsInto(unsigned int framebufferId, unsigned int readBuffer, int channels, int width,
                               int height, T* buffer);
template <typename T>
std::unique_ptr<T[]> readFramebufferPixels(unsigned int framebufferId, unsigned int readBuffer, int channels,
                                           int width, int height);

// Reads the inclusive rectangle x0..x1, y0..y1 into a buffer whose rows are rowLength
// pixels long (the rectangle's width when 0), each pixel at its own place: pixel (x, y)
// goes to element channels * (y * rowLength + x). The framebuffer bound before stays
// bound. An empty rectangle (x1 < x0 or y1 < y0) reads nothing.
template <typename T>
void readFramebufferRegionInto(unsigned int framebufferId, unsigned int readBuffer, int channels, int rowLength,
                               T* buffer, int x0, int y0, int x1, int y1);
// The rectangle alone in a new buffer of (x1 - x0 + 1) x (y1 - y0 + 1) pixels, its first
// pixel at the buffer's start; rowLength is not used. Null for an empty rectangle.
template <typename T>
std::unique_ptr<T[]> readFramebufferRegion(unsigned int framebufferId, unsigned int readBuffer, int channels,
                                           int rowLength, int x0, int y0, int x1, int y1);

namespace detail {

// The element count of a buffer of channels x width x height components of the given
// size; throws std::bad_array_new_length when the byte size does not fit 31 bits or a
// side is negative.
std::size_t readBackElementCount(int channels, int width, int height, std::size_t elementSize);

} // namespace detail
