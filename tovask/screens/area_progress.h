// The "nn% Complete" line of a pass over FILES.QX, at start and for /LIST.
#pragma once

#include "common/area_reading.h"
#include "platform/console/console.h"
#include "tovask/tables/number_text.h"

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
  // A record that leaves the figure as it stood draws nothing: a file of a
  // thousand areas costs a hundred redraws, not a thousand. The first always
  // draws, turning the yellow 0 white.
  PercentSteps figures_;
};

}  // namespace qx::tovask
