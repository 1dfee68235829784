#!/usr/bin/env bash
# Starts the game in a window, or runs a short headless demo where there is no display.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/terminus"
fi
echo "No display found: running a short headless demo."
"$build/terminus" --headless --seconds 15
echo
echo "To play in a window, run 'make play' from a desktop session (or: xvfb-run -a $build/terminus --screenshot shot.png --seconds 20)."
