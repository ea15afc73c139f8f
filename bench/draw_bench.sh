#!/bin/bash
# Frame rates of every bundled scene at every quality level, beside the frame-drawing floor
# (tools/drawfloor.cpp: a window of the same size that clears and draws one triangle), as a
# Markdown table for docs/performance.md. Each scene's floor is measured just before it, so a
# busy machine weighs on both alike; the share of the floor's rate is the figure to compare.
#
#   bash bench/draw_bench.sh [--build DIR] [--frames N] [--window] [--scenes "a b c"] [--play]
#
# --play measures the levels of the level select in their run rather than on their start screen:
# each is fed its finishing script from content/scripts (<file>-finish.txt, else <file>.txt), so
# its first press comes a second in and the rest of the frames are of the line on its course.
#
# Offscreen by default (SDL's offscreen driver on EGL); --window draws in a real X window: on the
# X server $DISPLAY names when it is set (say an `Xvfb :99` left running), else under a fresh Xvfb
# for each run (xvfb-run, from Debian's xvfb package). Not run by CI.
set -euo pipefail

build=build/release
frames=300
window=0
scenes=""
playing=0
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --window) window=1; shift ;;
    --scenes) scenes=$2; shift 2 ;;
    --play) playing=1; shift ;;
    *) echo "draw_bench.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

here=$(cd "$(dirname "$0")/.." && pwd)
game=$build/linerunner
floor=$build/drawfloor
for f in "$game" "$floor"; do
    [ -x "$f" ] || { echo "draw_bench.sh: $f is missing; build the release preset first" >&2; exit 2; }
done
if [ -z "$scenes" ] && [ "$playing" = 1 ]; then
    # The levels of the level select.
    scenes=$(sed -n 's/^ *- {name: [^,]*, scene: \([^,}]*\).*/\1/p' "$here/content/project.yaml")
elif [ -z "$scenes" ]; then
    # Every scene of the bundled project that has a file, menus and levels alike.
    scenes=$(sed -n 's/^ *- {name: \([^,]*\), file: .*/\1/p' "$here/content/project.yaml")
fi

# The input script that plays a scene's level to its end (none for a scene without one).
finishingScript() {
    local file base s
    file=$(sed -n "s/^ *- {name: $1, file: \([^}]*\)}.*/\1/p" "$here/content/project.yaml")
    base=$(basename "$file" .yaml)
    for s in "$here/content/scripts/$base-finish.txt" "$here/content/scripts/$base.txt"; do
        [ -f "$s" ] && { echo "$s"; return; }
    done
}

export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
run=()
if [ "$window" = 1 ] && [ -n "${DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER=x11
elif [ "$window" = 1 ]; then
    command -v xvfb-run >/dev/null || { echo "draw_bench.sh: --window needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
    export SDL_VIDEODRIVER=x11
    run=(xvfb-run -a -s "-screen 0 1920x1080x24")
else
    export SDL_VIDEODRIVER=offscreen
fi

stats=$(mktemp)
errors=$(mktemp)
# Every run keeps to a fresh preference store: a stored quality step would override --quality.
prefs=$(mktemp -d)
trap 'rm -rf "$stats" "$errors" "$prefs"' EXIT
fps() { sed -n 's/.*"summary":{"frames":[0-9]*,"fps":\([0-9.]*\).*/\1/p' "$stats"; }
worst() { sed -n 's/.*"worst_ms":\([0-9.]*\).*/\1/p' "$stats"; }
# The worst of the frames no scene load was part of.
worstOutside() { sed -n 's/.*"worst_outside_loads_ms":\([0-9.]*\).*/\1/p' "$stats"; }

# One run of a scene at a quality level; a failed run is tried twice more (a loaded machine has
# failed an X connection now and then), and its error goes to the terminal.
play() {
    local input=()
    if [ "$playing" = 1 ]; then
        local script
        script=$(finishingScript "$1")
        [ -n "$script" ] && input=(--input "$script")
    fi
    for try in 1 2 3; do
        rm -f "$prefs"/*
        if "${run[@]}" "$game" play --scene "$1" --frames "$frames" --quality "$2" --stats "$stats" \
            --prefs "$prefs/prefs.sqlite3" "${input[@]}" >/dev/null 2>"$errors"; then
            return 0
        fi
        echo "draw_bench.sh: $1 at quality $2 (try $try): $(tail -n 3 "$errors")" >&2
    done
    return 1
}

echo "| scene | floor fps | 0 | 1 | 2 | 3 | 4 | 5 | worst ms at 5 | outside loads |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for scene in $scenes; do
    "${run[@]}" "$floor" --frames "$frames" --stats "$stats" >/dev/null
    base=$(fps)
    row="| $scene | $(printf '%.0f' "$base") |"
    for q in 0 1 2 3 4 5; do
        if ! play "$scene" "$q"; then
            row="$row failed |"
            continue
        fi
        rate=$(fps)
        row="$row $(awk -v r="$rate" -v b="$base" 'BEGIN { printf "%.0f (%.2f)", r, r / b }') |"
    done
    echo "$row $(worst) | $(worstOutside) |"
done
