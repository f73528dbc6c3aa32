#include "TextWidget.h"

#include "ofGraphics.h"
#include "ofTrueTypeFont.h"

void TextWidget::fitToText()
{
    if (!mFont)
        return;
    const float width = float(mFont->stringWidth(mText) + 2.0 * mPadding);
    mRect.x += (int(mRect.width) - width) / 2.0f;
    mRect.width = width;
    const float height = float(mFont->stringHeight(mText) + 2.0 * mPadding);
    mRect.y += (int(mRect.height) - height) / 2.0f;
    mRect.height = height;
}

void TextWidget::draw()
{
    const ofPoint centre = mRect.getCenter();
    const bool rotated = mRotation != 0.0;
    ofPushMatrix();
    ofTranslate(centre.x, centre.y);
    if (rotated) {
        ofPushMatrix();
        ofRotate(float(mRotation));
    }
    ofTranslate(-centre.x, -centre.y);

    Widget::draw();

    ofTranslate(mRect.x, mRect.y);
    // The text fades with the widget's own alpha only; the background also with its layer.
    const double textAlpha = mTextColor.a * mAlpha;
    if (textAlpha > 0.0 && mFont) {
        ofFill();
        ofSetColor(mTextColor, int(textAlpha));
        // The baseline at nine tenths of the text height below the padding.
        mFont->drawString(mText, float(mPadding), float(mPadding + 0.9 * mFont->stringHeight(mText)));
    }

    if (rotated)
        ofPopMatrix();
    ofPopMatrix();
}
