#!/usr/bin/env bash
# The desktop player as a module: the game binary links none of the desktop libraries (fontconfig
# among them), nor libcurl, libsndfile or libjpeg (each opened when first needed);
# the module holds no engine of its own (every engine symbol it uses is the binary's, so the
# registries and singletons exist once); and a binary whose module is missing or broken says
# which file and why, with exit code 2.
set -euo pipefail
build=$(cd "$1" && pwd)
module_dir=$2 # where the installed binary looks for the module, from its own folder
bin="$build/linerunner"
module="$build/linerunner-desktop.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "desktop module test: $*" >&2; exit 1; }

needed=$(readelf -d "$bin" | awk '/NEEDED/ {print $5}')
for lib in libSDL2 libSDL2_ttf libGLESv2 libEGL libopenal libcurl libsndfile libjpeg libfontconfig; do
  ! grep -q "\[$lib[-.]" <<<"$needed" || fail "the binary links $lib: $needed"
done

# Strong C++ definitions (code and data, not the inline and template copies every object may
# carry) that both the module and the binary hold would be a second copy of the engine in the module.
strong() { nm -D --defined-only "$1" | awk '$2 ~ /^[TDBR]$/ && $3 ~ /^_Z/ {print $3}' | sort -u; }
twice=$(comm -12 <(strong "$bin") <(strong "$module"))
[ -z "$twice" ] || fail "the module has its own copy of: $(head -5 <<<"$twice" | c++filt)"

# A copy of the binary in a folder of its own: no module beside it, none in the install's lib dir.
mkdir -p "$work/game/bin"
cp "$bin" "$work/game/bin/linerunner"
play() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work" XDG_STATE_HOME="$work/state" \
      "$work/game/bin/linerunner" play --project "$build/content" --frames 1 >"$work/out.txt" 2>"$work/err.txt" && return 0
  echo $?
}
code=$(play) || true
[ "$code" = 2 ] || fail "with no module: exit code '$code', not 2"
grep -q "linerunner-desktop.so) is missing; looked in $work/game/bin/linerunner-desktop.so" "$work/err.txt" \
  || fail "with no module: $(cat "$work/err.txt")"

echo "not a shared object" >"$work/game/bin/linerunner-desktop.so"
code=$(play) || true
[ "$code" = 2 ] || fail "with a broken module: exit code '$code', not 2"
grep -q "cannot load the desktop player $work/game/bin/linerunner-desktop.so: .*linerunner-desktop.so: " "$work/err.txt" \
  || fail "with a broken module: $(cat "$work/err.txt")"

# The real module where the install tree puts it.
rm "$work/game/bin/linerunner-desktop.so"
mkdir -p "$work/game/bin/$module_dir"
cp "$module" "$work/game/bin/$module_dir/"
code=$(play) || true
[ -z "$code" ] || fail "with the module in $module_dir: exit code $code: $(cat "$work/err.txt")"
echo "desktop module test: the binary links no desktop library, no curl, sndfile or jpeg, and loads its module or says why not"
