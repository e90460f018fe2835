// The "nn% Complete" line of a pass over FILES.QX, at start and for /LIST.
#pragma once

#include "common/area_reading.h"
#include "platform/console/console.h"

namespace qx::tovask {

class AreaProgress {
 public:
  explicit AreaProgress(Console& console) : console_(console) {}

  // "  0% Complete" in yellow when the file is open; the colours go back to white.
  void opened();
  // The percentage of records read, over the figure at the line's start.
  void show(const AreaRead& read);

 private:
  Console& console_;
  // The first record that changes the figure the last show() wrote. A record
  // before it draws nothing: a file of a thousand areas costs a hundred
  // redraws, not a thousand. The first always draws, turning the yellow 0 white.
  uint64_t next_change_ = 0;
};

}  // namespace qx::tovask
