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
out=$("$build/terminus" --headless --data-dir "$data" --script "$here/demo_city1.script" 2>/dev/null) || {
  echo "The demo did not finish:"; echo "$out"; exit 1; }
# The win panel's figures, told as a trip summary.
awk -F' = ' '{ v[$1] = $2 } END {
  printf "Trip done: the bus drove %s to the terminal.\n", v["UIManager.DistanceText"]
  printf "The passengers'"'"' happiness pays x%s: %s cash earned, %s with the bonus.\n", \
         v["UIManager.HappinessText"], v["UIManager.EarningText"], v["UIManager.TotalText"]
  printf "Score %s; the player now has %s cash.\n", v["UIManager.ScoreText"], v["data.Cash"]
}' <<<"$out"
echo
echo "To play in a window, run 'make play' from a desktop session (or: xvfb-run -a $build/terminus --screenshot shot.png --seconds 20)."
