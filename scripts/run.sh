#!/usr/bin/env bash
# Installs what is missing, builds and launches Corvina.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
exec "${CORVINA_BUILD_DIR:-$here/build}/bin/corvina" "$@"
