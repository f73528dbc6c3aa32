// Image buttons, toggles and text widgets: how images are fitted, how toggles cycle
// (also as copies of a configured prototype) and how text sizes its widget.

#include "CycleImageToggleButton.h"
#include "ImageButton.h"
#include "TextWidget.h"
#include "guitest.h"

#include "ofTrueTypeFont.h"

#include <gtest/gtest.h>

#include <vector>

using namespace guitest;

TEST(ImageButtonLayout, FitsTheImageIntoTheRectangle)
{
    // A 2:1 image, 100 by 50, opaque white by the default colour; each case fits it differently.
    const std::string wide = writeImage("wide.png", 100, 50);
    // Worked cases: a 60x60 rectangle at scale 0.5 gives 30 wide, and height follows the 2:1 ratio
    // to 15; a 200x40 rectangle at scale 0.5 gives height 20 and width 40; a negative scale keeps
    // the image's own 100x50, even though that is larger than the rectangle.
    struct Case
    {
        ofRectangle rect;
        double scale;
        int width, height;
    } cases[] = {
        {{0, 0, 60, 60}, 0.5, 30, 15},    // width-limited
        {{0, 0, 200, 40}, 0.5, 40, 20},   // height-limited
        {{0, 0, 60, 60}, -1.0, 100, 50},  // natural size
    };
    for (const Case& c : cases) {
        ImageButton button;
        button.setImagePath(wide);  // before the rectangle: laid out when it comes
        button.setImageScale(c.scale);
        button.setRect(c.rect);
        EXPECT_EQ(button.getDrawnWidth(), c.width);
        EXPECT_EQ(button.getDrawnHeight(), c.height);
    }

    // Here the order is reversed: the rectangle and scale come first and the image last, so
    // setting the image also triggers the layout; 51 is 0.85 of 60.
    ImageButton icon;
    icon.setRect(ofRectangle(0, 0, 60, 60));
    icon.setImageScale(0.85);
    icon.setImagePath(":/icons/help.png");
    EXPECT_EQ(icon.getDrawnWidth(), 51);
    EXPECT_EQ(icon.getImagePath(), ":/icons/help.png");
}

TEST(ImageButtonLayout, MissingImageDrawsNothing)
{
    // An image path that cannot be loaded is expected to give a zero drawn size rather than an
    // error.
    ImageButton button;
    button.setRect(ofRectangle(0, 0, 60, 60));
    button.setImagePath(":/icons/no-such-icon.png");
    EXPECT_EQ(button.getDrawnWidth(), 0);
    EXPECT_EQ(button.getDrawnHeight(), 0);
}

TEST(ImageButtonLayout, FitRectToImageKeepsTheCentre)
{
    const std::string wide = writeImage("wide.png", 100, 50);
    const std::string tall = writeImage("tall.png", 50, 100);
    ImageButton button;
    button.setRect(ofRectangle(0, 0, 60, 60));
    button.setImagePath(wide);
    // The 100x50 image fitted into 60x60 becomes 60x30, moved down by (60 - 30) / 2 = 15 so its
    // centre stays at (30, 30).
    button.fitRectToImage();
    EXPECT_EQ(button.getRect(), ofRectangle(0, 15, 60, 30));
    EXPECT_EQ(button.getHitRect(), ofRectangle(0, 0, 60, 60));  // left as it was

    button.setRect(ofRectangle(0, 0, 60, 60));
    button.setImagePath(tall);
    button.fitRectToImage();
    // The tall image mirrors the wide case: 30x60, shifted right by 15.
    EXPECT_EQ(button.getRect(), ofRectangle(15, 0, 30, 60));
}

TEST(ImageButtonLayout, GivenImageIsLaidOutWhenTheButtonGetsItsSize)
{
    ofImage thumbnail;
    // Without a texture the pixels stay in memory only, so allocating needs no drawing context.
    thumbnail.setUseTexture(false);
    thumbnail.allocate(512, 256, OF_IMAGE_COLOR);
    ImageButton tile;
    tile.setImageScale(0.95);
    tile.setImage(thumbnail);  // the gallery does this before it lays the tiles out
    // Before the button has a rectangle there is nothing to fit into, so the drawn size is 0.
    EXPECT_EQ(tile.getDrawnWidth(), 0);
    tile.setRect(ofRectangle(0, 0, 200, 200));
    // 200 times 0.95 is 190, and the 512:256 image keeps its 2:1 ratio, giving 95.
    EXPECT_EQ(tile.getDrawnWidth(), 190);
    EXPECT_EQ(tile.getDrawnHeight(), 95);
}

TEST(CycleImageToggleButton, StepsThroughItsImagesOnPresses)
{
    std::vector<int> reported;
    CycleImageToggleButton toggle;
    toggle.setOnIndexChanged([&](int i) { reported.push_back(i); });
    toggle.setRect(ofRectangle(0, 0, 50, 50));
    for (const char* icon : {":/icons/pause.png", ":/icons/play.png", ":/icons/help.png"})
        toggle.addImage(icon);
    EXPECT_EQ(reported, std::vector<int>{0});  // the first image is shown at once
    // setIndex reports 2; the press then wraps from the last of three images back to 0 and reports
    // again, which gives the sequence {0, 2, 0}.
    toggle.setIndex(2);
    EXPECT_TRUE(offer(toggle, press(25, 25)).consumed);
    EXPECT_EQ(toggle.getIndex(), 0);
    EXPECT_EQ(toggle.getImagePath(), ":/icons/pause.png");
    EXPECT_EQ(reported, (std::vector<int>{0, 2, 0}));

    toggle.setIndex(5);
    EXPECT_EQ(toggle.getIndex(), 2);  // 5 mod 3
    EXPECT_EQ(toggle.getImageCount(), 3);
}

TEST(CycleImageToggleButton, CopyOfAConfiguredToggleCyclesItself)
{
    std::vector<int> reported;
    std::shared_ptr<CycleImageToggleButton> toggle;
    {
        // The prototype and its images are destroyed before the copy is used, so the copy must
        // carry its own callback and image list; the callback still writes to reported, which
        // outlives both.
        CycleImageToggleButton prototype;
        prototype.setOnIndexChanged([&](int i) { reported.push_back(i); });
        prototype.addImage(":/icons/pause.png");
        prototype.addImage(":/icons/play.png");
        toggle = std::make_shared<CycleImageToggleButton>(prototype);
    }
    toggle->setRect(ofRectangle(0, 0, 50, 50));
    offer(*toggle, press(25, 25));
    // With two images, one press moves from index 0 to 1.
    EXPECT_EQ(toggle->getIndex(), 1);
    EXPECT_EQ(toggle->getImagePath(), ":/icons/play.png");
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));

    CycleImageToggleButton assigned;
    // After assignment, the assigned toggle starts at index 1, and a press wraps it to 0 while the
    // source stays at 1, so the two toggles hold separate state.
    assigned = *toggle;
    assigned.setRect(ofRectangle(0, 0, 50, 50));
    offer(assigned, press(25, 25));
    EXPECT_EQ(assigned.getIndex(), 0);
    EXPECT_EQ(toggle->getIndex(), 1);
}

TEST(TextWidget, FitToTextKeepsTheCentre)
{
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(std::string(MIROVANE_SOURCE_DIR) + "/data/fonts/Questrial-Regular.ttf", 14));
    TextWidget label;
    label.setFont(&font);
    label.setText("Opacity");
    label.setRect(ofRectangle(100, 100, 50, 50));
    label.fitToText();

    // The expected size is the text's measured size plus 20 on each axis; the check that width
    // exceeds 20 fails if the font measured nothing.
    const float width = font.stringWidth("Opacity") + 20.0f;
    const float height = font.stringHeight("Opacity") + 20.0f;
    EXPECT_GT(width, 20.0f);
    EXPECT_FLOAT_EQ(label.getRect().width, width);
    EXPECT_FLOAT_EQ(label.getRect().height, height);
    // The new rectangle is centred on the old one: its x is the old x plus half the difference
    // between the old width of 50 and the new width.
    EXPECT_FLOAT_EQ(label.getRect().x, 100.0f + (50.0f - width) / 2.0f);
    EXPECT_FLOAT_EQ(label.getRect().y, 100.0f + (50.0f - height) / 2.0f);
    EXPECT_EQ(label.getHitRect(), ofRectangle(100, 100, 50, 50));
}
