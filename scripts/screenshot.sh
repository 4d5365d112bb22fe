#!/usr/bin/env bash
# Launches the built program under Xvfb and saves a screenshot of the screen.
# Usage: scripts/screenshot.sh [out.png] [seconds-to-wait] [-- program args]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-screenshot.png}; wait=${2:-3}
build=${CORVINA_BUILD_DIR:-$here/build}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
tmphome=$(mktemp -d)
DISPLAY=$display HOME=$tmphome XDG_CONFIG_HOME=$tmphome/config "$build/bin/corvina" &
app=$!
sleep "$wait"
DISPLAY=$display import -window root "$out"
echo "saved $out"
