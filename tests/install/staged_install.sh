#!/usr/bin/env bash
# Installs into a staging folder (DESTDIR) and runs the installed game
# headless from another folder: it must reach the main menu on its own data
# and font. Then the prefix is moved (the data must follow), a sound is
# removed and a model damaged (one error line each, exit 1).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/elsewhere"
unset TERMINUS_DATA
# The run's own options, never the player's.
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"

fail() { echo "FAIL: $*"; [ -f "$tmp/err" ] && cat "$tmp/err"; exit 1; }

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /opt/terminus > /dev/null
prefix="$tmp/stage/opt/terminus"
for f in bin/terminus share/terminus/manifest.txt share/terminus/sounds/click.wav share/terminus/models/bus_0.glb \
         share/terminus/sounds/main_menu_music.ogg share/terminus/sounds/gameplay_music.ogg \
         share/applications/terminus.desktop share/icons/hicolor/16x16/apps/terminus.png \
         share/icons/hicolor/512x512/apps/terminus.png share/icons/hicolor/scalable/apps/terminus.svg \
         share/man/man6/terminus.6.gz share/doc/terminus/LICENSE share/doc/terminus/README.md \
         share/doc/terminus/copyright share/doc/terminus/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml > /dev/null || fail "no metainfo installed"
# The music ships as Ogg Vorbis only.
if ls "$prefix"/share/terminus/sounds/*_music.wav > /dev/null 2>&1; then fail "WAV music installed"; fi

# Runs the game under $1 from another folder; its exit code in $code.
run() {
  code=0
  (cd "$tmp/elsewhere" && "$1/bin/terminus" --headless --verbose --data-dir "$tmp/save" \
     --script "$here/main_menu.script" > "$tmp/out" 2> "$tmp/err") || code=$?
}

expect_menu_on() {
  run "$1"
  [ "$code" -eq 0 ] || fail "exit $code from $1"
  grep -qx "scene = MainMenu" "$tmp/out" || fail "no main menu from $1"
  grep -qF "info: game data: $1/share/terminus (installed)" "$tmp/err" || fail "data not found beside $1/bin"
  grep -q "^info: font: .*DejaVuSans" "$tmp/err" || fail "no DejaVu font"
}

expect_menu_on "$prefix"
mv "$prefix" "$tmp/moved"
expect_menu_on "$tmp/moved"
# The catalogues move with the data: a German run reads its own.
LANGUAGE=de run "$tmp/moved"
[ "$code" -eq 0 ] || fail "exit $code in German"
grep -qx "info: language: de" "$tmp/err" || fail "the German catalogue was not read"

rm "$tmp/moved/share/terminus/sounds/horn.wav"
run "$tmp/moved"
[ "$code" -eq 1 ] || fail "exit $code without a sound"
[ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "more than one line without a sound"
grep -q "^error: .*sounds/horn.wav" "$tmp/err" || fail "the missing sound is not named"
cp "$tmp/moved/share/terminus/sounds/click.wav" "$tmp/moved/share/terminus/sounds/horn.wav"

# A model that does not read: named in one error line, never an invisible bus.
head -c 300 "$tmp/moved/share/terminus/models/bus_0.glb" > "$tmp/moved/share/terminus/models/bus_1.glb"
run "$tmp/moved"
[ "$code" -eq 1 ] || fail "exit $code with a damaged model"
[ "$(grep -c '^error:' "$tmp/err")" -eq 1 ] || fail "not one error line for a damaged model"
grep -q "^error: model .*models/bus_1.glb: " "$tmp/err" || fail "the damaged model is not named"
echo "installed game runs from a staged and from a moved prefix"
