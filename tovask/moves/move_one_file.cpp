#include "tovask/moves/move_one_file.h"

#include "common/area_file.h"
#include "platform/console/colours.h"
#include "platform/files/checked_steps.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/area_table.h"
#include "tovask/moves/copy_file.h"
#include "tovask/moves/database_update.h"
#include "tovask/moves/give_back.h"
#include "tovask/move_messages.h"
#include "tovask/moves/move_records.h"
#include "tovask/number_text.h"

namespace qx::tovask {
namespace {

constexpr int STATUS_ROW = 24;
constexpr int SHORT_MESSAGE_MS = 1000;
constexpr int LONG_MESSAGE_MS = 2000;

void say_unable_to_open(TovaskState& state, const std::string& name, const MoveStyle& style) {
  Console& console = state.console;
  status_row(console, style.unable_colour, colour::Black, "Unable To Open " + name);
  console.line_feed();
  console.delay(SHORT_MESSAGE_MS);
}

void say_no_room(TovaskState& state) {
  status_row(state.console, colour::White, colour::Red);
  state.console.write(
      "WARNING!\a Destination Drive Does Not Have Enough Room For This File, Skipping");
}

// The exists message and the N flag on the source record.
void skip_existing(TovaskState& state, const FileEntry& entry) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Black);
  console.write(state.target_path + entry.file_name + " Exists... Skipping");
  const RecordResult marked =
      mark_record_not_available(state.db, value_of(state.source_area), value_of(entry.hdr_record));
  if (!marked.done()) show_record_failure(state, marked);
}

void show_progress_line(TovaskState& state, const FileEntry& entry, uint64_t size) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Red);
  console.goto_xy(3, STATUS_ROW);
  console.write("0%");
  console.set_colors(colour::LightGray, colour::Red);
  console.write(" of ");
  console.set_colors(colour::White, colour::Red);
  console.write(entry.file_name);
  console.set_colors(colour::Yellow, colour::Red);
  console.write(" (");
  console.set_colors(colour::White, colour::Red);
  console.write(format_thousands(static_cast<int64_t>(size / 1024)));
  console.set_colors(colour::Yellow, colour::Red);
  console.write(" K)");
  console.set_colors(colour::LightGray, colour::Red);
  console.write(" copied...\r");
  console.set_colors(colour::Yellow, colour::Black);
}

// The file into the target directory: a rename on the same drive letter, else
// (or when the rename fails) the block copy, the source deleted only after the
// whole copy is on disk. False when the file stays where it was.
bool place_file(TovaskState& state, const FileEntry& entry, const std::string& source,
                const std::string& target) {
  Console& console = state.console;
  FileSystem& files = state.files();
  if (dos_upper(state.source_path.front()) == dos_upper(state.target_path.front()) &&
      files.rename(source, target) == DOS_OK) {
    flush_directory(files, state.target_path);
    flush_directory(files, state.source_path);
    console.goto_xy(1, STATUS_ROW);
    console.set_colors(colour::Yellow, colour::Red);
    console.write("100");
    return true;
  }
  console.set_colors(colour::Yellow, colour::Red);
  const CopyResult copied = copy_file(state, source, target, [&](uint64_t done, uint64_t size) {
    console.write((size == 0 ? std::string("100") : percent_text(done, size)) + "\r");
  });
  switch (copied.outcome) {
    case CopyOutcome::copied:
      break;
    case CopyOutcome::not_created:
      status_row(console, colour::Yellow, colour::Black);
      console.write(entry.file_name + " Exists... Skipping");
      console.delay(SHORT_MESSAGE_MS);
      return false;
    case CopyOutcome::disk_full:
      say_no_room(state);
      console.delay(LONG_MESSAGE_MS);
      return false;
    case CopyOutcome::failed:
      status_row(console, colour::Yellow, colour::Black);
      console.write("Error " + std::to_string(copied.code) + " Copying " + source);
      console.delay(LONG_MESSAGE_MS);
      return false;
  }
  check(files.remove(source), "erase " + source);
  flush_directory(files, state.source_path);
  return true;
}

FileMove journal_entry(const TovaskState& state, const FileEntry& entry) {
  FileMove move;
  move.source_area = state.source_area;
  move.target_area = state.target_area;
  move.record = entry.hdr_record;
  move.file_name = entry.file_name;
  move.source_path = state.source_path;
  move.target_path = state.target_path;
  return move;
}

}  // namespace

void read_move_paths(TovaskState& state) {
  DosFile file = open_area_file(state.files(), state.system_file(AREA_FILE_NAME));
  AreaRecord record;
  read_area_record(file, value_of(state.source_area), record);
  state.source_path = with_trailing_backslash(record.file_path());
  read_area_record(file, value_of(state.target_area), record);
  close_checked(file);
  state.target_path = with_trailing_backslash(record.file_path());
}

FileMoveResult move_one_file(TovaskState& state, int row, const MoveStyle& style) {
  Console& console = state.console;
  FileSystem& files = state.files();
  const FileEntry& entry = state.file_table.at(static_cast<size_t>(row));
  const std::string source = state.source_path + entry.file_name;
  const std::string target = state.target_path + entry.file_name;
  // A name from a record never leads out of the area's directory.
  DosResult<DosFile> opened{DOS_FILE_NOT_FOUND, {}};
  // Nor does an area path without a drive (a host path planted in FILES.QX).
  if (is_plain_dos_name(entry.file_name) && names_a_drive(state.source_path)) {
    opened = files.open(source, 1);
  }
  if (!opened.ok()) {
    say_unable_to_open(state, source, style);
    return FileMoveResult::skipped;
  }
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, "size " + source);
  const int64_t free =
      area_free_space(state, state.area_table.at(static_cast<size_t>(style.target_row)));
  // A target path without a drive is a missing drive: nothing fits there.
  if (free < 0 || !names_a_drive(state.target_path) || size.value > static_cast<uint64_t>(free)) {
    check(opened.value.close(), "close " + source);
    say_no_room(state);
    if (style.tagged_move) {
      console.delay(SHORT_MESSAGE_MS);
      if (names_a_drive(target) && name_taken(files, target)) skip_existing(state, entry);
    }
    console.delay(LONG_MESSAGE_MS);
    return FileMoveResult::skipped;
  }
  show_progress_line(state, entry, size.value);
  if (name_taken(files, target)) {
    skip_existing(state, entry);
    check(opened.value.close(), "close " + source);
    console.delay(LONG_MESSAGE_MS);
    return FileMoveResult::skipped;
  }
  check(opened.value.close(), "close " + source);
  FileMove move = journal_entry(state, entry);
  if (const RecordResult captured = capture_move_records(state, move); !captured.done()) {
    // Checked before the file leaves, shown where the database step shows it.
    show_database_step(console);
    show_record_failure(state, captured);
    if (captured.kind == DatabaseKind::txt) throw Halt{0};
    return FileMoveResult::skipped;
  }
  write_move_journal(state, move);
  if (!place_file(state, entry, source, target)) return FileMoveResult::skipped;
  const RecordResult result =
      copy_file_database_info(state, state.source_area, state.target_area, entry.hdr_record);
  if (!result.done()) {
    show_record_failure(state, result);
    give_file_back(state, move);
    remove_move_journal(state);
    if (result.kind == DatabaseKind::txt) throw Halt{0};
    return FileMoveResult::skipped;
  }
  flush_move_records(state, move);
  // A journal left behind would have the next start redo a finished move.
  remove_move_journal(state);
  return FileMoveResult::moved;
}

}  // namespace qx::tovask
