/*
 * Works out counts and sizes by walking the whole table on each call; empty rows add no bytes
 * because their size is 0.
 */
#include "tovask/file_table.h"

namespace qx::tovask {

int FileList::files_loaded() const {
  int count = 0;
  for (const FileEntry& file : file_table) count += file.empty() ? 0 : 1;
  return count;
}

int64_t FileList::files_loaded_size() const {
  int64_t size = 0;
  for (const FileEntry& file : file_table) size += file.file_size;
  return size;
}

TagTotals FileList::tag_totals(const AreaTable& areas) const {
  TagTotals totals;
  for (int n = 1; n <= FILE_TABLE_ROWS; ++n) {
    const FileEntry& file = row(n);
    // A file whose individual area is not in the table, or is on no table drive, still enters the
    // overall totals, only not a drive's. While individual areas are not counted, the tag alone
    // decides.
    if (file.move_to_area != AreaNumber::none && individual_areas_counted) {
      if (const std::optional<int> area_row = areas.find_area_row(file.move_to_area)) {
        const AreaEntry& area = areas.row(*area_row);
        if (area.on_table_drive()) {
          const auto drive = static_cast<size_t>(area.drive());
          totals.drive_tagged_files[drive] += 1;
          totals.drive_tagged_size[drive] += file.file_size;
        }
      }
    } else if (!file.tagged) {
      continue;
    }
    totals.tagged_count += 1;
    totals.tagged_size += file.file_size;
  }
  return totals;
}

}  // namespace qx::tovask
