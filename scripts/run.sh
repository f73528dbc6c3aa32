#!/usr/bin/env bash
# Runs the program; without a display it starts a virtual X server first and says so.
set -euo pipefail
program="$1"
shift
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY is set: starting Mirovane on a virtual X server (Xvfb, screen 1920x1080)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$@"
fi
exec "$program" "$@"
