#!/usr/bin/env bash
# Extracts every marked text of the game (and the desktop file's and the
# metainfo's) into po/terminus.pot and merges it into each language's
# catalogue, where new texts arrive untranslated for a translator to fill.
#   scripts/update-po.sh            update po/
#   scripts/update-po.sh --pot OUT  write only the template, to OUT
set -euo pipefail
cd "$(dirname "$0")/.."

out=po/terminus.pot
only_pot=0
if [ "${1:-}" = "--pot" ]; then out=$2; only_pot=1; fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The marking functions of engine/lang/lang.h. The sources are found by
# name, not through git: a release tarball or a fresh machine has no git.
find app scenes game engine -type f \( -name '*.cpp' -o -name '*.h' \) -not -path 'engine/lang/*' |
  LC_ALL=C sort > "$tmp/files"
xgettext --force-po --language=C++ --from-code=UTF-8 --files-from="$tmp/files" \
  --keyword= --keyword=N_ --keyword=tr --keyword=msg --keyword=msgn:1,2 --keyword=trn:1,2 \
  --add-comments=TRANSLATORS: --sort-by-file --add-location=file --package-name=terminus \
  --msgid-bugs-address=translations@terminus.example.org -o "$tmp/code.pot"
xgettext --add-location=file --language=Desktop --keyword= --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords \
  -o "$tmp/desktop.pot" dist/terminus.desktop.in
xgettext --add-location=file --its=/usr/share/gettext/its/metainfo.its -o "$tmp/metainfo.pot" dist/terminus.metainfo.xml.in
msgcat --add-location=file --use-first "$tmp/code.pot" "$tmp/desktop.pot" "$tmp/metainfo.pot" -o "$tmp/all.pot"
# No creation date and no line numbers: the template changes only when the
# texts do. The game's
# placeholders are {0}, {1}...: a "%" in a sentence is a percent sign, not a
# printf format, whatever xgettext guesses.
sed -e '/^"POT-Creation-Date:/d' -e '/^#, c-format$/d' -e 's/^#, c-format, /#, /' "$tmp/all.pot" > "$out"

if [ $only_pot = 0 ]; then
  for code in $(grep -v '^#' po/LINGUAS); do
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "po/$code.po" "$out"
  done
fi
