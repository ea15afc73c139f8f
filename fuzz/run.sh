#!/usr/bin/env bash
# Runs the fuzz targets built by the fuzz preset, each for SECONDS (default 60) on its corpus:
#   cmake --preset fuzz && cmake --build --preset fuzz
#   bash fuzz/run.sh [SECONDS] [TARGET...]        # targets: scene input_script watch image audio prefs parsed_cache
# Corpora grow in build/fuzz/corpus/<target>, seeded from content/ and the test fixtures; an input
# that crashes, leaks, hangs or exhausts memory is written to build/fuzz/crashes/. Exits 1 if any
# target found one.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene input_script watch image audio prefs parsed_cache)
build=build/fuzz
[ -x "$build/fuzz_scene" ] || { echo "fuzz: build the targets first (cmake --preset fuzz && cmake --build --preset fuzz)"; exit 2; }

seed() {  # seed TARGET FILE...: copies files into the target's seed folder
    local dir="$build/seeds/$1"
    shift
    mkdir -p "$dir"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
}

rm -rf "$build/seeds"
seed scene $(find content tests -name '*.yaml')
seed input_script $(find content/scripts tests -name '*.txt')
mkdir -p "$build/seeds/watch"
n=0
while IFS= read -r spec; do printf '%s' "$spec" > "$build/seeds/watch/$n"; n=$((n + 1)); done < fuzz/seeds/watch.txt
seed image $(find content tests -name '*.png')
seed audio $(find content tests -name '*.ogg' -o -name '*.wav' -o -name '*.flac')
mkdir -p "$build/seeds/prefs"
store="$build/seeds/prefs/store.sqlite3"
"$build/linerunner" prefs --prefs "$store" set Percentage3 float 57.5 >/dev/null
"$build/linerunner" prefs --prefs "$store" set language int 2 >/dev/null
rm -f "$store-wal" "$store-shm"
printf 'SQLite format 3\0' > "$build/seeds/prefs/header-only"
# Parsed-file cache entries as the game writes them, for two bundled files.
cachehome="$PWD/$build/seeds/cache-home"
for f in content/examples/starter.yaml content/scenes/cube.yaml; do
    XDG_CACHE_HOME="$cachehome" "$build/linerunner" run "$f" --frames 1 >/dev/null
done
mkdir -p "$build/seeds/parsed_cache"
cp "$cachehome"/linerunner/parsed/* "$build/seeds/parsed_cache/"
rm -rf "$cachehome"

# Bounds the game promises: no input may make one allocation above 256 MB or the process above 2 GB
# (the sanitizers' own memory included), or take 10 s.
failed=0
mkdir -p "$build/crashes"
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    echo "== fuzz_$t for ${seconds}s"
    if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$t" "$build/corpus/$t" "$build/seeds/$t" \
            -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
            -artifact_prefix="$build/crashes/$t-" -print_final_stats=1 2>"$build/fuzz_$t.log"; then
        tail -n 60 "$build/fuzz_$t.log"
        failed=1
    else
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$t.log" | tr '\n' ' '
        echo
    fi
done
exit $failed
