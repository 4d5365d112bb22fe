#!/usr/bin/env bash
# Kills Corvina's saving of a 20 MB document with SIGKILL at random moments, N times, and checks
# that every kill left the old or the new file whole.
# Usage: scripts/kill-during-save.sh N [rtf|text]     (builds corvina_savehelper first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVINA_BUILD_DIR:-$here/build}
runs=${1:?usage: $0 N [rtf|text]}
type=${2:-rtf}
cmake --build "$build" --target corvina_savehelper >/dev/null
helper=$build/bin/corvina_savehelper
work=$(mktemp -d)
trap 'exec 3>&- 4<&- 2>/dev/null || true; rm -rf "$work"' EXIT
"$helper" prepare "$work" 20 "$type" >/dev/null 2>"$work/prepare.log" || { cat "$work/prepare.log" >&2; exit 1; }
mkfifo "$work/in" "$work/out"
"$helper" loop "$work" <"$work/in" >"$work/out" 2>/dev/null &
exec 3>"$work/in" 4<"$work/out"
read -r line <&4
[[ $line == ready ]] || { echo "helper did not start" >&2; exit 1; }

# One undisturbed save gives the time over which the kills are spread.
start=$(date +%s%N)
echo save >&3; read -r line <&4; read -r line <&4
save_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[[ $line == "done saved" ]] || { echo "a save failed" >&2; exit 1; }

old=0 new=0 finished=0 bad=0
for ((run = 1; run <= runs; run++)); do
  before=$(cmp -s "$work/target" "$work/a.ref" && echo a || echo b)
  echo save >&3
  read -r saving pid <&4
  sleep "$(awk -v ms="$save_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * ms * 1.1 / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  read -r done how <&4
  [[ $how == saved ]] && finished=$((finished + 1))
  if cmp -s "$work/target" "$work/a.ref"; then now=a
  elif cmp -s "$work/target" "$work/b.ref"; then now=b
  else now=bad; bad=$((bad + 1)); echo "run $run: the file is neither version" >&2
  fi
  if [[ $now == "$before" ]]; then old=$((old + 1)); elif [[ $now != bad ]]; then new=$((new + 1)); fi
  rm -f "$work"/target.*
done
echo "$runs runs ($type, one save ${save_ms} ms): $old kept the old file, $new had the new one" \
     "($finished of them finished), $bad broken"
[[ $bad == 0 ]]
