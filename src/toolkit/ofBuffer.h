/*
 * Owns its bytes in a vector: set replaces them, append adds at the end, allocate makes size zero
 * bytes, and getText copies every byte, zero bytes included, into a string. A pointer from getData
 * points into the vector, so a later set, append, allocate or clear may leave it dangling.
 */
#pragma once

// A block of bytes in memory: the contents of a file, an encoded image, a text.

#include <cstddef>
#include <string>
#include <vector>

class ofBuffer
{
public:
    ofBuffer() = default;
    ofBuffer(const char* data, std::size_t size) { set(data, size); }
    explicit ofBuffer(const std::string& text) { set(text); }

    void set(const char* data, std::size_t size) { mBytes.assign(data, data + size); }
    void set(const std::string& text) { set(text.data(), text.size()); }
    void append(const char* data, std::size_t size) { mBytes.insert(mBytes.end(), data, data + size); }
    void allocate(std::size_t size) { mBytes.assign(size, 0); }
    void clear() { mBytes.clear(); }

    char* getData() { return mBytes.data(); }
    const char* getData() const { return mBytes.data(); }
    std::size_t size() const { return mBytes.size(); }
    std::string getText() const { return std::string(mBytes.begin(), mBytes.end()); }

private:
    std::vector<char> mBytes;
};
