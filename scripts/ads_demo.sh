#!/usr/bin/env bash
# Serves the sample ad configuration (and a campaign picture) on 127.0.0.1 and
# starts the game against it, so every placement can be seen on the offline
# demo network. "@BASE@" in the sample document becomes the server's address.
set -euo pipefail
build=${1:-build}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)    # served: the configuration document only
state=$(mktemp -d)  # the demo's progress and options, never the player's
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$dir" "$state"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port"
sed "s#@BASE@#$base#g" "$root/assets/ads/sample-config.json" > "$dir/config.json"
# A 320x180 gradient as the campaign picture (PNG: the game takes PNG and JPEG only).
python3 - "$dir/promo.png" <<'PY'
import struct, sys, zlib
w, h = 320, 180
raw = bytearray()
for y in range(h):
    raw.append(0)
    for x in range(w):
        raw += bytes((90 + y // 2, 40 + x // 3, 200))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir" > /dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  if python3 -c "import urllib.request; urllib.request.urlopen('$base/config.json', timeout=1)" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "ads-demo: configuration at $base/config.json"
export XDG_CONFIG_HOME="$state/config"
set -- --data-dir "$state/data" "$@"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/terminus" --config-url "$base/config.json" "$@"
else
  echo "ads-demo: no display found, running headless for 20 s."
  "$build/terminus" --headless --seconds 20 --config-url "$base/config.json" "$@"
fi
