#!/usr/bin/env bash
# --version on the game, on each of its commands (as its help lists them, at every depth), on each
# tool and on each course generator prints "<name> <version>" with the build's one version and
# exits 0; the about panel of the bundled menu shows the same line.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "version test: $*" >&2; exit 1; }

expect() { # name, then the command line
  local name=$1 out
  shift
  out=$("$@" --version) || fail "$* --version exits $?"
  [ "$out" = "$name $version" ] || fail "$* --version prints '$out', not '$name $version'"
}
subcommands() { "$@" --help | sed -n '/^Subcommands:/,$ s/^  \([a-z][a-z-]*\) .*/\1/p'; }
commands() { # the command line of each command below the one given, itself included
  echo "$*"
  local sub
  for sub in $(subcommands "$@"); do commands "$@" "$sub"; done
}

count=0 # the game and its commands
while read -r line; do
  # shellcheck disable=SC2086
  expect linerunner $line
  count=$((count + 1))
done < <(commands "$build/linerunner")
[ "$count" -ge 9 ] || fail "only $count commands found in the help"

for src in "$source_dir"/tools/*.cpp; do
  tool=$(basename "$src" .cpp)
  [ -x "$build/$tool" ] || fail "the tool $tool is not built"
  expect "$tool" "$build/$tool"
done

echo '30 call /Canvas/SettingsPanel/AboutButton OpenPanel.Switch' >"$work/about.txt"
# The course generators, which read the version from the top CMakeLists.txt.
for script in $(grep -l 'content_dir(__file__' "$source_dir"/tools/*.py "$source_dir"/tools/linecourses/*.py); do
  expect "$(basename "$script" .py)" python3 "$script"
done

shown=$(HOME="$work" XDG_CACHE_HOME="$work/cache" "$build/linerunner" run --project "$source_dir/content" --scene menu \
          --prefs "$work/prefs.sqlite3" --input "$work/about.txt" \
          --frames 40 --every 40 --watch /Canvas/AboutPanel/Version:Text.text 2>"$work/err.txt") \
  || fail "the menu did not run: $(cat "$work/err.txt")"
[[ "$shown" == *'"/Canvas/AboutPanel/Version:Text.text":"linerunner '"$version"'"'* ]] \
  || fail "the about panel shows: $shown"
echo "version test: $count commands, the tools and the course generators print $version, as the about panel does"
