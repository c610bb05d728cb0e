#!/usr/bin/env bash
# Builds the browser version (scripts/web-build.sh) and plays it in headless Chromium from a server
# on 127.0.0.1: the page's screenshots of tests/web/play.script must match the native headless
# game's, a saved magazine must survive a reload, and the canvas must show the game with sound
# after the first tap. Installs Debian's chromium and, with npm, playwright-core (never a browser
# of its own). The screenshots stay in build-web/webtest/out/. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
. scripts/deps.sh
# node and npm may come from another package than Debian's (which would conflict): only what is
# missing is installed.
extra=()
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
petalpress_install_missing chromium "${extra[@]}"

work=build-web/webtest
mkdir -p "$work"
cp tests/web/package.json "$work/package.json"
if [ ! -f "$work/node_modules/playwright-core/package.json" ] || ! cmp -s tests/web/package.json "$work/.installed.json"; then
  # No browser download: playwright-core drives the chromium installed above.
  (cd "$work" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
  cp tests/web/package.json "$work/.installed.json"
fi
NODE_PATH="$PWD/$work/node_modules" node tests/web/web_test.js build-web/site build/src/app/petalpress "$work/out"
