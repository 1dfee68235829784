#!/usr/bin/env bash
# The browser site's files and what they weigh gzipped (what a server
# sending gzip puts on the wire).
set -euo pipefail
site=${1:-build-web/site}
total=0; gz=0
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1048576 }'; }
for f in "$site"/index.html "$site"/terminus.js "$site"/terminus.wasm "$site"/terminus.data; do
  [ -f "$f" ] || continue
  b=$(stat -c %s "$f"); z=$(gzip -9 -c "$f" | wc -c)
  total=$((total + b)); gz=$((gz + z))
  printf 'web: %-14s %6s MB (%s MB gzipped)\n' "$(basename "$f")" "$(mb "$b")" "$(mb "$z")"
done
echo "web: site in $site: $(mb $total) MB, $(mb $gz) MB gzipped"
