#!/usr/bin/env bash
# Sets up, builds and starts linerunner at its first scene. With a display it opens the window; with
# none, `linerunner play` plays the level headless from its committed script and prints the result.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target linerunner
exec build/release/linerunner play "$@"
