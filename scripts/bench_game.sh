#!/bin/bash
# The real game in a window for 600 frames each: City level 1 with traffic,
# Highway level 1 and the main menu; prints each run's --stats line.
# Without a display the runs are skipped (try `xvfb-run -a make bench`).
set -u
BUILD=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "game runs skipped: no display (run under xvfb-run -a make bench)"
    exit 0
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
    local name=$1
    shift
    local line
    line=$(TERMINUS_VSYNC=0 "$BUILD/terminus" --data-dir "$data" --stats --frames 600 "$@" 2>/dev/null | grep '^frames=')
    printf '%-16s %s\n' "$name" "${line:-failed}"
}
run "City level 1" --start GamePlay --mode 1 --level 0 --bus 0
run "Highway level 1" --start GamePlay --mode 0 --level 0 --bus 0
run "Main menu" --start MainMenu
