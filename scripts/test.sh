#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite (offscreen).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVINA_BUILD_DIR:-$here/build}
"$here/scripts/setup.sh" --tests
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
