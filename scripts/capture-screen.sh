#!/usr/bin/env bash
# Takes a new capture of tovask's file list on a fresh sample BBS (from the
# built program in a terminal emulator, by the README screen test) into the
# README's first screen.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
scripts/build.sh "$@"
rm -f "$build_dir/README.md.captured"
"$build_dir/bin/conventions_tests" --gtest_filter='ReadmeScreen.IsWhatTovaskDrawsOnTheSampleBbs' \
  >/dev/null || true
if [ ! -s "$build_dir/README.md.captured" ]; then
  echo "No capture was made: run $build_dir/bin/conventions_tests --gtest_filter='ReadmeScreen.*'" >&2
  exit 1
fi
cp "$build_dir/README.md.captured" README.md
echo "README.md now shows the screen as tovask draws it."
