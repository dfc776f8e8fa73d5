#!/usr/bin/env bash
# The browser pass of tools/run-tests.sh: builds the web app (tools/run-web.sh --build-only),
# installs playwright-core from npm into the web cache once, and runs in headless Chromium the
# scenario suite (each trace also compared with the native build's), the pictures of every screen
# against the native ones, the page's faults, and a tour by real touch and mouse input. Needs the
# native build's binary: BINARY, or build/rescue-garage.
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build/rescue-garage}"
[ -x "$native" ] || { echo "test-web: no native binary at $native (run tools/run-tests.sh)" >&2; exit 1; }
bash tools/run-web.sh --build-only
cache="${RG_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/rescue-garage-web}"
playwright_version=1.66.1
export RG_PLAYWRIGHT_DIR="$cache/npm-playwright-$playwright_version"
if [ ! -f "$RG_PLAYWRIGHT_DIR/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$RG_PLAYWRIGHT_DIR"
  # The package only: it drives the system's Chromium and downloads no browser of its own.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
    --prefix "$RG_PLAYWRIGHT_DIR" "playwright-core@$playwright_version" >/dev/null ||
    { echo "test-web: npm could not install playwright-core@$playwright_version" >&2; exit 1; }
fi
results=build-web/results
rm -rf "$results"
status=0
node tests/web/run-scenarios.mjs build-web/site "$results/scenarios" --native "$native" \
  > "$results.scenarios.log" 2>&1 || status=1
grep -v '^ok ' "$results.scenarios.log" || true
node tests/web/compare-screens.mjs build-web/site "$native" "$results/screens" || status=1
node tests/web/faults.mjs build-web/site || status=1
node tests/web/tour.mjs build-web/site "$results/tour" || status=1
exit $status
