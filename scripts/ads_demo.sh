#!/usr/bin/env bash
# Serves the sample ad configuration (and a campaign picture) on 127.0.0.1 and
# starts the game against it, so every placement can be seen on the offline
# demo network. "@BASE@" in the sample document becomes the server's address.
set -euo pipefail
build=${1:-build}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port"
sed "s#@BASE@#$base#g" "$root/assets/ads/sample-config.json" > "$dir/config.json"
# A 320x180 gradient as the campaign picture.
python3 - "$dir/promo.bmp" <<'PY'
import struct, sys
w, h = 320, 180
row = (w * 3 + 3) & ~3
pixels = bytearray()
for y in range(h):
    line = bytearray()
    for x in range(w):
        line += bytes((90 + y // 2, 40 + x // 3, 200))
    pixels += line + bytes(row - len(line))
head = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + info + pixels)
PY

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir" > /dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  if python3 -c "import urllib.request; urllib.request.urlopen('$base/config.json', timeout=1)" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "ads-demo: configuration at $base/config.json"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/terminus" --config-url "$base/config.json" "$@"
else
  echo "ads-demo: no display found, running headless for 20 s."
  "$build/terminus" --headless --seconds 20 --config-url "$base/config.json" "$@"
fi
