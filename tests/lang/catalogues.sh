#!/usr/bin/env bash
# Every text the code marks (and the desktop file's and metainfo's) has a
# translation in each language's catalogue, and every catalogue compiles.
# A text added without one fails here: run scripts/update-po.sh, translate.
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$src/scripts/update-po.sh" --pot "$tmp/terminus.pot"
status=0
for code in $(grep -v '^#' "$src/po/LINGUAS"); do
  po="$src/po/$code.po"
  msgfmt --check -o /dev/null "$po" || status=1
  # Untranslated or fuzzy entries count as missing.
  if ! msgcmp "$po" "$tmp/terminus.pot" 2> "$tmp/err"; then
    echo "po/$code.po lacks translations of marked texts:"
    cat "$tmp/err"
    status=1
  fi
done
# The committed template is the one the code makes.
if ! diff -u "$src/po/terminus.pot" "$tmp/terminus.pot" > "$tmp/diff"; then
  echo "po/terminus.pot is out of date (run scripts/update-po.sh):"
  head -40 "$tmp/diff"
  status=1
fi
exit $status
