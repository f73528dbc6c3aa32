// Compiled as a source of the widget toolkit would be, by the gui_sees_no_application test,
// which expects the build to fail: the widget toolkit's own header is found, the
// application's is not, because the gui library does not see the application's folders.

#include "gui.h"
#include "ofApp.h"
