#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/), warnings as errors;
# extra arguments go to cmake. Everything is built, tests included, unless
# -DBUILD_TESTING=OFF is given: then only the programs and the sample BBS
# generator, and no test library needs to be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
needs="tests"
case " $* " in *" -DBUILD_TESTING=OFF "*) needs="" ;; esac
"$(pwd)/scripts/install-deps.sh" $needs
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DQX_WERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$build_dir"
