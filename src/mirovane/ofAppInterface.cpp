// The interface's part of the application object: building the widgets and their
// reactions, laying them out, the overlays, the artwork operations and the app state.
// The engine calls each of these at its place in the frame; until the interface and
// the state files are built they have nothing to do.

#include "ofApp.h"

void ofApp::prepareGUI() {}

void ofApp::layoutWidgets() {}

void ofApp::refreshPaletteWidgets() {}

void ofApp::refreshColorButtons() {}

void ofApp::drawGradientPreview() {}

void ofApp::showSplashScreen() {}

bool ofApp::saveCurrentArtwork()
{
    return true;
}

void ofApp::saveAndShowGallery() {}

void ofApp::loadAppState() {}

void ofApp::saveAppState(bool) {}

void ofApp::loadStats() {}
