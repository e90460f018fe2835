#!/usr/bin/env bash
# Builds the benchmarks in Release (BUILD_DIR, default build-release/) and runs
# each; every figure a benchmark measures against its plain baseline comes as a
# ROW line (bench/support/row.h), and all of them are gathered at the end into
# one table with the load average. QX_BENCH_QUICK=1 takes 3 runs of each figure
# instead of 7 or more, for a smoke run. Exits 1 when a benchmark failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build-release}"
BUILD_DIR="$build_dir" scripts/build.sh -DCMAKE_BUILD_TYPE=Release
output=$(mktemp)
trap 'rm -f "$output"' EXIT
failed=()
for b in "$build_dir"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" | tee -a "$output" || failed+=("$(basename "$b")")
done

echo
echo "== every figure against its plain baseline$([ -n "${QX_BENCH_QUICK:-}" ] && echo ' (quick runs)')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# A target is the largest ratio that passes ("1.5", "1.5 or less"); "-" is none set.
grep '^ROW' "$output" | awk -F'\t' '
  {
    job[NR] = $2; line[NR] = sprintf("%10.2f %10.2f %7.2f", $3, $4, $5)
    target[NR] = "-"; verdict[NR] = ""
    if (match($6, /^[0-9.]+/)) {
      target[NR] = substr($6, RSTART, RLENGTH)
      verdict[NR] = ($5 + 0 <= target[NR] + 0) ? "ok" : "OVER"
    }
    if (length($2) > width) width = length($2)
  }
  END {
    printf "%-" width "s %10s %10s %7s %7s\n", "job", "median", "baseline", "ratio", "target"
    for (i = 1; i <= NR; ++i) printf "%-" width "s %s %7s %s\n", job[i], line[i], target[i], verdict[i]
  }'
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
