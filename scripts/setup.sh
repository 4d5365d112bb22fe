#!/usr/bin/env bash
# Installs the Debian packages Corvina needs (only those missing) and builds it. Nothing the
# user installed is ever removed or replaced: a need that an installed package already meets
# is skipped, and apt-get is told to stop rather than remove anything.
# Usage: scripts/setup.sh [--tests] [--no-build] [--print-missing]
#   --tests          also installs what the test suite uses
#   --no-build       only installs
#   --print-missing  prints the packages it would install, one a line, and does nothing else
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVINA_BUILD_DIR:-$here/build}

pkgs=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev
      qt6-qpa-plugins libqt6svg6 qt6-webengine-dev qt6-image-formats-plugins libgl-dev libbenchmark-dev
      qt6-speech-dev qt6-speech-flite-plugin qt6-speech-speechd-plugin speech-dispatcher
      speech-dispatcher-flite fonts-dejavu-core fonts-liberation2 xvfb xauth wamerican
      desktop-file-utils appstream libwmf-dev libemf2svg-dev pkg-config libx11-dev)
tests=0; build_too=1; print_only=0
for arg in "$@"; do
  case "$arg" in
    --tests) tests=1 ;;
    --no-build) build_too=0 ;;
    --print-missing) print_only=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
# A need written "a|b" is met by either package; the first is installed when neither is.
# The headless LibreOffice would replace a full one the user has, so either will do.
if ((tests)); then
  pkgs+=("libreoffice-writer-nogui|libreoffice-writer" abiword pandoc clang poppler-utils pulseaudio)
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The packages of the needs no installed package meets.
missing_packages() {
  local need alt met
  for need in "$@"; do
    met=0
    IFS='|' read -ra alts <<<"$need"
    for alt in "${alts[@]}"; do
      if installed "$alt"; then met=1; break; fi
    done
    ((met)) || echo "${alts[0]}"
  done
}

mapfile -t missing < <(missing_packages "${pkgs[@]}")
if ((print_only)); then
  ((${#missing[@]})) && printf '%s\n' "${missing[@]}"
  exit 0
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""; [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends --no-remove \
    "${missing[@]}"
fi

((build_too)) || exit 0
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
