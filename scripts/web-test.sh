#!/usr/bin/env bash
# make web-test: the console scripts in headless Chromium against the site.
# puppeteer-core comes from npm at the version package-lock.json pins.
set -euo pipefail
site=${1:-build-web/site}
here=$(cd "$(dirname "$0")/.." && pwd)
tests=$here/tests/web
if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
exec node "$tests/run.mjs" "$site" --jobs "${WEB_TEST_JOBS:-2}" "${@:2}"
