#!/usr/bin/env bash
# Builds linerunner for the web with Debian's emscripten: the libraries first (scripts/web-deps.sh,
# kept between builds), then the game.
#   bash scripts/web-build.sh browser   the page, in build/web/ (index.html, .js, .wasm, .data)
#   bash scripts/web-build.sh node      the headless runner for node, in build/web-node/
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-node}
case "$target" in
  browser | node) ;;
  *) echo "usage: scripts/web-build.sh browser|node" >&2; exit 2 ;;
esac
deps=$(bash scripts/web-deps.sh)
# emcc at -O2 runs its optimiser's JavaScript with the machine's node, which finds acorn only here.
export NODE_PATH=/usr/share/nodejs
build=build/web-$target
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLR_WEB_DEPS="$deps" \
  -DLR_WEB_TARGET="$target" -DLR_BUILD_DESKTOP=OFF -DLR_BUILD_TESTS=OFF -DLR_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/cmake/web/node-emulator.sh" >/dev/null
cmake --build "$build"
if [ "$target" = browser ]; then
  # The page itself is ours (emcc's own .html output fails at -O2): build/web/ is what a host serves.
  mkdir -p build/web
  cp "$build"/linerunner.js "$build"/linerunner.wasm "$build"/linerunner.data web/index.html build/web/
fi
