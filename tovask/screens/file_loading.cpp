#include "tovask/screens/file_loading.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

constexpr uint64_t LOAD_BLOCK_RECORDS = 512;

}  // namespace

void load_file_list(TovaskState& state, AreaNumber area) {
  Console& console = state.console;
  FileList& list = state.list;
  list.file_table.fill(FileEntry{});
  list.files_cut_off = false;
  list.individual_areas_counted = true;
  int loaded = 0;
  DosResult<DosFile> opened =
      state.bbs.files().open(state.bbs.db.name_of(DatabaseKind::hdr, area), HDR_RECORD_SIZE);
  if (!opened.ok()) {
    console.write("\a");
    return;
  }
  DosFile& file = opened.value;
  const std::string where = "read " + file.dos_path();
  const DosResult<uint64_t> total = file.size_in_records();
  check(total.code, where);
  if (total.value > MAX_HDR_RECORDS) throw RunTimeError{DOS_READ_PAST_END, where};
  HdrRecord record;
  PercentSteps figures;
  // Read a block of records at a time: the count is known, and a file that
  // gives fewer bytes than it holds is damaged. The check for a partial record
  // at the end follows the last whole one.
  std::vector<uint8_t> block(LOAD_BLOCK_RECORDS * HDR_RECORD_SIZE);
  for (uint64_t first = 1; first <= total.value && !list.files_cut_off;) {
    const size_t count = static_cast<size_t>(
        std::min<uint64_t>(LOAD_BLOCK_RECORDS, total.value - first + 1));
    const std::span<uint8_t> bytes = std::span(block).first(count * HDR_RECORD_SIZE);
    const DosResult<size_t> got = file.block_read(bytes);
    check(got.code, where);
    if (got.value != bytes.size()) throw RunTimeError{DOS_READ_PAST_END, where};
    for (size_t i = 0; i < count; ++i) {
      const uint64_t r = first + i;
      const uint8_t* at = bytes.data() + i * HDR_RECORD_SIZE;
      if (HdrRecord::is_unused_at(at)) continue;
      if (loaded == FILE_TABLE_ROWS) {
        list.files_cut_off = true;
        break;
      }
      // The same text written again changes nothing on the screen.
      if (figures.new_figure(r, total.value)) {
        console.write(percent_text(r, total.value));
        console.write("% Complete\r");
        console.present();
      }
      std::copy_n(at, HDR_RECORD_SIZE, record.bytes.begin());
      list.row(++loaded) = file_entry_of(record, RecordNumber{static_cast<uint32_t>(r)});
    }
    first += count;
  }
  if (!list.files_cut_off) (void)read_next_record(file, record.bytes);
  close_checked(file);
}

}  // namespace qx::tovask
