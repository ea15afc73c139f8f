#!/usr/bin/env bash
# Builds the libraries of the web build to WebAssembly from Debian's own sources, at pinned
# versions, into a folder kept between builds. The folder is named for the versions, the
# compiler and this script, so a second run on the same machine builds nothing.
#
#   bash scripts/web-deps.sh          prints the folder (the prefix to build the game against)
#
# Needs root the first time (deb-src lines, emscripten, dpkg-dev, fonttools); afterwards only emcc.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# package=version of every source, as bookworm's archive holds them.
pins=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  libjpeg-turbo=1:2.1.5-2
  libogg=1.3.5-3
  libvorbis=1.3.7-1
  libyaml=0.2.5-1
  sqlite3=3.40.1-2+deb12u2
  bullet=3.24+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libsdl2=2.26.5+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
)
# Header-only libraries, copied from the Debian packages the native build uses.
header_packages=(libfmt-dev libcli11-dev libglm-dev)
# What the page's build uses besides: fonttools cuts the CJK face down to the game's texts.
page_packages=(fonttools fonts-noto-core fonts-noto-cjk)

log() { echo "web-deps: $*" >&2; }

ensure_tools() {
  local missing=()
  for p in emscripten dpkg-dev tcl "${header_packages[@]}" "${page_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local sources=/etc/apt/sources.list.d/linerunner-src.sources
  if [ ! -f "$sources" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    log "adding bookworm's source lines ($sources)"
    cat >"$sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
}

ensure_tools
emver=$(emcc --version)
emver=${emver%%$'\n'*}
# Raise when the way a library is built changes: the folder is named for it with the versions.
recipe=1
key=${LR_WEB_DEPS_KEY:-$(printf '%s\n' "${pins[@]}" "$emver" "recipe $recipe" | sha256sum | cut -c1-16)}
cache=${LR_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/linerunner/web-deps}
prefix=$cache/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
mkdir -p "$cache"
# One build at a time: a second run waits for the first and then finds its libraries.
exec 9>"$cache/.lock-$key"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
jobs=${LR_WEB_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
# CMake's try-run checks go through an emulator of ours: emcmake's passes node an option node 20
# no longer takes.
emulator=$root/cmake/web/node-emulator.sh

fetch() { # package=version -> extracted source folder on stdout
  local pin=$1 pkg=${1%%=*}
  (cd "$work/src" && apt-get source -qq --download-only "$pin" >/dev/null 2>&1) || {
    log "cannot fetch the source of $pin"
    exit 1
  }
  local dsc
  dsc=$(ls "$work/src/${pkg}"_*.dsc | head -1)
  local dir=$work/src/$pkg
  rm -rf "$dir"
  dpkg-source -q --no-check -x "$dsc" "$dir" >/dev/null 2>&1
  echo "$dir"
}

cmake_build() { # source dir, build name, cmake options...
  local src=$1 name=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}

build_zlib() {
  local src
  src=$(fetch "${pins[0]}")
  log "zlib"
  # zlib's own configure: its CMake file builds a shared library emscripten cannot make.
  (cd "$src" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
    >"$work/zlib.log" 2>&1 || { tail -30 "$work/zlib.log" >&2; exit 1; }
}

build_png() {
  log "libpng"
  cmake_build "$(fetch "${pins[1]}")" png -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_jpeg() {
  log "libjpeg-turbo"
  cmake_build "$(fetch "${pins[2]}")" jpeg -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}

build_ogg() {
  log "libogg"
  cmake_build "$(fetch "${pins[3]}")" ogg -DINSTALL_DOCS=OFF
}

build_vorbis() {
  log "libvorbis"
  cmake_build "$(fetch "${pins[4]}")" vorbis -DOGG_ROOT="$prefix"
}

build_yaml() {
  log "libyaml"
  cmake_build "$(fetch "${pins[5]}")" yaml -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=lib/cmake/yaml
}

build_sqlite() {
  local src
  src=$(fetch "${pins[6]}")
  log "sqlite (amalgamation first)"
  # The amalgamation is generated with the machine's own compiler and tclsh, then compiled for
  # the web with the options the native build's Debian library has that matter here.
  (mkdir -p "$work/build-sqlite" && cd "$work/build-sqlite" && "$src/configure" --disable-tcl >/dev/null &&
    make sqlite3.c >/dev/null) >"$work/sqlite.log" 2>&1 || { tail -30 "$work/sqlite.log" >&2; exit 1; }
  emcc -O2 -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA >>"$work/sqlite.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
  cp "$work/build-sqlite/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$work/build-sqlite/sqlite3.h" "$prefix/include/"
}

build_bullet() {
  log "bullet"
  cmake_build "$(fetch "${pins[7]}")" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
}

build_freetype() {
  log "freetype"
  cmake_build "$(fetch "${pins[8]}")" freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
}

build_harfbuzz() {
  log "harfbuzz"
  cmake_build "$(fetch "${pins[9]}")" harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GOBJECT=OFF
}

build_sdl() {
  log "SDL2"
  cmake_build "$(fetch "${pins[10]}")" sdl -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}

build_sdl_ttf() {
  log "SDL2_ttf"
  cmake_build "$(fetch "${pins[11]}")" sdl_ttf -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

copy_headers() {
  log "header-only libraries"
  cp -r /usr/include/fmt /usr/include/CLI /usr/include/glm "$prefix/include/"
}

for step in zlib png jpeg ogg vorbis yaml sqlite bullet freetype harfbuzz sdl sdl_ttf; do
  # Each library is kept as it is built, so a run cut short goes on where it stopped.
  [ -f "$prefix/.built-$step" ] && continue
  "build_$step"
  touch "$prefix/.built-$step"
done
copy_headers
printf '%s\n' "${pins[@]}" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
