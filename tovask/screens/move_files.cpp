// The move of every tagged file to the area under the picker's bar, with the
// remaining line before each file, the abort question between files, and the
// pack of the source area at the end.
#include "tovask/screens/move_files.h"

#include "platform/console/colours.h"
#include "tovask/moves/move_run.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_messages.h"
#include "tovask/screens/move_screen.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// Row 23: what is left to move, counting the file about to go.
void show_remaining_line(TovaskState& state) {
  Console& console = state.console;
  const TagTotals totals = state.tag_totals();
  const AreaEntry& target = state.bar_area();
  write_row(console, TOTALS_ROW, colour::LightCyan, colour::Black, "Remaining : ");
  console.set_colors(colour::White, colour::Black);
  console.write_right(std::to_string(totals.tagged_count), 5);
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(colour::White, colour::Black);
  console.write(format_thousands(totals.tagged_size / 1024));
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" KBytes  Drive ");
  console.set_colors(colour::White, colour::Black);
  console.write_char(static_cast<uint8_t>(target.drive_letter));
  console.write(": ");
  console.write(format_thousands(drive_free_space(state.bbs.files(), target.drive_letter) / 1024));
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" KBytes Free");
}

// The tagged rows, in the order the move takes them.
std::vector<FileEntry> tagged_files(TovaskState& state) {
  std::vector<FileEntry> files;
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    if (state.list.row(row).tagged) files.push_back(state.list.row(row));
  }
  return files;
}

void finish_aborted(TovaskState& state, MoveRun& run) {
  run.end();
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Red, "Updating Database Files");
  // The rows not reached keep their tags, carried over to the packed records.
  pack_area(state, state.source_area);
  status_row(console, colour::White, colour::Red, "  Hit Any Key : ");
  wait_key_echoed(state);
  console.line_feed();
}

}  // namespace

bool move_tagged_files(TovaskState& state) {
  const AreaEntry& target = state.bar_area();
  if (target.cd_rom) {
    refuse_cd_rom(state);
    return false;
  }
  if (target.area_number == state.source_area) return true;
  // The job looks up the same few directories for every file: each is read
  // once, not once per file, and again only when someone else changes it.
  const auto pictures = state.bbs.files().hold_directory_pictures();
  MoveJob job = read_move_job(state.bbs, state.source_area, target.area_number);
  job.marks_taken_names_without_room = true;
  MoveRun run(state.bbs, job, tagged_files(state));
  MoveScreen screen(state.console, {.unable_colour = colour::LightCyan, .pause_after_no_room = true});
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    FileEntry& entry = state.list.row(row);
    // Before every row, tagged or not: a key typed during the last file is
    // read and let go here, and an ESC then still asks whether to abort.
    if (abort_asked(state)) {
      finish_aborted(state, run);
      return false;
    }
    if (entry.tagged) {
      show_remaining_line(state);
      run.move(entry, screen);
    }
    entry = FileEntry{};
    state.list.loaded_area = AreaNumber::none;
  }
  run.end();
  show_remaining_line(state);
  pack_source_and_wait(state);
  return false;
}

}  // namespace qx::tovask
