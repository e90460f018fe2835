// What every benchmark times with: the wall-clock seconds of one piece of
// work, and the median of several runs (one slow run says little).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

namespace qx::bench {

// Runs of each figure: `full`, or 3 when QX_BENCH_QUICK is set, for a smoke
// run that only shows every benchmark still works.
inline int rounds(int full) {
  return std::getenv("QX_BENCH_QUICK") != nullptr ? 3 : full;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Work>
double seconds_of(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Work>
double milliseconds_of(Work&& work) {
  return 1000 * seconds_of(std::forward<Work>(work));
}

}  // namespace qx::bench
