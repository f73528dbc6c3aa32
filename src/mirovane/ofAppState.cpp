// The painting state ("preferences.txt", the prefs canvas image) and the usage record
// ("stats.txt") kept between runs.

#include "ofApp.h"

void ofApp::loadAppState() {}

void ofApp::saveAppState(bool) {}

bool ofApp::checkAppStateVersion()
{
    return false;
}

void ofApp::loadCanvasImage() {}

void ofApp::loadStats() {}

void ofApp::saveStats() {}

void ofApp::incrementSaveCounter() {}

void ofApp::resetStats() {}

bool ofApp::shouldShowRatingRequest()
{
    return false;
}

void ofApp::showRatingRequest() {}
