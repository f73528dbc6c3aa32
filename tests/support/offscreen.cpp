// Linked into the test programs that run on Qt's "offscreen" platform (OFFSCREEN in
// mirovane_add_test): the platform is set before main, so such a program runs the same under
// ctest and run whole, on the test run's X server or with no display at all.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool kOffscreenPlatform = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

} // namespace
