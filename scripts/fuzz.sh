#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (all, or those named in FUZZ_TARGETS)
# for FUZZ_SECONDS each, at most FUZZ_JOBS at a time, then prints each
# target's run count. What a run finds goes to BUILD/fuzz/corpus/NAME; a
# crashing input to BUILD/fuzz/findings/, and the exit status is then 1.
# Extra libFuzzer flags of a target: tests/fuzz/NAME.flags; its dictionary
# of tokens: tests/fuzz/NAME.dict.
# Usage: scripts/fuzz.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: fuzz.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-300}
jobs=${FUZZ_JOBS:-3}
src=$(cd "$(dirname "$0")/.." && pwd)
out="$build/fuzz"
logs="$out/logs"
mkdir -p "$logs" "$out/findings"

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<< "$FUZZ_TARGETS"
else
  for bin in "$out"/fuzz_*; do
    [ -x "$bin" ] && targets+=("${bin##*/fuzz_}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $out" >&2
  exit 1
fi

run() {
  local t=$1 flags=()
  [ -f "$src/tests/fuzz/$t.flags" ] && read -r -a flags <<< "$(grep -v '^#' "$src/tests/fuzz/$t.flags")"
  [ -f "$src/tests/fuzz/$t.dict" ] && flags+=("-dict=$src/tests/fuzz/$t.dict")
  mkdir -p "$out/corpus/$t"
  "$out/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t-" "${flags[@]}" "$out/corpus/$t" "$src/tests/fuzz/$t" \
    > "$logs/$t.log" 2>&1
  echo $? > "$logs/$t.status"
}

[ ${#targets[@]} -gt 1 ] && echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=()
printf '%-10s %12s %10s %7s  %s\n' target runs speed corpus result
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  status=$(cat "$logs/$t.status")
  result="no finding"
  if [ "$status" != 0 ]; then
    result="FINDING (exit $status), log: $log"
    failed+=("$t")
  fi
  printf '%-10s %12s %10s %7s  %s\n' "$t" "${runs:-?}" "${speed:-?}/s" "$corpus" "$result"
done
for t in "${failed[@]}"; do
  echo "--- $t: end of $logs/$t.log"
  grep -v '^#[0-9]' "$logs/$t.log" | tail -40
done
[ ${#failed[@]} -eq 0 ]
