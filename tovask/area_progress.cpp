/*
 * Draws a running percentage on one console line, skipping the records that leave its figure
 * unchanged.
 */
#include "tovask/area_progress.h"

#include "platform/console/colours.h"
#include "tovask/number_text.h"

namespace qx::tovask {

void AreaProgress::opened() {
  console_.set_colors(colour::Yellow, colour::Black);
  console_.write("  0% Complete");
  console_.set_colors(colour::White, colour::Black);
}

void AreaProgress::show(const AreaRead& read) {
  const auto done = static_cast<uint64_t>(read.area);
  if (done < next_change_) return;
  // At 4%, say, this is the first record count that reaches 5%.
  next_change_ = first_done_reaching(percent_of(done, read.total) + 1, read.total);
  console_.write("\r");
  console_.write(percent_text(done, read.total));
  console_.present();
}

}  // namespace qx::tovask
