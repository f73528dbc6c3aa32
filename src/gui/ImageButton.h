#pragma once

// A button that shows an icon (an embedded resource or a file, through the icon cache) or
// a given image, fitted into its rectangle, tinted and rotatable.

#include "gui.h"

#include "of3dPrimitive.h"
#include "ofImage.h"
#include "ofPixels.h"

#include <memory>
#include <string>

// The size in whole pixels at which an image of the natural size is drawn in a rectangle:
// for a scale greater than 0 fitted into the rectangle at that fraction, keeping its
// aspect ratio; for a scale less than 0 its natural size. Zero for an unknown size.
struct DrawnImageSize
{
    int width = 0;
    int height = 0;
};
DrawnImageSize drawnImageSize(float naturalWidth, float naturalHeight, const ofRectangle& rect, double scale);

class ImageButton : public Widget
{
public:
    ImageButton();

    void draw() override;
    void setRect(const ofRectangle& rect) override;
    void setX(int x) override;
    void setY(int y) override;
    // Degrees about the image's centre; kept by later layouts.
    virtual void setRotation(double degrees);
    double getRotation() const { return mRotation; }

    // The icon to show; an empty path only clears the stored path.
    void setImagePath(const std::string& path);
    std::string getImagePath() const { return mImagePath; }
    // Shows a copy of the image (generated pictures), scaled to the drawn size now or,
    // when the button has no size yet, as soon as it gets one.
    void setImage(const ofImage& image);
    // Shows pixels that stand for an image of the natural size, shared rather than copied.
    // Pixels already at the drawn size (a thumbnail scaled for its tile on another thread)
    // are uploaded as they are; others are scaled like a given image.
    void setImage(std::shared_ptr<const ofPixels> pixels, float naturalWidth, float naturalHeight);
    // Shows no image any more, and lets its texture go.
    void clearImage();
    // The pixels of the given image; nothing for an icon or no image.
    const std::shared_ptr<const ofPixels>& getImagePixels() const { return mSourcePixels; }
    // A given image is uploaded and drawn.
    bool hasImageTexture() const { return mImagePath.empty() && mIconTexture.isAllocated(); }

    // Greater than 0: fit into the rectangle at this fraction; less than 0: natural size
    // centred in the rectangle; 0: keep the drawn size.
    void setImageScale(double scale);
    void setImageColor(const ofColor& color) { mImageColor = color; }
    const ofColor& getImageColor() const { return mImageColor; }
    // Shrinks the rectangle, about its centre, to the icon's aspect ratio.
    void fitRectToImage();

    int getDrawnWidth() const { return mDrawnWidth; }
    int getDrawnHeight() const { return mDrawnHeight; }

protected:
    // The image alone, without the widget's fill beneath it.
    void drawImage();
    // Places the quad and requests the texture for the drawn size; run after every change
    // of rectangle, path, image or scale.
    void updateImageLayout();

private:
    bool hasImage() const { return !mImagePath.empty() || mSourcePixels != nullptr; }
    // The given image scaled to the drawn size, when that size changed.
    void updateScaledImage();

    std::string mImagePath;
    ofTexture mIconTexture;  // what is drawn: from the icon cache, or the given image's own
    std::shared_ptr<const ofPixels> mSourcePixels;  // the given image, scaled on every resize
    ofColor mImageColor = ofColor::white;
    of3dPrimitive mQuad;     // unit quad about its centre, placed by its node transform
    double mImageScale = 1.0;
    double mRotation = 0.0;
    ofVec2f mImageSize;      // natural size
    int mDrawnWidth = 0;
    int mDrawnHeight = 0;
};
