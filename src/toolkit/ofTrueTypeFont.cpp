/*
 * Draws UTF-8 text with FreeType by rasterising each code point on first use into one RGBA atlas
 * kept in memory, and mirroring that atlas into a texture. load resolves a file or a fontconfig
 * name and opens a Face. drawString and getStringBoundingBox both call Face::layout, which fetches
 * glyphs through the cache in glyph. On a miss, glyph renders the glyph, reserves room with place
 * (growing the atlas when it is full) and copies the coverage with copyBitmap. Copying marks the
 * texture stale, so drawString uploads the atlas again only after such a change, then sends two
 * textured triangles per visible glyph.
 */
#include "ofTrueTypeFont.h"

#include "ofGLRenderer.h"
#include "ofLog.h"
#include "ofPixels.h"
#include "ofTexture.h"
#include "ofUtils.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Used when fontconfig finds nothing: Debian's fonts-dejavu-core.
const char* const kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kDefaultDpi = 96;
const int kGlyphPadding = 1;

// Asks fontconfig for the installed font that best matches the name, after the configuration and
// default substitutions that FcFontMatch expects; returns an empty string when there is no match
// and the fallback file does not exist.
std::string systemFontPath(const std::string& name)
{
    std::string path;
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (pattern) {
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    path = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    if (path.empty() && std::filesystem::exists(kFallbackFont))
        path = kFallbackFont;
    return path;
}

// The text as code points; invalid UTF-8 sequences become U+FFFD.
std::u32string decodeUtf8(const std::string& text)
{
    // Replacing invalid sequences first lets utf8to32 run over input that is known to be well
    // formed.
    const std::string valid = utf8::replace_invalid(text);
    std::u32string codePoints;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

// A cached glyph. advance is in pixels; width and height stay 0 when the glyph has no bitmap or
// found no room in the atlas, and such glyphs are skipped when drawing and measuring.
struct Glyph
{
    float advance = 0.0f;
    int left = 0;    // from the pen to the bitmap's left edge
    int top = 0;     // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    int atlasX = 0;
    int atlasY = 0;
};

// One glyph quad of a laid-out string.
struct PlacedGlyph
{
    const Glyph* glyph;
    float x, y;  // top-left corner
};

} // namespace

// Owns the FreeType handles and glyph cache of one loaded font; the destructor frees the face
// before the library that created it.
struct ofTrueTypeFont::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;
    bool antialiased = true;
    float lineHeight = 0.0f;

    std::unordered_map<char32_t, Glyph> glyphs;
    ofPixels atlas;  // white, with the glyph coverage in alpha
    // Shelf packing: glyphs are laid left to right along a row starting at shelfY, and shelfHeight
    // is the tallest glyph on that row plus padding.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    ofTexture texture;
    bool textureStale = true;

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // Every code point is cached on its first lookup, including ones FreeType could not load (zero
    // advance, no bitmap), so a failure is not retried. The returned reference stays valid as the
    // map grows, because unordered_map does not move its elements on rehash; PlacedGlyph relies on
    // this.
    const Glyph& glyph(char32_t codePoint)
    {
        auto found = glyphs.find(codePoint);
        if (found != glyphs.end())
            return found->second;
        Glyph result;
        // Monochrome rendering is requested when antialiasing is off; copyBitmap reads both pixel
        // modes.
        const FT_Int32 flags = FT_LOAD_RENDER | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
        if (FT_Load_Char(face, codePoint, flags) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            // FreeType gives the advance in 26.6 fixed point, so 640 becomes 10 pixels.
            result.advance = float(slot->advance.x) / 64.0f;
            result.left = slot->bitmap_left;
            result.top = slot->bitmap_top;
            if (slot->bitmap.width > 0 && slot->bitmap.rows > 0 && place(int(slot->bitmap.width), int(slot->bitmap.rows), result))
                copyBitmap(slot->bitmap, result);
        }
        return glyphs.emplace(codePoint, result).first->second;
    }

    // Finds room for a bitmap in the atlas, growing it when needed.
    bool place(int width, int height, Glyph& result)
    {
        // The atlas is 512 pixels wide and starts 256 tall at 4 bytes per pixel; only its height
        // ever grows.
        const int atlasWidth = 512;
        if (!atlas.isAllocated())
            atlas.allocate(atlasWidth, 256, std::size_t(4));
        // A glyph wider than a whole row can never fit, so it keeps no bitmap.
        if (width + kGlyphPadding > atlasWidth)
            return false;
        // Example: with shelfX at 500, a 20-wide glyph needs 500 + 20 + 1 = 521 > 512, so a new
        // shelf starts below the tallest glyph of the current one.
        if (shelfX + width + kGlyphPadding > atlasWidth) {
            shelfX = 0;
            shelfY += shelfHeight;
            shelfHeight = 0;
        }
        // The height doubles until the shelf fits or the size limit stops it.
        while (shelfY + height + kGlyphPadding > int(atlas.getHeight())) {
            if (!growAtlas())
                return false;
        }
        result.width = width;
        result.height = height;
        result.atlasX = shelfX;
        result.atlasY = shelfY;
        shelfX += width + kGlyphPadding;
        shelfHeight = std::max(shelfHeight, height + kGlyphPadding);
        return true;
    }

    bool growAtlas()
    {
        // Without a context the limit cannot be queried, so 4096 is assumed.
        GLint maxSize = 4096;
        if (ofGLRenderer::instance().hasContext())
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        const std::size_t newHeight = atlas.getHeight() * 2;
        if (newHeight > std::size_t(maxSize))
            return false;
        ofPixels larger;
        larger.allocate(atlas.getWidth(), newHeight, std::size_t(4));
        // The width is unchanged, so copying the old bytes to the start keeps every row in place,
        // and with it every placed glyph's atlasX and atlasY; texture coordinates are computed
        // from the current height at draw time.
        std::memcpy(larger.getData(), atlas.getData(), atlas.size());
        atlas.swap(larger);
        return true;
    }

    void copyBitmap(const FT_Bitmap& bitmap, const Glyph& placed)
    {
        for (int row = 0; row < placed.height; ++row) {
            // Source rows step by pitch, FreeType's byte length of one bitmap row.
            const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            unsigned char* target = atlas.getData() + ((std::size_t(placed.atlasY + row) * atlas.getWidth() + placed.atlasX) * 4);
            for (int column = 0; column < placed.width; ++column, target += 4) {
                // In mono mode each byte holds 8 pixels, most significant bit first: column 10
                // reads bit 5 of byte 1.
                const unsigned char coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                                   ? ((source[column >> 3] >> (7 - (column & 7))) & 1) * 255
                                                   : source[column];
                // The colour channels stay white, so the glyph's shape lives in alpha alone.
                target[0] = target[1] = target[2] = 255;
                target[3] = coverage;
            }
        }
        textureStale = true;
    }

    // The glyph quads of the text with the first baseline at (x, y), and the pen's extent.
    std::vector<PlacedGlyph> layout(const std::string& text, float x, float y, float& penRight)
    {
        std::vector<PlacedGlyph> placed;
        float penX = x;
        float penY = y;
        penRight = x;
        for (char32_t codePoint : decodeUtf8(text)) {
            // A newline returns the pen to x and moves the baseline down one line height; it
            // produces no quad.
            if (codePoint == U'\n') {
                penX = x;
                penY += lineHeight;
                continue;
            }
            const Glyph& g = glyph(codePoint);
            // bitmap_top counts upward from the baseline while y grows downward, hence the
            // subtraction.
            placed.push_back({&g, penX + float(g.left), penY - float(g.top)});
            penX += g.advance;
            // penRight is the furthest pen position on any line, so it includes trailing advances
            // such as spaces.
            penRight = std::max(penRight, penX);
        }
        return placed;
    }
};

ofTrueTypeFont::ofTrueTypeFont() = default;
ofTrueTypeFont::~ofTrueTypeFont() = default;
// Defaulted here, where Face is complete, because unique_ptr needs the complete type to destroy
// it.
ofTrueTypeFont::ofTrueTypeFont(ofTrueTypeFont&&) noexcept = default;
ofTrueTypeFont& ofTrueTypeFont::operator=(ofTrueTypeFont&&) noexcept = default;

bool ofTrueTypeFont::load(const std::string& filename, int fontSize, bool antialiased, bool, bool, float, int dpi)
{
    // Dropping the old face first means a failed load leaves the font unloaded rather than still
    // holding the previous font.
    mFace.reset();
    std::string path = ofToDataPath(filename);
    // Anything that is not an existing regular file after data-path resolution is treated as a
    // fontconfig name.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path)))
        path = systemFontPath(filename);

    auto face = std::make_unique<Face>();
    face->size = fontSize;
    face->antialiased = antialiased;
    const int resolution = dpi > 0 ? dpi : kDefaultDpi;
    // The checks run in order and stop at the first failure; a partly set-up Face is freed by its
    // destructor. The character size is in 26.6 points, so 12 points becomes 768.
    if (path.empty() || fontSize <= 0 || FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 ||
        FT_Set_Char_Size(face->face, fontSize * 64, fontSize * 64, FT_UInt(resolution), FT_UInt(resolution)) != 0) {
        ofLogError("ofTrueTypeFont") << "load(): couldn't load font \"" << filename << "\"";
        return false;
    }
    // Line height comes from the scaled face metrics, which are in 26.6 pixels.
    face->lineHeight = float(face->face->size->metrics.height) / 64.0f;
    mFace = std::move(face);
    return true;
}

bool ofTrueTypeFont::isLoaded() const { return mFace != nullptr; }
int ofTrueTypeFont::getSize() const { return mFace ? mFace->size : 0; }
float ofTrueTypeFont::getLineHeight() const { return mFace ? mFace->lineHeight : 0.0f; }

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const
{
    if (!mFace)
        return;
    float penRight = 0.0f;
    // Layout must run before the upload, because it rasterises glyphs that are not yet in the
    // atlas.
    const std::vector<PlacedGlyph> placed = mFace->layout(text, x, y, penRight);
    if (mFace->textureStale && mFace->atlas.isAllocated()) {
        mFace->texture.loadData(mFace->atlas);
        mFace->textureStale = false;
    }
    if (!mFace->texture.isAllocated())
        return;
    const float atlasWidth = float(mFace->atlas.getWidth());
    const float atlasHeight = float(mFace->atlas.getHeight());
    std::vector<ofVec3f> positions;
    std::vector<ofVec2f> texCoords;
    for (const PlacedGlyph& p : placed) {
        const Glyph& g = *p.glyph;
        // Glyphs without a bitmap, such as spaces, only move the pen.
        if (g.width == 0)
            continue;
        const float u0 = float(g.atlasX) / atlasWidth, v0 = float(g.atlasY) / atlasHeight;
        const float u1 = float(g.atlasX + g.width) / atlasWidth, v1 = float(g.atlasY + g.height) / atlasHeight;
        const float x1 = p.x + float(g.width), y1 = p.y + float(g.height);
        // Two triangles per glyph: top-left, top-right, bottom-right, then top-left, bottom-right,
        // bottom-left, with atlas coordinates normalised to 0..1.
        for (const auto& [px, py, u, v] : {std::tuple{p.x, p.y, u0, v0}, std::tuple{x1, p.y, u1, v0},
                                           std::tuple{x1, y1, u1, v1}, std::tuple{p.x, p.y, u0, v0},
                                           std::tuple{x1, y1, u1, v1}, std::tuple{p.x, y1, u0, v1}}) {
            positions.emplace_back(px, py);
            texCoords.emplace_back(u, v);
        }
    }
    if (!positions.empty())
        ofGLRenderer::instance().drawTexturedTriangles(mFace->texture, positions, texCoords);
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const
{
    if (!mFace || text.empty())
        return {x, y, 0.0f, 0.0f};
    float penRight = x;
    const std::vector<PlacedGlyph> placed = mFace->layout(text, x, y, penRight);
    // left starts at the pen and right at the furthest pen position, so advances count alongside
    // any bitmap that overhangs them.
    float left = x, right = penRight;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (const PlacedGlyph& p : placed) {
        if (p.glyph->width == 0)
            continue;
        left = std::min(left, p.x);
        right = std::max(right, p.x + float(p.glyph->width));
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y + float(p.glyph->height));
    }
    // Example: for " " no bitmap widens the box, so it is as wide as the space's advance and zero
    // tall, at y.
    if (top > bottom)  // only blanks
        top = bottom = y;
    return {left, top, right - left, bottom - top};
}

// Measured at the origin; only the size of the box is used.
float ofTrueTypeFont::stringWidth(const std::string& text) const { return getStringBoundingBox(text, 0, 0).width; }

float ofTrueTypeFont::stringHeight(const std::string& text) const { return getStringBoundingBox(text, 0, 0).height; }
