#!/usr/bin/env bash
# The display oracle's long run: random editing sessions in real document windows, each step
# compared with Qt's own rendering of the same document (tests/app/tst_display.cpp).
# Usage: scripts/display-oracle.sh [TOTAL_STEPS] [STEPS_PER_SESSION] [FIRST_SEED]
# Every session runs twice, with Qt's layout and with the lazy one. Failing sessions print their
# seed and steps; pictures of a failure go to $CORVINA_DISPLAY_DUMP when it is set.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVINA_BUILD_DIR:-$here/build}
total=${1:-100000}
per=${2:-1000}
seed=${3:-1000}
[[ -x "$build/bin/tst_display" ]] || { echo "build tst_display first" >&2; exit 2; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 HOME=$home XDG_RUNTIME_DIR=$home/run
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache TMPDIR=$home
steps=0 failed=0 sessions=0
while ((steps < total)); do
  out=$(CORVINA_DISPLAY_SEED=$seed CORVINA_DISPLAY_STEPS=$per "$build/bin/tst_display" randomActions 2>&1)
  # Each call runs seeds $seed and $seed+1, each with both layouts.
  sessions=$((sessions + 4)); steps=$((steps + 4 * per))
  if grep -q '^FAIL!' <<<"$out"; then
    n=$(grep -c '^FAIL!' <<<"$out"); failed=$((failed + n))
    grep '^FAIL!' <<<"$out"
  fi
  seed=$((seed + 2))
  echo "after $steps steps in $sessions sessions: $failed disagreements"
done
echo "display oracle: $steps steps, $sessions sessions, $failed disagreements"
((failed == 0))
