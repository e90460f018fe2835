/*
 * Fills the file table from one area's HDR file, one row for each record in use, and keeps the row
 * count and the byte total beside it in the TovaskState. Rows start at index 1, so files_loaded is
 * also the index of the last filled row. Each row carries its record number, because skipped
 * unused records make row and record numbers drift apart.
 */
#include "tovask/file_loading.h"

#include "common/record_file.h"
#include "platform/files/dos_name.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/number_text.h"

namespace qx::tovask {

FileEntry file_entry_of(const HdrRecord& record, RecordNumber number) {
  FileEntry entry;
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

void load_file_list(TovaskState& state, AreaNumber area) {
  Console& console = state.console;
  // Cleared before the open, so a failed open leaves an empty list and not the previous area's
  // rows.
  state.file_table.fill(FileEntry{});
  state.files_loaded = 0;
  state.files_loaded_size = 0;
  state.files_cut_off = false;
  DosResult<DosFile> opened =
      state.files().open(state.db.name_of(DatabaseKind::hdr, value_of(area)), HDR_RECORD_SIZE);
  if (!opened.ok()) {
    console.write("\a");
    return;
  }
  DosFile& file = opened.value;
  const std::string where = "read " + file.dos_path();
  const DosResult<uint64_t> total = file.size_in_records();
  check(total.code, where);
  HdrRecord record;
  // The record count is known, so each record costs one read; the check for a
  // partial record at the end follows the last whole one.
  uint64_t r = 1;
  for (; r <= total.value; ++r) {
    check(file.read_record(record.bytes), where);
    if (record.is_unused()) continue;
    // Tested when one more used record turns up, so a table filled exactly by the last used record
    // is not cut off.
    if (state.files_loaded == FILE_TABLE_ROWS) {
      state.files_cut_off = true;
      break;
    }
    console.write(percent_text(r, total.value));
    console.write("% Complete\r");
    console.present();
    state.files_loaded += 1;
    state.files_loaded_size += record.file_size();
    state.file_table[static_cast<size_t>(state.files_loaded)] =
        file_entry_of(record, RecordNumber{static_cast<uint32_t>(r)});
  }
  // After a cut-off whole records may still follow, so the read past the end is left out.
  if (!state.files_cut_off) (void)read_next_record(file, record.bytes);
  close_checked(file);
}

}  // namespace qx::tovask
