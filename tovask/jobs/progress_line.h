// The line a job for scripts keeps on standard error while it works, for a
// sysop who runs it by hand: where it is among its items, the name it works
// on and the share of it done, written over itself:
//
//   Area 523 (17 of 40)  42%
//   312 of 900 files  DOOM.ZIP  42%
//
// Standard error that is no terminal (cron, a pipe, a log) gets nothing, so a
// script sees only what went wrong there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/program_definition.h"

namespace qx::tovask {

class ProgressLine {
 public:
  explicit ProgressLine(PlainStreams& streams) : streams_(streams) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { clear(); }

  // How many items the job has (areas, files); 0 when it has one.
  void set_total(uint64_t total) { total_ = total; }
  uint64_t total() const { return total_; }

  // The line as it stands now; written only when it changed.
  void show(std::string_view text);
  // Gone before a line of the report, so the two never mix.
  void clear();

 private:
  PlainStreams& streams_;
  uint64_t total_ = 0;
  std::string shown_;
};

// "17 of 40": an item's place among the job's; empty when the job has one.
std::string place_among(uint64_t place, const ProgressLine& line);

}  // namespace qx::tovask
