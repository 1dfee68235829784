#!/usr/bin/env bash
# Redraws the hicolor PNG icons from dist/terminus.svg (needs rsvg-convert,
# Debian package librsvg2-bin). The PNGs are committed, so the build does not.
set -euo pipefail
cd "$(dirname "$0")/../dist"
for s in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$s" -h "$s" terminus.svg -o "icons/terminus-$s.png"
done
