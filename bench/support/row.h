// The line each benchmark gives for every figure, which scripts/bench.sh
// gathers into one table: ROW, the job, its median, the plain baseline's
// median, their ratio (of the medians, unless the benchmark takes its own, such
// as the median of ratios within turns) and the target ratio ("-" for none),
// separated by tabs. Times are in ms; a job measured in another unit names it.
#pragma once

#include <cstdio>
#include <string_view>

namespace qx::bench {

inline void print_row(std::string_view job, double measured, double baseline,
                      std::string_view target, double ratio) {
  std::printf("ROW\t%.*s\t%.3f\t%.3f\t%.3f\t%.*s\n", static_cast<int>(job.size()), job.data(),
              measured, baseline, ratio, static_cast<int>(target.size()), target.data());
}

inline void print_row(std::string_view job, double measured, double baseline,
                      std::string_view target) {
  print_row(job, measured, baseline, target, measured / baseline);
}

}  // namespace qx::bench
