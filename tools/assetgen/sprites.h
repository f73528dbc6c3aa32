#pragma once

// Images that the interface draws as shapes: the circle sprite, the colour picker's
// hue/saturation wheel and brightness track, and the program's logo.

#include <QImage>

namespace assetgen {

// A white anti-aliased disc filling a size x size image on transparency. The program
// draws every filled circle and ellipse of the interface from it, shrinking it once per
// drawn width, so it is large enough to shrink cleanly.
QImage drawCircleSprite(int size);

// The colour picker's wheel: hue by angle and saturation by distance from the centre, at
// full brightness, on a transparent square.
QImage drawHueSaturationWheel(int size);

// The colour picker's brightness track: a capsule that runs from black to white between
// the slider knob's two end positions.
QImage drawBrightnessTrack(int width, int height);

// The logo: a six-fold kaleidoscopic rosette on transparency.
QImage drawLogo(int size);

} // namespace assetgen
