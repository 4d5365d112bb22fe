#!/usr/bin/env bash
# Installs the Debian packages Corvina needs (only those missing) and builds it.
# Usage: scripts/setup.sh [--tests] [--no-build]
#   --tests     also installs what the test suite uses
#   --no-build  only installs
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVINA_BUILD_DIR:-$here/build}

pkgs=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev
      qt6-qpa-plugins libqt6svg6 qt6-webengine-dev qt6-image-formats-plugins libgl-dev libbenchmark-dev
      qt6-speech-dev qt6-speech-flite-plugin fonts-dejavu-core fonts-liberation2 xvfb xauth wamerican
      desktop-file-utils appstream libwmf-dev libemf2svg-dev pkg-config)
tests=0; build_too=1
for arg in "$@"; do
  case "$arg" in
    --tests) tests=1 ;;
    --no-build) build_too=0 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
if ((tests)); then
  pkgs+=(libreoffice-writer-nogui abiword pandoc clang poppler-utils)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""; [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

((build_too)) || exit 0
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
