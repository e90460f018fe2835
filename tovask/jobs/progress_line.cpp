#include "tovask/jobs/progress_line.h"

#include <string>

namespace qx::tovask {
namespace {

// Back to the line's start and erase it, as every terminal since the VT100 does.
constexpr std::string_view ERASE_LINE = "\r\x1b[K";

}  // namespace

void ProgressLine::show(std::string_view text) {
  if (!streams_.err_is_terminal || text == shown_) return;
  shown_ = text;
  streams_.err << ERASE_LINE << text << std::flush;
}

void ProgressLine::clear() {
  if (shown_.empty()) return;
  shown_.clear();
  streams_.err << ERASE_LINE << std::flush;
}

std::string place_among(uint64_t place, const ProgressLine& line) {
  if (line.total() == 0) return {};
  return std::to_string(place) + " of " + std::to_string(line.total());
}

}  // namespace qx::tovask
