#pragma once

// Text in a TrueType or OpenType font, rendered with FreeType. Strings are UTF-8; glyphs
// are rasterised when first used and kept in one texture. drawString puts the first
// line's baseline at y; "\n" starts a new line.
//
// load() takes a file (through ofToDataPath) or, when no such file exists, a font name
// such as "sans-serif" that fontconfig matches to an installed font.

#include "ofRectangle.h"

#include <memory>
#include <string>

class ofTrueTypeFont
{
public:
    ofTrueTypeFont();
    ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont(ofTrueTypeFont&&) noexcept;
    ofTrueTypeFont& operator=(ofTrueTypeFont&&) noexcept;

    // fontSize in points at dpi dots per inch (0 means 96). Every glyph of the font is
    // available whatever fullCharacterSet says; contours are not kept. Returns false, and
    // leaves the font unloaded, when no font can be opened.
    bool load(const std::string& filename, int fontSize, bool antialiased = true, bool fullCharacterSet = true,
              bool makeContours = false, float simplifyAmount = 0.3f, int dpi = 0);
    bool isLoaded() const;
    int getSize() const;
    float getLineHeight() const;

    // In the current colour and transform; nothing when the font is not loaded.
    void drawString(const std::string& text, float x, float y) const;

    // The box around the glyphs drawn at (x, y), advances included; zero-sized when the
    // font is not loaded or the text is empty.
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y) const;
    float stringWidth(const std::string& text) const;
    float stringHeight(const std::string& text) const;

private:
    struct Face;
    std::unique_ptr<Face> mFace;
};

