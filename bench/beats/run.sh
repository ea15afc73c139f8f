#!/usr/bin/env bash
# Makes the beat-finding benchmark's songs with songsynth (each with its known grid beside it),
# has aubio find their beats and tempo when aubio-tools is installed, and prints the table of
# bench/beats/beat_accuracy for both.
#
#     bash bench/beats/run.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/release, a temporary folder)
set -euo pipefail
build=${1:-build/release}
out=${2:-$(mktemp -d)}
mkdir -p "$out/aubio"

# name  songsynth options (the name's number is the tempo it starts at)
songs=(
  "straight-070.ogg --bpm 70 --key C --seed 1"
  "straight-076.flac --bpm 76 --key D --seed 2"
  "straight-084.ogg --bpm 84 --key E --seed 3 --rate 44100"
  "straight-092.wav --bpm 92 --key F --seed 4"
  "straight-100.ogg --bpm 100 --key G --seed 5"
  "straight-108.ogg --bpm 108 --key A --seed 6 --rate 48000"
  "straight-116.flac --bpm 116 --key B --seed 7"
  "straight-124.ogg --bpm 124 --key C# --seed 8"
  "straight-132.ogg --bpm 132 --key Eb --seed 9"
  "straight-140.wav --bpm 140 --key F# --seed 10"
  "straight-150.ogg --bpm 150 --key Ab --seed 11"
  "straight-160.ogg --bpm 160 --key Bb --seed 12 --rate 44100"
  "straight-170.flac --bpm 170 --key C --seed 13"
  "straight-180.ogg --bpm 180 --key D --seed 14"
  "straight-190.ogg --bpm 190 --key E --seed 15"
  "swing-080.ogg --bpm 80 --swing 0.667 --key F --seed 16"
  "swing-096.flac --bpm 96 --swing 0.62 --key G --seed 17"
  "swing-128.ogg --bpm 128 --swing 0.667 --key A --seed 18"
  "swing-150.ogg --bpm 150 --swing 0.6 --key B --seed 19"
  "countin-090.ogg --bpm 90 --offset 1.7 --count-in 4 --key C --seed 20"
  "countin-144.wav --bpm 144 --offset 0.4 --count-in 8 --key D --seed 21"
  "change-100.ogg --bpm 100 --change 16:130 --key E --seed 22"
  "change-150.ogg --bpm 150 --change 8:110 --key F --seed 23"
  "drift-120.ogg --bpm 120 --drift 6 --key G --seed 24"
  "drift-088.flac --bpm 88 --drift -5 --key A --seed 25"
  "quiet-110.ogg --bpm 110 --quiet 10:6 --key B --seed 26"
  "quiet-170.ogg --bpm 170 --quiet 20:4 --key C --seed 27"
  "long-126.ogg --bpm 126 --seconds 240 --key D --seed 28"
)
files=()
for entry in "${songs[@]}"; do
  read -r name opts <<<"$entry"
  case "$opts" in *--seconds*) ;; *) opts="$opts --seconds 90" ;; esac
  # shellcheck disable=SC2086
  "$build/songsynth" "$out/$name" $opts >/dev/null
  files+=("$out/$name")
done

aubio_args=()
if command -v aubio >/dev/null; then
  for f in "${files[@]}"; do
    stem=$(basename "${f%.*}")
    aubio beat -i "$f" >"$out/aubio/$stem.beats" 2>/dev/null
    aubio tempo -i "$f" 2>/dev/null | awk '{print $1; exit}' >"$out/aubio/$stem.bpm"
  done
  aubio_args=(--aubio "$out/aubio")
fi
"$build/beat_accuracy" "${aubio_args[@]}" "${files[@]}"
echo "songs in $out"
