#!/usr/bin/env bash
# The web build's tests: the headless runner compiled for node must give the native runner's
# traces for every bundled script, and the page runs in headless Chromium. Run after
# scripts/test.sh has built build/release. As root it installs what is missing: Debian's
# chromium, and the test's npm packages from its lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh node
echo "== web: the runner under node against the native runner"
bash tests/web/runner_traces_test.sh build/release/linerunner build/web-node/linerunner.js

bash scripts/web-build.sh browser
if ! command -v chromium >/dev/null && [ "$(id -u)" = 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends chromium >/dev/null
fi
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi
echo "== web: the page in headless Chromium"
node tests/web/page_test.js build/web build/web-shots build/release/linerunner
