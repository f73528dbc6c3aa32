// Creating, saving, opening and duplicating artworks.

#include "ofApp.h"

bool ofApp::saveArtwork(const std::string& path)
{
    (void)path;
    return true;
}

bool ofApp::saveCurrentArtwork()
{
    return true;
}

void ofApp::saveAndShowGallery() {}

void ofApp::openArtwork(const std::string& path) { (void)path; }

void ofApp::copyArtwork(const std::string& path) { (void)path; }

void ofApp::createNewArtwork(const tg::Size& size) { (void)size; }

void ofApp::forgetDeletedArtwork(const std::string& path) { (void)path; }
