#!/usr/bin/env bash
# Starts the game in a window; where there is no display, the autopilot
# drives City level 1 headless and the trip's figures are printed.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/terminus"
fi
echo "No display found: the autopilot drives City level 1 (headless)."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/terminus" --headless --data-dir "$data" --script "$here/demo_city1.script" 2>/dev/null
echo
echo "To play in a window, run 'make play' from a desktop session (or: xvfb-run -a $build/terminus --screenshot shot.png --seconds 20)."
