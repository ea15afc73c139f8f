#!/usr/bin/env bash
# The Debian package as a new player gets it: built by CPack from the build tree given, its
# control data and file list checked, installed into a throw-away root with dpkg, the installed
# binary run (no display: it loads the desktop module from the installed tree, which finds no
# display, and plays the demo headless from its committed script, with its content from the
# installed tree too), then removed again.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/linerunner_*.deb)

[ "$(dpkg-deb -f "$deb" Package)" = linerunner ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2 libopenal libbullet libsndfile1 fonts-noto-core; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *libcurl4* ]] || fail "Recommends lacks libcurl4"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -qx -- '\./usr/lib/\(.*/\)\?linerunner/linerunner-desktop\.so' <<<"$files" || fail "the package lacks the desktop module"
for f in ./usr/bin/linerunner ./usr/share/linerunner/project.yaml ./usr/share/linerunner/scripts/demo-finish.txt \
         ./usr/share/applications/linerunner.desktop ./usr/share/icons/hicolor/256x256/apps/linerunner.png \
         ./usr/share/doc/linerunner/README.md ./usr/share/doc/linerunner/docs/desktop.md; do
  grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done

# A throw-away root: dpkg needs its database there; the libraries come from this machine.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
[ -x "$root/usr/bin/linerunner" ] || fail "no installed binary"
grep -q '^Exec=linerunner$' "$root/usr/share/applications/linerunner.desktop" || fail "the menu entry does not start linerunner"

# No display, a home of its own, and XDG paths that hold no content: only the installed tree can serve.
mkdir -p "$work/home"
play() {
  env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u LINERUNNER_DATA HOME="$work/home" \
      XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state" XDG_DATA_DIRS="$work/nowhere" \
      "$root/usr/bin/linerunner" play "$@" >"$work/out.txt" 2>"$work/err.txt" \
    || { cat "$work/err.txt"; fail "the installed binary failed: play $*"; }
}
play --scene demo
grep -q '"stored":{.*"Percentage8":100' "$work/out.txt" || { cat "$work/out.txt" "$work/err.txt"; fail "the demo did not reach the finish"; }

# The classic level writes information lines: they go to the log file, and the terminal holds
# only the note about playing headless.
play --scene classic --input "$root/usr/share/linerunner/scripts/control.txt" --frames 600
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || { cat "$work/err.txt"; fail "the terminal is not quiet"; }
log="$work/home/state/linerunner/linerunner.log"
grep -q ' info: playsong$' "$log" || fail "the log file lacks the game's lines"
[ -e "$log.1" ] || fail "the log of the earlier session was not kept"

dpkg --root="$root" --force-not-root -r linerunner >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
[ ! -e "$root/usr/bin/linerunner" ] && [ ! -e "$root/usr/share/linerunner" ] || fail "files left after removal"
echo "package test: $(basename "$deb") installed, played the demo to the finish and was removed"
