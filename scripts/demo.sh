#!/usr/bin/env bash
# Builds the programs (not the tests: the first screen comes sooner), creates the
# sample BBS under sample-bbs/ when it is not there yet, and starts a program on it
# (default: tovask, else merrith).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DBUILD_TESTING=OFF
program="${1:-tovask}"
if [ ! -x "build/bin/$program" ]; then
  if [ $# -eq 0 ] && [ -x build/bin/merrith ]; then
    program=merrith
  else
    echo "The program '$program' is not built yet (build/bin/$program is missing)." >&2
    exit 1
  fi
fi
sample="$(pwd)/sample-bbs"
if [ ! -f "$sample/c/QX/CONFIG.QX" ]; then
  build/bin/make-sample-bbs "$sample" >/dev/null
fi
export QX_DRIVES="C=$sample/c;D=$sample/d;E=$sample/e"
export QX='C:\QX'
cd "$sample/c/QX"
exec "$OLDPWD/build/bin/$program"
