#include "tovask/jobs/progress_line.h"

#include <string>

namespace qx::tovask {
namespace {

// Back to the line's start and erase it, as every terminal since the VT100 does.
constexpr std::string_view ERASE_LINE = "\r\x1b[K";

}  // namespace

void ProgressLine::show(std::string_view percent, std::string_view name) {
  if (!streams_.err_is_terminal) return;
  std::string text(percent);
  text.append("%  ").append(name);
  if (text == shown_) return;
  shown_ = text;
  streams_.err << ERASE_LINE << text << std::flush;
}

void ProgressLine::clear() {
  if (shown_.empty()) return;
  shown_.clear();
  streams_.err << ERASE_LINE << std::flush;
}

}  // namespace qx::tovask
