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

// The medians of `rounds` runs of each, in seconds. Each round starts with
// the other one: whichever runs second finds the caches warmed by the first,
// so a fixed order would favour one side.
struct PairedMedians {
  double ours = 0;
  double baseline = 0;
};

template <typename Ours, typename Baseline>
PairedMedians paired_medians(int rounds, Ours&& ours, Baseline&& baseline) {
  std::vector<double> ours_times, baseline_times;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) ours_times.push_back(seconds_of(ours));
    baseline_times.push_back(seconds_of(baseline));
    if (round % 2 == 1) ours_times.push_back(seconds_of(ours));
  }
  return {median(ours_times), median(baseline_times)};
}

}  // namespace qx::bench
