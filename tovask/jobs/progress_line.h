// The line a job for scripts keeps on standard error while it works, for a
// sysop who runs it by hand: the share done and the name it works on, written
// over itself. Standard error that is no terminal (cron, a pipe, a log) gets
// nothing, so a script sees only what went wrong there.
#pragma once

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

  // "  42%  AREA 7" or "  42%  DOOM.ZIP" from the share as percent_text gives
  // it; written only when it changed.
  void show(std::string_view percent, std::string_view name);
  // Gone before a line of the report, so the two never mix.
  void clear();

 private:
  PlainStreams& streams_;
  std::string shown_;
};

}  // namespace qx::tovask
