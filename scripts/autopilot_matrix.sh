#!/usr/bin/env bash
# Every level of both modes with every bus, won by the autopilot headless:
# one line per run and a count at the end. Too slow for CI as a whole (the
# tests keep a representative set); run it after changing the autopilot,
# the level layout or the traffic. With "keys" the keyboard driver takes the
# wheel (only the bound keys, ten decisions a second, a quarter second late)
# and each line shows its seconds to park at the first stop.
#   scripts/autopilot_matrix.sh [build] [seed] [keys]
set -uo pipefail
build=${1:-build}
seed=${2:-}
script=drive_level.script
[ "${3:-}" = keys ] && script=drive_level_keys.script
here=$(cd "$(dirname "$0")/.." && pwd)
won=0
runs=0
for mode in 0 1; do
  for level in 0 1 2 3 4; do
    for bus in 0 1 2 3; do
      data=$(mktemp -d)
      out=$(XDG_CONFIG_HOME="$data/config" "$build/terminus" --headless --data-dir "$data" --start MainMenu --mode $mode --level $level --bus $bus \
        ${seed:+--seed $seed} --script "$here/tests/e2e/scripts/$script" 2>/dev/null)
      code=$?
      rm -rf "$data"
      runs=$((runs + 1))
      [ $code -eq 0 ] && won=$((won + 1))
      echo "mode=$mode level=$((level + 1)) bus=$bus $([ $code -eq 0 ] && echo won || echo NOT WON) $(echo "$out" | tr '\n' ' ')"
    done
  done
done
echo "$won of $runs levels won"
[ $won -eq $runs ]
