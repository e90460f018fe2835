/*
 * Draws the percentage in place: a carriage return takes the cursor back so that new text covers
 * the old, and text equal to the last one drawn is skipped.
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
  std::string text = percent_text(static_cast<uint64_t>(read.area), read.total);
  if (text == shown_) return;
  console_.write("\r");
  console_.write(text);
  console_.present();
  shown_ = std::move(text);
}

}  // namespace qx::tovask
