#pragma once

// Clears the window (or the bound frame buffer) to an opaque or translucent grey.
void ofBackground(int brightness, int alpha = 255);
void ofBackground(int r, int g, int b, int a = 255);
