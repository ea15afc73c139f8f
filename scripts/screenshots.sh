#!/usr/bin/env bash
# Draws the screenshots the AppStream metainfo lists (packaging/screenshots/) with the offscreen
# player, from the bundled levels and their committed input scripts, as a new player sees them.
# Run after a release build and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/linerunner
[ -x "$bin" ] || { echo "screenshots: build first (cmake --build --preset release)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p packaging/screenshots
shot() {
  local name=$1
  shift
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null HOME="$work" \
      XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" \
      "$bin" play --prefs "$work/$name.sqlite3" "$@" --screenshot "packaging/screenshots/$name.png" >/dev/null
  echo "screenshots: packaging/screenshots/$name.png"
}
shot menu --scene menu --frames 120
shot demo --scene demo --input content/scripts/demo-finish.txt --frames 900
shot classic --scene classic --input content/scripts/control.txt --frames 420
