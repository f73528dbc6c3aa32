#pragma once

// The application object driven by hand: each example is painted through the real
// pointer handlers and the real per-frame update and drawing, then written with the
// artwork file writer as the application's save writes it.

#include "ExampleRecipes.h"
#include "ofApp.h"

#include <string>

class ExamplePainter : public ofApp
{
public:
    // After setup: hides every layer of the interface, so that each press lands on free
    // canvas (as with the controls collapsed) and no gallery covers the painting.
    void hideInterface();

    // Paints the recipe on a fresh canvas.
    void paint(const ExampleRecipe& recipe);

    // Writes the painting to path, replacing any file there. False when it failed.
    bool save(const std::string& path);

private:
    void startCanvas(const ExampleRecipe& recipe);
    void chooseSymmetry(int type, double zoom);
    void useBrush(const BrushSettings& brush);
    void paintStroke(const ExampleStroke& stroke);
    void pointerAt(const ofVec2f& point, bool pressed);
    // Lets the scene turn for that long, as the running program does between strokes.
    void turnScene(double seconds);
    // One pass of the main loop; the scene turns by one frame at the stroke frame rate.
    void frame();
};
