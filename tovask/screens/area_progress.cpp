/*
 * Draws a running percentage that overwrites itself in place, passing over records that leave the
 * figure unchanged.
 */
#include "tovask/screens/area_progress.h"

#include "platform/console/colours.h"

namespace qx::tovask {

void AreaProgress::opened() {
  console_.set_colors(colour::Yellow, colour::Black);
  console_.write("  0% Complete");
  console_.set_colors(colour::White, colour::Black);
}

void AreaProgress::show(const AreaRead& read) {
  const auto done = static_cast<uint64_t>(read.area);
  if (!figures_.new_figure(done, read.total)) return;
  // Only the figure is rewritten; "% Complete" stays from opened().
  console_.write("\r");
  console_.write(percent_text(done, read.total));
  console_.present();
}

}  // namespace qx::tovask
