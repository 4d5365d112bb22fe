#!/usr/bin/env bash
# Kills Corvina's saving of a 20 MB document with SIGKILL at random moments, N times, and checks
# that every kill left the old or the new file whole. Every other kill aims at the writing to
# the disk, the others anywhere in the save (see tests/safety/corvina_savehelper.cpp).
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

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The next line that is not "writing".
read_done() { local l; read -r l <&4; [[ $l == writing ]] && read -r l <&4; echo "$l"; }

# One undisturbed save gives the times over which the kills are spread.
start=$(now_ms)
echo save >&3; read -r line <&4; read -r line <&4
writing=$(now_ms)
read -r line <&4
[[ $line == "done saved" ]] || { echo "a save failed" >&2; exit 1; }
save_ms=$(( $(now_ms) - start )); write_ms=$(( $(now_ms) - writing ))

old=0 new=0 finished=0 bad=0
for ((run = 1; run <= runs; run++)); do
  before=$(cmp -s "$work/target" "$work/a.ref" && echo a || echo b)
  echo save >&3
  read -r saving pid <&4
  span=$save_ms
  if (( run % 2 )); then read -r line <&4; span=$write_ms; fi
  sleep "$(awk -v ms="$span" -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * ms * 1.2 / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  line=$(read_done)
  [[ $line == "done saved" ]] && finished=$((finished + 1))
  if cmp -s "$work/target" "$work/a.ref"; then now=a
  elif cmp -s "$work/target" "$work/b.ref"; then now=b
  else now=bad; bad=$((bad + 1)); echo "run $run: the file is neither version" >&2
  fi
  if [[ $now == "$before" ]]; then old=$((old + 1)); elif [[ $now != bad ]]; then new=$((new + 1)); fi
  rm -f "$work"/target?*
done
echo "$runs runs ($type, one save ${save_ms} ms, writing ${write_ms} ms): $old kept the old file," \
     "$new had the new one ($finished of them finished), $bad broken"
[[ $bad == 0 ]]
