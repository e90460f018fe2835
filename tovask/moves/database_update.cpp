#include "tovask/moves/database_update.h"

#include "platform/console/colours.h"

namespace qx::tovask {
namespace {

constexpr int STATUS_COLUMN = 47;
constexpr int STATUS_ROW = 24;
constexpr int RECORD_FAILURE_MS = 2000;

void clear_status(Console& console) {
  console.goto_xy(STATUS_COLUMN, STATUS_ROW);
  console.set_colors(colour::Yellow, colour::Red);
  console.clear_to_eol();
}

}  // namespace

RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record) {
  const int s = value_of(source);
  const int t = value_of(target);
  const uint32_t r = value_of(record);
  if (RecordResult result = mark_record_deleted(db, s, r); !result.done()) return result;
  if (RecordResult result = read_description(db, s, db.working_hdr.description_offset());
      !result.done()) {
    return result;
  }
  if (RecordResult result = take_idx_record(db, s, r); !result.done()) return result;
  if (RecordResult result = append_description(db, t); !result.done()) return result;
  if (RecordResult result = write_hdr_record(db, t, 0); !result.done()) return result;
  return write_idx_record(db, t, 0);
}

void show_database_step(Console& console) {
  clear_status(console);
  console.write("Copying File Database Info...");
}

RecordResult copy_file_database_info(TovaskState& state, AreaNumber source, AreaNumber target,
                                     RecordNumber record) {
  Console& console = state.console;
  show_database_step(console);
  const RecordResult result = transfer_file_records(state.db, source, target, record);
  if (result.done()) {
    clear_status(console);
    console.set_colors(colour::LightGray, colour::Black);
  }
  return result;
}

void show_record_failure(TovaskState& state, const RecordResult& failure) {
  Console& console = state.console;
  if (failure.kind == DatabaseKind::txt) {
    console.write("\r\nError " + std::to_string(failure.code) + " Opening " + failure.path +
                  "\r\n");
    return;
  }
  console.write(failure.kind == DatabaseKind::hdr ? "Error Reading HDR\a" : "Error Reading IDX\a");
  console.delay(RECORD_FAILURE_MS);
}

}  // namespace qx::tovask
