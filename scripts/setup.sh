#!/usr/bin/env bash
# Installs the Debian packages linerunner builds and runs with. Safe to run again:
# packages that are already installed are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libsdl2-dev libsdl2-ttf-dev libopenal-dev libsndfile1-dev libvorbis-dev
  libsqlite3-dev libyaml-dev libglm-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libgles-dev libegl-dev
  libcurl4-openssl-dev libjpeg-dev libfontconfig-dev libdbus-1-dev dbus-daemon
  libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-14-dev clang-format
  # The fonts the package requires (Latin, Thai), and the Noto faces the game prefers, CJK among them.
  fonts-dejavu-core fonts-tlwg-waree-ttf fonts-noto-core fonts-noto-cjk
  # What the package test checks the package with, and the tools its checks use.
  lintian appstream desktop-file-utils man-db bash-completion zsh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
