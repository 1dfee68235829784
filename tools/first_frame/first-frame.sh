#!/usr/bin/env bash
# Time from starting the game to its first frame on screen, from outside:
# a preloaded shim stops the clock at the first buffer swap. Fresh options
# and progress folders each run. Prints the median of ROUNDS runs.
# Usage: tools/first_frame/first-frame.sh [BINARY] [ROUNDS] [WxH] [game options...]
set -u
bin=${1:-build/terminus}; rounds=${2:-5}; size=${3:-1280x720}; shift $(( $# < 3 ? $# : 3 ))
here=$(cd "$(dirname "$0")" && pwd)
shim=${TMPDIR:-/tmp}/terminus-first-swap-$$.so
cc -O2 -shared -fPIC "$here/first_swap.c" -o "$shim" -ldl || exit 1
times=()
for r in $(seq "$rounds"); do
  d=$(mktemp -d)
  t=$(XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" TERMINUS_WINDOW_SIZE=$size xvfb-run -a -s "-screen 0 ${size}x24" \
      sh -c 'FIRST_FRAME_T0=$(date +%s%N) LD_PRELOAD="$0" exec "$@"' "$shim" "$bin" --data-dir "$d/data" "$@" 2>&1 |
      sed -n 's/^first-frame-ms=//p')
  rm -rf "$d"
  times+=("$t")
done
rm -f "$shim"
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "first frame, $size, ${*:-normal start}: runs ${times[*]} ms, median $(sed -n "$(( (rounds + 1) / 2 ))p" <<<"$sorted") ms"
