// Placing every widget for the current window size.

#include "ofApp.h"

void ofApp::layoutWidgets() {}
