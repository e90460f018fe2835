// The pack: an area's HDR and IDX files written anew into the working files
// FDBn.$$$ without the record pairs marked deleted, then published over the old
// files as a pair. The journal says "packing" while the working files are
// written (a crash then leaves the database as it was and the working files are
// removed) and "publishing" once both are complete and flushed (a crash then is
// finished by publishing what is left). Each file is published by one rename
// over the old one, so the area is never without its HDR or IDX file.
#include "tovask/pack.h"

#include "common/record_file.h"
#include "platform/colours.h"
#include "platform/run_time_error.h"
#include "tovask/move_journal.h"
#include "tovask/move_messages.h"
#include "tovask/number_text.h"

namespace qx::tovask {
namespace {

constexpr std::string_view WORK_EXTENSION = ".$$$";
constexpr int PROGRESS_COLUMN = 40;
constexpr int PROGRESS_ROW = 24;

struct PackFiles {
  std::string old_name;
  std::string work_name;
  DosFile old_file;
  DosFile work_file;
};

PackFiles open_pack_files(TovaskState& state, DatabaseKind kind, int area, uint32_t record_size) {
  PackFiles files;
  files.old_name = state.db.name_of(kind, area);
  files.work_name = database_file_name(state.db.file_base_path, kind, area, WORK_EXTENSION);
  DosResult<DosFile> opened = state.files().open(files.old_name, record_size);
  check(opened.code, "open " + files.old_name);
  files.old_file = std::move(opened.value);
  return files;
}

void create_work_file(TovaskState& state, PackFiles& files, uint32_t record_size) {
  DosResult<DosFile> created = state.files().create(files.work_name, record_size);
  check(created.code, "create " + files.work_name);
  files.work_file = std::move(created.value);
}

void close_both(PackFiles& files) {
  check(files.old_file.close(), "close " + files.old_name);
  check(files.work_file.flush(), "flush " + files.work_name);
  check(files.work_file.close(), "close " + files.work_name);
}

void show_percent(Console& console, uint64_t count, uint64_t total) {
  console.set_colors(colour::Yellow, colour::Red);
  console.goto_xy(PROGRESS_COLUMN, PROGRESS_ROW);
  console.write(percent_text(count, total));
  console.present();
}

}  // namespace

void pack_database(TovaskState& state, AreaNumber area) {
  Console& console = state.console;
  const int n = value_of(area);
  PackFiles hdr = open_pack_files(state, DatabaseKind::hdr, n, HDR_RECORD_SIZE);
  write_move_journal(state, PackStep{PackStage::packing, area});
  create_work_file(state, hdr, HDR_RECORD_SIZE);
  PackFiles idx = open_pack_files(state, DatabaseKind::idx, n, IDX_RECORD_SIZE);
  create_work_file(state, idx, IDX_RECORD_SIZE);
  console.goto_xy(PROGRESS_COLUMN, PROGRESS_ROW);
  console.set_colors(colour::Yellow, colour::Red);
  console.clear_to_eol();
  console.write("  0% Complete (Area : " + std::to_string(n) + ")\r");
  const DosResult<uint64_t> total = hdr.old_file.size_in_records();
  check(total.code, "size " + hdr.old_name);
  HdrRecord hdr_record;
  IdxRecord idx_record;
  uint64_t count = 0;
  while (read_next_record(hdr.old_file, hdr_record.bytes)) {
    ++count;
    check(idx.old_file.read_record(idx_record.bytes), "read " + idx.old_name);
    if ((hdr_record.flags() & FILE_DELETED) != 0) continue;
    check(hdr.work_file.write_record(hdr_record.bytes), "write " + hdr.work_name);
    check(idx.work_file.write_record(idx_record.bytes), "write " + idx.work_name);
    show_percent(console, count, total.value);
  }
  close_both(hdr);
  close_both(idx);
  write_move_journal(state, PackStep{PackStage::publishing, area});
  check(state.files().replace(hdr.work_name, hdr.old_name), "replace " + hdr.old_name);
  check(state.files().replace(idx.work_name, idx.old_name), "replace " + idx.old_name);
  remove_move_journal(state);
  if (area == state.loaded_area) drop_held_list(state);
}

}  // namespace qx::tovask
