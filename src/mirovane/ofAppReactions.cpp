// What the painting controls do to the painting.

#include "ofApp.h"

void ofApp::refreshPaletteWidgets() {}

void ofApp::refreshColorButtons() {}

void ofApp::drawGradientPreview() {}
