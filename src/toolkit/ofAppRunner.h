#pragma once

// Window creation and the main loop, with the queries of the current window and frame.

#include "ofConstants.h"
#include "ofWindowSettings.h"

#include <cstdint>
#include <memory>

class ofAppGLFWWindow;
class ofBaseApp;

// Creates the window and makes it current. Throws std::runtime_error when the window
// or its OpenGL context cannot be created.
std::shared_ptr<ofAppGLFWWindow> ofCreateWindow(const ofGLFWWindowSettings& settings);

// Runs the main loop with the application on the current window: setup() once, then
// update(), draw(), buffer swap and event polling each pass until ofExit() or the close
// button; then exit() while the context lives, and the application is destroyed.
// Takes ownership of the application. Returns the exit status given to ofExit().
int ofRunApp(ofBaseApp* app);
int ofRunApp(std::shared_ptr<ofBaseApp> app);

// Ends the main loop after the current pass.
void ofExit(int status = 0);

std::shared_ptr<ofAppGLFWWindow> ofGetCurrentWindow();

std::uint64_t ofGetFrameNum();
double ofGetLastFrameTime();
float ofGetElapsedTimef();
void ofSetFrameRate(int framesPerSecond);
float ofGetTargetFrameRate();
void ofSetVerticalSync(bool on);
void ofSetEscapeQuitsApp(bool quits);

int ofGetWidth();
int ofGetHeight();
int ofGetWindowWidth();
int ofGetWindowHeight();
int ofGetWindowPositionX();
int ofGetWindowPositionY();
int ofGetScreenWidth();
int ofGetScreenHeight();
ofWindowMode ofGetWindowMode();
void ofSetWindowPosition(int x, int y);
void ofSetWindowShape(int width, int height);
void ofSetFullscreen(bool fullscreen);
void ofToggleFullscreen();
