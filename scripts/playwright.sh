#!/usr/bin/env bash
# playwright-core for the scripts that drive Debian's Chromium (scripts/web-test.sh,
# scripts/readme-pictures.sh): installed with npm once for each version tests/web/package.json
# names, into the user's cache folder (${XDG_CACHE_HOME:-~/.cache}/petalpress/node/), outside the
# checkout, and shared by every checkout. Never a browser of its own. Sourced after deps.sh.

# Installs what is missing (node and npm from Debian when there are none, then playwright-core)
# and prints the node_modules folder to put in NODE_PATH.
petalpress_playwright() {
  local extra=()
  # node and npm may come from another package than Debian's (which would conflict): only what is
  # missing is installed.
  command -v node >/dev/null || extra+=(nodejs)
  command -v npm >/dev/null || extra+=(npm)
  petalpress_install_missing "${extra[@]}" >&2
  local cache="${XDG_CACHE_HOME:-$HOME/.cache}/petalpress/node"
  local dir
  dir="$cache/playwright-$(sha256sum tests/web/package.json | cut -c1-12)"
  if [ ! -f "$dir/node_modules/playwright-core/package.json" ]; then
    echo "Installing playwright-core with npm into $dir" >&2
    local part="$dir.part.$$"
    rm -rf "$part"
    mkdir -p "$part"
    cp tests/web/package.json "$part/package.json"
    (cd "$part" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error) >&2
    rm -rf "$dir"
    mv "$part" "$dir"
  fi
  echo "$dir/node_modules"
}
