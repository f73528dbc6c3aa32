/*
 * Draws textured quads and the circle sprite on one shared unit plane that each call repositions,
 * plus a few number helpers. drawCircleSprite picks the sprite or a cached resized copy. It makes
 * sure that image's texture belongs to the current context, then passes it to drawTexturedQuad.
 */
#include "DrawingHelpers.h"

#include "ofGraphics.h"
#include "ofMath.h"

#include <cmath>
#include <map>

namespace {

// Copies of the circle sprite resized for a whole-pixel width; never emptied.
std::map<int, ofImage>& spriteCache()
{
    static std::map<int, ofImage> cache;
    return cache;
}

// The image's texture, uploaded again from its pixels when it was made in an OpenGL
// context that is gone: images kept in statics outlive the window they were drawn in.
const ofTexture& textureInCurrentContext(ofImage& image)
{
    if (image.isAllocated() && image.isUsingTexture() && !image.getTexture().isFromCurrentContext())
        image.update();
    return image.getTexture();
}

} // namespace

// Not clamped: a t outside [0, 1] extrapolates.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

double distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double radToDeg(double radians) { return radians * 57.29577951308232; }
double degToRad(double degrees) { return degrees * 0.017453292519943295; }

// ofRandomf gives [-1, 1], which is shifted and halved to [0, 1] before scaling.
double randomUpTo(double x) { return x * (ofRandomf() + 1.0) / 2.0; }

ofImage& circleSprite()
{
    static ofImage sprite;
    return sprite;
}

of3dPrimitive& sharedUnitPlane()
{
    static of3dPrimitive plane;
    return plane;
}

void buildUnitQuad(of3dPrimitive& plane)
{
    ofMesh& mesh = plane.getMesh();
    // Clearing first lets the plane be rebuilt without stacking vertices.
    mesh.clear();
    const ofVec2f corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ofVec2f& corner : corners) {
        mesh.addVertex(ofVec3f(corner.x, corner.y, 0.0f));
        mesh.addTexCoord(corner);
    }
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(2, 3, 0);
    plane.setUseVbo(true);
}

void drawTexturedQuad(const ofTexture& texture, float x, float y, float w, float h, float angle)
{
    // An empty texture (the sprite before set-up loads it) draws nothing.
    if (!texture.isAllocated())
        return;
    const bool wasNormalized = ofGetUsingNormalizedTexCoords();
    // The mesh's texture coordinates run 0..1, so normalized coordinates are forced on here and
    // the caller's setting is restored afterwards.
    ofEnableNormalizedTexCoords();
    texture.bind(0);
    of3dPrimitive& plane = sharedUnitPlane();
    // The plane is shared, so the last call's position, scale and roll are cleared before new ones
    // are set.
    plane.resetTransform();
    plane.setPosition(x, y, 0.0f);
    plane.setScale(w, h, 0.0f);
    // Rolls about the z axis through the quad's (0, 0) corner.
    plane.roll(angle);
    plane.draw();
    texture.unbind(0);
    if (!wasNormalized)
        ofDisableNormalizedTexCoords();
}

void drawImageQuad(const ofImage& image, float x, float y, float w, float h, float angle)
{
    drawTexturedQuad(image.getTexture(), x, y, w, h, angle);
}

void drawCircleSprite(float cx, float cy, float w, float h)
{
    // Sizes are truncated and held at 1 or more: w = 0.4 uses 1, w = 20.7 uses 20.
    const int iw = w > 1.0f ? int(w) : 1;
    const int ih = h > 1.0f ? int(h) : 1;
    const float left = cx - w / 2.0f;
    const float top = cy - h / 2.0f;
    ofImage& sprite = circleSprite();
    // Only a sprite larger on both sides is shrunk; a 64 x 64 sprite drawn at 100 is scaled up
    // from the original. The cache key is the width alone, so the height of the first copy made
    // for a width is reused for it.
    if (sprite.getWidth() > iw && sprite.getHeight() > ih) {
        auto& cache = spriteCache();
        auto copy = cache.find(iw);
        if (copy == cache.end()) {
            ofImage resized = sprite;
            resized.resize(iw, ih);
            copy = cache.emplace(iw, std::move(resized)).first;
        }
        drawTexturedQuad(textureInCurrentContext(copy->second), left, top, w, h, 0.0f);
        return;
    }
    drawTexturedQuad(textureInCurrentContext(sprite), left, top, w, h, 0.0f);
}

void drawSpriteCircle(float x, float y, float r) { drawCircleSprite(x, y, 2.0f * r, 2.0f * r); }
void drawSpriteCircle(float x, float y, float, float r) { drawSpriteCircle(x, y, r); }
void drawSpriteEllipse(float x, float y, float, float w, float h) { drawCircleSprite(x, y, w, h); }

void drawSpriteEllipseInRect(const ofRectangle& rect)
{
    drawCircleSprite(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f, rect.width, rect.height);
}
