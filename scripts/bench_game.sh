#!/bin/bash
# The headless game driving City level 5 to its win, as a whole process;
# then the real game in a window for 600 frames each: City level 1 with
# traffic, Highway level 1 and the main menu; prints each run's --stats line.
# Without a display the window runs are skipped (try `xvfb-run -a make bench`).
set -u
BUILD=${1:-build}
src=$(cd "$(dirname "$0")/.." && pwd)

# The whole headless process: City level 5 driven by the autopilot from the
# main menu to the win, start-up and scene building included; simulated
# seconds (1/60 s a frame) per wall-clock second, best of three.
headless=$(mktemp -d)
best=""
for _ in 1 2 3; do
    t0=$(date +%s.%N)
    line=$(XDG_CONFIG_HOME="$headless/config" "$BUILD/terminus" --headless --stats --seed 7 --data-dir "$headless/data" \
        --start MainMenu --mode 1 --level 4 --bus 0 --script "$src/tests/e2e/scripts/drive_level.script" 2>/dev/null |
        grep '^frames=')
    t1=$(date +%s.%N)
    rm -rf "$headless/data"
    frames=${line#frames=}
    frames=${frames%% *}
    [ -n "$frames" ] || continue
    x=$(awk -v f="$frames" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", f / 60 / (b - a) }')
    if [ -z "$best" ] || [ "$x" -gt "$best" ]; then best=$x; fi
done
rm -rf "$headless"
printf '%-16s %s\n' "City 5 headless" "${best:-failed}x real time (autopilot, whole process)"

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
    line=$(XDG_CONFIG_HOME="$data/config" TERMINUS_VSYNC=0 "$BUILD/terminus" --data-dir "$data" --stats --frames 600 "$@" 2>/dev/null | grep '^frames=')
    printf '%-16s %s\n' "$name" "${line:-failed}"
}
run "City level 1" --start GamePlay --mode 1 --level 0 --bus 0
run "Highway level 1" --start GamePlay --mode 0 --level 0 --bus 0
run "Main menu" --start MainMenu
