#pragma once

// A button that shows an icon (an embedded resource or a file, through the icon cache) or
// a given image, fitted into its rectangle, tinted and rotatable.

#include "gui.h"

#include "of3dPrimitive.h"
#include "ofImage.h"
#include "ofPixels.h"

#include <string>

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
    // Shows a copy of the image (artwork thumbnails, generated pictures), scaled to the
    // drawn size now or, when the button has no size yet, as soon as it gets one.
    void setImage(const ofImage& image);
    // Shows no image any more.
    void clearImage();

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
    // Places the quad and requests the texture for the drawn size; run after every change
    // of rectangle, path, image or scale.
    void updateImageLayout();

private:
    bool hasImage() const { return !mImagePath.empty() || mImage.isAllocated(); }
    // The given image scaled to the drawn size, when that size changed.
    void updateScaledImage();

    std::string mImagePath;
    ofTexture mIconTexture;  // what is drawn: from the icon cache, or mImage's texture
    ofImage mImage;          // the given image at the drawn size
    ofPixels mSourcePixels;  // the given image as it came, scaled again on every resize
    ofColor mImageColor = ofColor::white;
    of3dPrimitive mQuad;     // unit quad about its centre, placed by its node transform
    double mImageScale = 1.0;
    double mRotation = 0.0;
    ofVec2f mImageSize;      // natural size
    int mDrawnWidth = 0;
    int mDrawnHeight = 0;
};
