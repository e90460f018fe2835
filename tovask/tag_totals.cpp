#include "tovask/tag_totals.h"

#include "tovask/area_table.h"

namespace qx::tovask {

void compute_tag_totals(TovaskState& state) {
  state.tagged_count = 0;
  state.tagged_size = 0;
  state.drive_tagged_files.fill(0);
  state.drive_tagged_size.fill(0);
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    const FileEntry& file = state.file_table[static_cast<size_t>(row)];
    if (file.move_to_area != AreaNumber::none) {
      const AreaEntry& area =
          state.area_table[static_cast<size_t>(find_area_row(state, file.move_to_area))];
      if (area.on_table_drive()) {
        const auto drive = static_cast<size_t>(area.drive());
        state.drive_tagged_files[drive] += 1;
        state.drive_tagged_size[drive] += file.file_size;
      }
    } else if (!file.tagged) {
      continue;
    }
    state.tagged_count += 1;
    state.tagged_size += file.file_size;
  }
}

}  // namespace qx::tovask
