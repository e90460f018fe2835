// The run of files given an individual area (Alt-M in the file list): each goes
// to its own area, with the drive summary before it and the "Copying to" line;
// the source area is packed at the end.
#include "platform/console/colours.h"
#include "tovask/moves/move_run.h"
#include "tovask/screens/drive_summary.h"
#include "tovask/screens/free_space_text.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/move_messages.h"
#include "tovask/screens/move_screen.h"

namespace qx::tovask {
namespace {

enum class MarkedResult { dealt_with = 0, refused = 1, aborted = 2 };

void show_copying_to(TovaskState& state, const AreaEntry& target) {
  Console& console = state.console;
  message_row(console, colour::White, colour::Black, "Copying to ");
  console.set_colors(colour::Yellow, colour::Black);
  console.write(target.area_name);
  console.set_colors(colour::White, colour::Black);
  console.write("      ");
  console.write_char(static_cast<uint8_t>(target.drive_letter));
  console.write(": ");
  if (!write_free_space(console, state.bbs.files(), target)) console.line_feed();
}

MarkedResult move_marked_file(TovaskState& state, FileEntry& entry) {
  // Only areas of the table can be given (individual_area.cpp).
  const std::optional<int> target_row = state.areas.find_area_row(entry.move_to_area);
  if (!target_row) return MarkedResult::refused;
  const AreaEntry& target = state.areas.row(*target_row);
  show_copying_to(state, target);
  if (target.cd_rom) {
    refuse_cd_rom(state);
    return MarkedResult::refused;
  }
  if (target.area_number == state.source_area) return MarkedResult::refused;
  const MoveJob job = read_move_job(state.bbs, state.source_area, target.area_number);
  if (abort_asked(state)) return MarkedResult::aborted;
  MoveScreen screen(state.console, {.unable_colour = colour::Cyan, .pause_after_no_room = false});
  MoveRun run(state.bbs, job, {entry});
  const bool moved = run.move(entry, screen).moved();
  run.end();
  if (moved) entry.move_to_area = AreaNumber::none;
  return MarkedResult::dealt_with;
}

}  // namespace

void marked_files_run(TovaskState& state) {
  Console& console = state.console;
  state.source_area = state.bar_area().area_number;
  MarkedResult status = MarkedResult::dealt_with;
  // Each directory of the run is read once, as in a move of tagged files.
  const auto pictures = state.bbs.files().hold_directory_pictures();
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    if (status == MarkedResult::aborted) break;
    FileEntry& entry = state.list.row(row);
    if (entry.move_to_area == AreaNumber::none) continue;
    show_drive_summary(state);
    status = move_marked_file(state, entry);
  }
  show_drive_summary(state);
  write_row(console, MESSAGE_ROW);
  pack_source_and_wait(state);
  // The rows keep their files, untagged; the list is read again before it is
  // shown.
  for (FileEntry& entry : state.list.file_table) entry.tagged = false;
  state.list.individual_areas_counted = false;
  state.list.loaded_area = AreaNumber::none;
}

}  // namespace qx::tovask
