/*
 * Builds list rows from HDR records and works out the list's counts by walking the table on each
 * call. Row 0 and unfilled rows add nothing, since a default entry has an empty name and size 0.
 */
#include "tovask/tables/file_table.h"

#include "platform/files/dos_name.h"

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
    // A file whose individual area is not in the table, or is off C: to Z:, still reaches the
    // overall totals but no drive's. While individual areas are not counted, such a file counts
    // only if it is tagged.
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

FileEntry file_entry_of(const HdrRecord& record, RecordNumber number) {
  FileEntry entry;
  // tagged and move_to_area are not set here, so a new row starts untagged and without an
  // individual area.
  entry.file_name = dos_upper(record.file_name());
  entry.hdr_record = number;
  entry.flags = record.flags();
  entry.download_count = record.download_count();
  entry.file_date = record.file_date();
  entry.upload_date = record.upload_date();
  entry.description_offset = record.description_offset();
  entry.file_size = record.file_size();
  return entry;
}

}  // namespace qx::tovask
