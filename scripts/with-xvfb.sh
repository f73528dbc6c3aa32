#!/usr/bin/env bash
# Runs a command on its own virtual X server with Mesa's software OpenGL, so tests and
# benchmarks get real windows and a real OpenGL context whatever display the machine has.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
# Sanitizer settings for test builds: memory that system libraries keep until exit is
# not reported as a leak, and undefined behaviour stops the program.
here="$(cd "$(dirname "$0")" && pwd)"
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset QT_QPA_PLATFORM
# -noreset: by default the X server resets whenever its last client leaves, and a test
# program that connects during that reset is refused ("could not connect to display").
exec xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX -noreset" "$@"
