#!/usr/bin/env bash
# Builds linerunner and runs the whole suite twice: optimised, then under
# AddressSanitizer and UndefinedBehaviorSanitizer. Also runs the benchmarks' short mode.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
for preset in release sanitize; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset"
done
if [ -x build/release/linerunner_bench ]; then
  echo "== benchmarks (short mode)"
  LR_BENCH_SHORT=1 build/release/linerunner_bench --benchmark_min_time=0.01
fi
# The web build's runner under node against the native runner (docs/web.md); the web libraries
# build once a machine and are kept.
bash scripts/web-test.sh
