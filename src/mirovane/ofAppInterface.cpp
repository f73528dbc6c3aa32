// Building the interface: the thirteen layers, every control with its look, and the
// reactions that tie the controls to the painting.

#include "ofApp.h"

void ofApp::prepareGUI() {}
