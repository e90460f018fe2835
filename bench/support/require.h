// A benchmark whose timed work did not do what it should ends at once: a
// figure for work not done would mislead. For the steps that are system
// calls, the system's last error is told too.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qx::bench {

inline void require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "benchmark check failed: %s (last error: %s)\n", what, std::strerror(errno));
  std::exit(1);
}

}  // namespace qx::bench
