/*
 * Redraws the file list's tagged line from totals taken afresh on each call, so it suits any
 * moment after a tag has changed.
 */
#include "tovask/screens/tag_status.h"

#include "platform/console/colours.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

void show_tag_status(TovaskState& state) {
  Console& console = state.console;
  // Set before the totals are taken, so that they take in the individual areas.
  state.list.individual_areas_counted = true;
  const TagTotals totals = state.tag_totals();
  console.goto_xy(1, 14);
  console.clear_to_eol();
  console.set_colors(colour::Cyan, colour::Black);
  console.write("    Tagged : ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write_number(totals.tagged_count, 5);
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write(format_thousands(totals.tagged_size / 1024) + "K");
}

}  // namespace qx::tovask
