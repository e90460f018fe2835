// The move of every tagged file to the area under the picker's bar, with the
// remaining line before each file, the abort question between files, and the
// pack of the source area at the end.
#include "tovask/move_files.h"

#include "platform/console/colours.h"
#include "tovask/area_table.h"
#include "tovask/move_messages.h"
#include "tovask/moves/move_one_file.h"
#include "tovask/number_text.h"
#include "tovask/moves/pack.h"
#include "tovask/tag_totals.h"

namespace qx::tovask {
namespace {

// Row 23: what is left to move, counting the file about to go.
void show_remaining_line(TovaskState& state) {
  Console& console = state.console;
  compute_tag_totals(state);
  const AreaEntry& target = state.bar_area();
  console.goto_xy(1, 23);
  console.set_colors(colour::LightCyan, colour::Black);
  console.clear_to_eol();
  console.write("Remaining : ");
  console.set_colors(colour::White, colour::Black);
  console.write_right(std::to_string(state.tagged_count), 5);
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(colour::White, colour::Black);
  console.write(format_thousands(state.tagged_size / 1024));
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" KBytes  Drive ");
  console.set_colors(colour::White, colour::Black);
  console.write_char(static_cast<uint8_t>(target.drive_letter));
  console.write(": ");
  console.write(format_thousands(area_free_space(state, target) / 1024));
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" KBytes Free");
}

void finish_all_moved(TovaskState& state) {
  show_remaining_line(state);
  pack_source_and_wait(state);
  state.tagged_count = 0;
  state.tagged_size = 0;
}

void finish_aborted(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Red, "Updating Database Files");
  // The rows not reached keep their tags, carried over to the packed records.
  pack_database(state, state.source_area);
  status_row(console, colour::White, colour::Red, "  Hit Any Key : ");
  wait_key_echoed(state);
  console.line_feed();
}

}  // namespace

void move_tagged_files(TovaskState& state) {
  const int target_row = state.picker_bar_row();
  state.target_area = state.bar_area().area_number;
  state.target_is_source = false;
  if (state.bar_area().cd_rom) {
    refuse_cd_rom(state);
    return;
  }
  if (state.target_area == state.source_area) {
    state.target_is_source = true;
    return;
  }
  read_move_paths(state);
  const MoveStyle style{target_row, colour::LightCyan, true};
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    FileEntry& entry = state.file_table[static_cast<size_t>(row)];
    // Before every row, tagged or not: a key typed during the last file is
    // read and let go here, and an ESC then still asks whether to abort.
    if (abort_asked(state)) {
      finish_aborted(state);
      return;
    }
    if (entry.tagged) {
      show_remaining_line(state);
      state.tagged_count -= 1;
      state.tagged_size -= entry.file_size;
      move_one_file(state, row, style);
    }
    entry = FileEntry{};
    state.loaded_area = AreaNumber::none;
  }
  finish_all_moved(state);
}

}  // namespace qx::tovask
