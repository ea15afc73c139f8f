#!/usr/bin/env bash
# The headless runner compiled for the web, run under node, against the native runner: every
# bundled script, on its level, must give the same bytes. The trace follows the camera, the
# scene changes, the time scale and the tail, so a difference in physics, timing or loading
# shows within half a second of game time.
#   tests/web/runner_traces_test.sh NATIVE_LINERUNNER WEB_LINERUNNER_JS
set -euo pipefail
native=$1
web=$2
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# script  scene (the level it plays)
table=(
  "start.txt start"
  "demo-finish.txt demo"
  "demo-crown-restart.txt demo"
  "road-finish.txt main"
  "road-sea.txt main"
  "road-wall.txt main"
  "flag-finish.txt flag"
  "flag-sea.txt flag"
  "touch-finish.txt touch"
  "touch-fall.txt touch"
  "cube-finish.txt cube"
  "cube-fall.txt cube"
  "control.txt classic"
  "control1.txt classic-auto"
)
watches=(--watch scene --watch timescale --watch tag:Player --watch tag:Tail --watch "/Main Camera.position")
failed=0
for row in "${table[@]}"; do
  read -r script scene <<<"$row"
  last=$(grep -v '^\s*#' "content/scripts/$script" | awk 'NF {f = $1} END {print f}')
  frames=$((last + 300))
  args=(run --project content --scene "$scene" --input "content/scripts/$script" --frames "$frames"
        --every 30 --no-cache "${watches[@]}")
  "$native" "${args[@]}" --prefs "$work/native-$script.sqlite3" >"$work/native-$script.jsonl" 2>"$work/native.err"
  node --no-experimental-fetch "$web" "${args[@]}" --prefs "$work/web-$script.sqlite3" \
    >"$work/web-$script.jsonl" 2>"$work/web.err" || { echo "FAIL $script: the web runner failed"; cat "$work/web.err"; failed=1; continue; }
  if cmp -s "$work/native-$script.jsonl" "$work/web-$script.jsonl"; then
    echo "ok   $script ($scene, $frames frames)"
  else
    echo "FAIL $script ($scene): traces differ"
    diff <(head -c 100000 "$work/native-$script.jsonl") <(head -c 100000 "$work/web-$script.jsonl") | head -6
    failed=1
  fi
done
exit $failed
