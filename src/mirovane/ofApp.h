#pragma once

// The painting application object: created by start-up, run by the main loop.

#include "ofMain.h"

#include <string>

class ofApp : public ofBaseApp
{
public:
    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;

    void windowResized(int w, int h) override;
    void keyPressed(int key) override;

    // The projects folder chosen at start; an empty one means the default folder.
    void setGalleryPath(const std::string& path);
    // Writes the window mode and, for a window, its size and place to the settings file.
    void saveWindowSettings();

    const std::string& galleryPath() const { return mGalleryPath; }

private:
    void createProjectFolders();

    float mGuiScale = 1.0f;
    int mWindowW = 0;
    int mWindowH = 0;

    std::string mGalleryPath;
    std::string mGalleryFolder;
    std::string mPicturesFolder;
    std::string mVideosFolder;
    std::string mCanvasImagePath;
    std::string mPreferencesPath;
    std::string mStatsPath;
};
