#!/usr/bin/env bash
# Builds the browser version (scripts/web-build.sh) and plays it in headless Chromium from a server
# on 127.0.0.1: the page's screenshots of tests/web/play.script must match the native headless
# game's, a saved magazine must survive a reload, and the canvas must show the game with sound
# after the first tap. Installs Debian's chromium and, with npm, playwright-core (never a browser
# of its own; into the user's cache folder, scripts/playwright.sh). The screenshots stay in
# build-web/webtest/out/. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
. scripts/deps.sh
. scripts/playwright.sh
petalpress_install_missing chromium
node_path=$(petalpress_playwright)

work=build-web/webtest
mkdir -p "$work"
# Where earlier versions of this script installed playwright-core, inside the checkout.
rm -rf "$work/node_modules" "$work/package.json" "$work/package-lock.json" "$work/.installed.json"
NODE_PATH="$node_path" node tests/web/web_test.js build-web/site build/src/app/petalpress "$work/out"
