#include "ofGraphics.h"

#include <GL/glew.h>

void ofBackground(int brightness, int alpha)
{
    ofBackground(brightness, brightness, brightness, alpha);
}

void ofBackground(int r, int g, int b, int a)
{
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
