#!/usr/bin/env bash
# The Debian package as a distribution's reviewer and a new player get it: built by CPack from the
# build tree given (signed by a maintainer of the test's own when the build names none), checked
# by lintian at its most pedantic with its debug-symbols package, its AppStream metainfo validated,
# its control data and file list checked, installed into a throw-away root with dpkg, the
# installed binary run (no display: it loads the desktop module from the installed tree, which
# finds no display, and plays the demo headless from its committed script, with its content from
# the installed tree too), its manual page and tab completion tried, then removed again.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# No package without a maintainer, or with one at a host that is not one.
for contact in "" "linerunner developers <linerunner@localhost>"; do
  ! env -u DEBFULLNAME -u DEBEMAIL cpack --config "$build/CPackConfig.cmake" -D CPACK_PACKAGE_CONTACT="$contact" \
      -B "$work/refused" >"$work/refused.log" 2>&1 || fail "cpack packed with the maintainer '$contact'"
  grep -q 'the package needs a maintainer\|" is not "Full' "$work/refused.log" \
    || { cat "$work/refused.log"; fail "cpack did not say why it refused '$contact'"; }
done

DEBFULLNAME="linerunner package test" DEBEMAIL="package-test@linerunner.example.org" \
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/linerunner_*.deb)
ddeb=$(ls "$work"/out/linerunner-dbgsym_*.ddeb) || fail "no debug-symbols package"

# Lintian has nothing to say: no error, warning, information or pedantic tag (overrides are
# listed with their reasons in packaging/lintian-overrides).
command -v lintian >/dev/null || fail "no lintian: run scripts/setup.sh"
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" "$ddeb" >"$work/lintian.txt" 2>&1 || true
! grep -E '^[EWIPX]: ' "$work/lintian.txt" || fail "lintian has tags (above)"

[ "$(dpkg-deb -f "$deb" Package)" = linerunner ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "linerunner package test <package-test@linerunner.example.org>" ] \
  || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for dep in libsdl2 libopenal libbullet libfontconfig1 fonts-dejavu-core fonts-tlwg-waree; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
# What is opened only when needed, and the CJK fonts, are recommended, never required.
for dep in fonts-noto-cjk libcurl4 libsndfile1 libjpeg62-turbo libdbus-1-3; do
  [[ "$recommends" == *"$dep"* ]] || fail "Recommends lacks $dep: $recommends"
  [[ "$depends" != *"$dep"* ]] || fail "Depends names $dep: $depends"
done
[[ "$depends" != *fonts-noto* ]] || fail "Depends names a Noto font: $depends"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -qx -- '\./usr/lib/\(.*/\)\?linerunner/linerunner-desktop\.so' <<<"$files" || fail "the package lacks the desktop module"
icons=""
for size in 16 32 48 64 128 256 512; do icons+=" ./usr/share/icons/hicolor/${size}x$size/apps/linerunner.png"; done
for f in ./usr/games/linerunner ./usr/share/linerunner/project.yaml ./usr/share/linerunner/scripts/demo-finish.txt \
         ./usr/share/applications/linerunner.desktop $icons ./usr/share/icons/hicolor/scalable/apps/linerunner.svg \
         ./usr/share/metainfo/org.linerunner.linerunner.metainfo.xml ./usr/share/man/man6/linerunner.6.gz \
         ./usr/share/bash-completion/completions/linerunner ./usr/share/zsh/vendor-completions/_linerunner \
         ./usr/share/doc/linerunner/copyright ./usr/share/doc/linerunner/changelog.gz \
         ./usr/share/doc/linerunner/screenshots/menu.png ./usr/share/doc/linerunner/README.md \
         ./usr/share/doc/linerunner/docs/desktop.md; do
  grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done
! grep -q '^\./usr/bin/' <<<"$files" || fail "a game's binary belongs in /usr/games"

# A throw-away root: dpkg needs its database there; the libraries come from this machine.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" "$ddeb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
bin="$root/usr/games/linerunner"
[ -x "$bin" ] || fail "no installed binary"
grep -q "^Exec=/usr/games/linerunner$" "$root/usr/share/applications/linerunner.desktop" || fail "the menu entry does not start the binary"
desktop-file-validate "$root/usr/share/applications/linerunner.desktop" || fail "the menu entry does not validate"
[ "$("$bin" --version)" = "linerunner $(dpkg-deb -f "$deb" Version)" ] || fail "the binary's version is not the package's"
# The debug symbols are found by the binary's build id.
id=$(readelf -n "$bin" | sed -n 's/.*Build ID: //p')
[ -s "$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fail "no debug symbols for build id $id"

# The metainfo validates as packaged, and with screenshots as a build that publishes them writes it.
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/org.linerunner.linerunner.metainfo.xml" >"$work/as.txt" 2>&1 \
  || { cat "$work/as.txt"; fail "the metainfo does not validate"; }
cmake -DIN="$source_dir/packaging/linerunner.metainfo.xml.in" -DOUT="$work/shots.metainfo.xml" -DID=org.linerunner.linerunner \
      -DPROJECT_VERSION="$(dpkg-deb -f "$deb" Version)" -DSCREENSHOT_URL=https://linerunner.example.org/screenshots \
      -P "$source_dir/packaging/metainfo.cmake"
grep -q '<image>https://linerunner.example.org/screenshots/menu.png</image>' "$work/shots.metainfo.xml" || fail "no screenshots listed"
appstreamcli validate --pedantic --no-net "$work/shots.metainfo.xml" >"$work/as.txt" 2>&1 \
  || { cat "$work/as.txt"; fail "the metainfo with screenshots does not validate"; }

# man finds the page where the package put it.
[ "$(MANPATH="$root/usr/share/man" man -w 6 linerunner)" = "$root/usr/share/man/man6/linerunner.6.gz" ] || fail "man 6 linerunner finds no page"

# Tab completion in bash, as bash-completion loads it: commands, options, the installed game's
# scene names (found from the binary's place) and the kinds of watch.
complete_line() {
  bash -c 'source /usr/share/bash-completion/bash_completion
           source "$1"; shift
           COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
           _linerunner; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
    _ "$root/usr/share/bash-completion/completions/linerunner" "$@"
}
export PATH="$root/usr/games:$PATH"
for case in "linerunner p|play prefs " "linerunner play --sc|--scene --screenshot " \
            "linerunner run --scene cl|classic classic-auto " "linerunner play --scene fl|flag " \
            "linerunner run --watch load|loading loadprogress " "linerunner prefs set key i|int " \
            "linerunner types --v|--version "; do
  IFS='|' read -r line want <<<"$case"
  # shellcheck disable=SC2086
  got=$(complete_line $line)
  [ "$got" = "$want" ] || fail "completing '$line': '$got', not '$want'"
done
# The same in an interactive zsh with the installed completion loaded.
timeout 120 zsh "$(dirname "$0")/zsh_completion.zsh" "$root/usr/share/zsh/vendor-completions" \
    "linerunner ty" types "linerunner play --scr" --screenshot "linerunner run --scene de" demo \
    "linerunner run --watch loa" loadprogress || fail "zsh completion"

# No display, a home of its own, and XDG paths that hold no content: only the installed tree can serve.
mkdir -p "$work/home"
play() {
  env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u LINERUNNER_DATA HOME="$work/home" \
      XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state" XDG_DATA_DIRS="$work/nowhere" \
      "$bin" play "$@" >"$work/out.txt" 2>"$work/err.txt" \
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

dpkg --root="$root" --force-not-root -r linerunner-dbgsym linerunner >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
[ ! -e "$bin" ] && [ ! -e "$root/usr/share/linerunner" ] || fail "files left after removal"
echo "package test: $(basename "$deb") and its debug symbols pass lintian and appstreamcli, installed, played the demo to the finish and were removed"
