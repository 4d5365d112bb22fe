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
# A roomy placement (twips) so the picture shows the whole frame.
mkdir -p "$tmphome/config/Corvina"
cat > "$tmphome/config/Corvina/Corvina.ini" <<INI
[Settings]
MainLeft=600
MainTop=600
MainWidth=16500
MainHeight=11000
[StartUp]
ShowTip=0
INI
DISPLAY=$display HOME=$tmphome XDG_CONFIG_HOME=$tmphome/config "$build/bin/corvina" &
app=$!
sleep "$wait"
# Optional: type text into the editor first (needs xdotool).
if [[ -n "${SHOT_TYPE:-}" ]] && command -v xdotool >/dev/null; then
  DISPLAY=$display xdotool type --delay 20 "$SHOT_TYPE"
  sleep 1
fi
DISPLAY=$display import -window root "$out"
echo "saved $out"
