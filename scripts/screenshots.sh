#!/usr/bin/env bash
# Takes the README's pictures from the real game in a virtual X display
# (xvfb-run) and writes them, scaled to 640x360, into docs/screenshots/.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/screenshots"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
# The default options, whatever this machine's player chose.
export XDG_CONFIG_HOME="$tmp/config"

# shot NAME SCRIPT [OPTIONS...]: runs the game with the script, keeps its last frame.
shot() {
  local name=$1 script=$2
  shift 2
  printf '%s\n' "$script" > "$tmp/$name.script"
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/terminus" --quiet --data-dir "$tmp/data-$name" \
    --seed 7 --script "$tmp/$name.script" --screenshot "$tmp/$name.png" "$@" 2> /dev/null
  convert "$tmp/$name.png" -resize 640x360 -strip -colors 255 "PNG8:$out/$name.png"
  echo "screenshots: docs/screenshots/$name.png"
}

menu='until scene == MainMenu within 15
call MainMenuHandler.CloseName
set data.Cash 5400
call MainMenuHandler.ShowCash
wait 2'
shot main-menu "$menu"
shot garage "$menu
call MainMenuHandler.OpenGarage
wait 2"
shot city-drive 'wait 1
drive route
wait 14' --start GamePlay --mode 1 --level 0 --bus 0
