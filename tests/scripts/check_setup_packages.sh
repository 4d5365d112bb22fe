#!/usr/bin/env bash
# scripts/setup.sh installs only what is missing and never removes a package: run with a fake
# dpkg-query (every package installed but those in FAKE_MISSING), sudo and apt-get (which only
# record their arguments) first on PATH, so nothing is installed.
# Usage: check_setup_packages.sh <path of setup.sh>
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
for p; do :; done
case " $FAKE_MISSING " in
  *" $p "*) exit 1 ;;
  *) printf 'install ok installed' ;;
esac
FAKE
cat >"$work/bin/apt-get" <<FAKE
#!/bin/sh
echo "\$*" >>"$work/apt.log"
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/bin/sh
exec "$@"
FAKE
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

failures=0
# expect <what> <missing packages> <options> <packages it must choose, one line>
expect() {
  local what=$1 missing=$2 options=$3 want=$4 got
  got=$( (FAKE_MISSING="$missing" bash "$setup" $options --print-missing || echo "(failed)") | tr '\n' ' ' | sed 's/ $//')
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: $what: chose [$got], expected [$want]"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect "nothing missing" "" "--tests" ""
expect "the user's full LibreOffice meets the need" "libreoffice-writer-nogui" "--tests" ""
expect "the headless LibreOffice meets the need" "libreoffice-writer" "--tests" ""
expect "no LibreOffice: the headless one" "libreoffice-writer-nogui libreoffice-writer" "--tests" \
  "libreoffice-writer-nogui"
expect "test tools only with --tests" "libreoffice-writer-nogui libreoffice-writer pandoc" "" ""
expect "missing ones in order" "pandoc cmake" "--tests" "cmake pandoc"

# The real install step, with the fakes: only the missing packages, never removing any.
FAKE_MISSING="libreoffice-writer-nogui pandoc" bash "$setup" --tests --no-build >/dev/null || true
install=$(grep '^install ' "$work/apt.log" || true)
if [[ "$install" != *"--no-remove"* || "$install" != *" pandoc" || "$install" == *libreoffice* ]]; then
  echo "FAIL: apt-get was asked: $install"
  failures=$((failures + 1))
else
  echo "ok: apt-get installs only what is missing, with --no-remove"
fi
rm -f "$work/apt.log"
FAKE_MISSING="" bash "$setup" --tests --no-build >/dev/null || true
if [[ -e "$work/apt.log" ]]; then
  echo "FAIL: apt-get run with nothing missing: $(cat "$work/apt.log")"
  failures=$((failures + 1))
else
  echo "ok: nothing missing, apt-get not run"
fi

((failures == 0))
