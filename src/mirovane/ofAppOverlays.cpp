// The short message and the splash, help and credits screens.

#include "ofApp.h"

void ofApp::showToast(const std::string& text) { (void)text; }

void ofApp::showSplashScreen() {}

void ofApp::fadeOutSplashScreen() {}

void ofApp::setHelpScreenVisible(bool visible) { (void)visible; }

void ofApp::setCreditsScreenVisible(bool visible) { (void)visible; }
