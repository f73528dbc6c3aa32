#pragma once

// One line of text in the application's font, with padding, optionally rotated about the
// rectangle's centre.

#include "gui.h"

#include <string>

class ofTrueTypeFont;

class TextWidget : public Widget
{
public:
    void draw() override;
    // Degrees about the rectangle's centre; background and text turn together.
    virtual void setRotation(double degrees) { mRotation = degrees; }

    void setText(const std::string& text) { mText = text; }
    const std::string& getText() const { return mText; }
    // Not owned; the text is drawn only while a font is set.
    void setFont(ofTrueTypeFont* font) { mFont = font; }
    void setPadding(double padding) { mPadding = padding; }
    double getPadding() const { return mPadding; }
    void setTextColor(const ofColor& color) { mTextColor = color; }
    const ofColor& getTextColor() const { return mTextColor; }

    // Sizes the rectangle to the text and the padding, keeping its centre. The hit
    // rectangle and the background texture are left as they are.
    void fitToText();

private:
    std::string mText;
    ofColor mTextColor = ofColor::white;
    double mPadding = 10.0;
    ofTrueTypeFont* mFont = nullptr;
    double mRotation = 0.0;
};
