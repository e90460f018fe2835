/*
 * Recounts the tagged files from the file table and draws the result on row 14. The drawing
 * function runs the count first and then reads the totals from the shared state, so a change to
 * the table shows at the next redraw.
 */
#include "tovask/tag_totals.h"

#include "platform/console/colours.h"
#include "tovask/area_table.h"
#include "tovask/number_text.h"

namespace qx::tovask {

void compute_tag_totals(TovaskState& state) {
  state.tagged_count = 0;
  state.tagged_size = 0;
  state.drive_tagged_files.fill(0);
  state.drive_tagged_size.fill(0);
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    const FileEntry& file = state.file_table[static_cast<size_t>(row)];
    if (file.move_to_area != AreaNumber::none) {
      // An area number without a row in the area table skips only the drive totals; the file still
      // reaches the overall count below. An untagged 2000-byte file bound for D: and a tagged
      // 3000-byte file with no area give 2 files and 5000 bytes, with D: holding 1 and 2000.
      if (const std::optional<int> area_row = find_area_row(state, file.move_to_area)) {
        const AreaEntry& area = state.area_table[static_cast<size_t>(*area_row)];
        if (area.on_table_drive()) {
          const auto drive = static_cast<size_t>(area.drive());
          state.drive_tagged_files[drive] += 1;
          state.drive_tagged_size[drive] += file.file_size;
        }
      }
    } else if (!file.tagged) {
      continue;
    }
    state.tagged_count += 1;
    state.tagged_size += file.file_size;
  }
}

void show_tag_status(TovaskState& state) {
  Console& console = state.console;
  compute_tag_totals(state);
  console.goto_xy(1, 14);
  console.clear_to_eol();
  console.set_colors(colour::Cyan, colour::Black);
  console.write("    Tagged : ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write_number(state.tagged_count, 5);
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write(format_thousands(state.tagged_size / 1024) + "K");
}

}  // namespace qx::tovask
