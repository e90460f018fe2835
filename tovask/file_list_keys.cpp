/*
 * Turns one key press in the file list into a change of the shared TovaskState and tells the
 * caller whether to redraw, leave or do nothing. Extended keys move the bar or start the run of
 * marked files; plain keys tag, search, mark or leave. The last movement key also sets the
 * direction in which tagging then carries the bar, so the handlers depend on what was pressed
 * before.
 */
#include "tovask/file_list_keys.h"

#include "platform/console/colours.h"
#include "tovask/drive_summary.h"
#include "tovask/individual_area.h"
#include "tovask/move_files.h"
#include "tovask/tag_search.h"

namespace qx::tovask {

namespace {

// A movement key: where file_list_top goes, and which way Space and ENTER move
// the bar afterwards.
struct Movement {
  uint8_t scan_code;
  int step;  // added to the top; 0 for Home and End
  bool moves_up;
};

constexpr int PAGE = 10;

// Home sets the direction to down and End to up, so tagging goes on into the list from either end.
constexpr Movement MOVEMENTS[] = {
    {scan::Up, -1, true},        {scan::Down, +1, false}, {scan::PgUp, -PAGE, true},
    {scan::PgDn, +PAGE, false},  {scan::Home, 0, false},  {scan::End, 0, true},
};

bool apply_movement(TovaskState& state, uint8_t scan_code) {
  for (const Movement& movement : MOVEMENTS) {
    if (movement.scan_code != scan_code) continue;
    if (scan_code == scan::Home) {
      state.file_list.to_first();
    } else if (scan_code == scan::End) {
      state.file_list.to_last(state.files_loaded);
    } else {
      state.file_list.move(movement.step);
    }
    state.bar_moves_up = movement.moves_up;
    return true;
  }
  return false;
}

// Rows of file_table count from 1. The caller makes sure that files are loaded.
FileEntry& bar_file(TovaskState& state) {
  return state.file_table[static_cast<size_t>(state.file_list.bar_row())];
}

// Moves on after the toggle, so repeated presses tag a run of files: upward after Up, PgUp or End,
// else downward once another movement key was used.
void toggle_bar_file(TovaskState& state) {
  FileEntry& file = bar_file(state);
  file.tagged = !file.tagged;
  state.file_list.move(state.bar_moves_up ? -1 : 1);
}

// Covers the whole table, not just the loaded rows; the test for empty keeps unused rows untagged,
// which makes this harmless on an empty list.
void tag_all(TovaskState& state, bool tagged) {
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    FileEntry& file = state.file_table[static_cast<size_t>(row)];
    file.tagged = tagged && !file.empty();
  }
}

// The next tagged file below the bar; a beep when the search reaches the last
// file, found there or not.
void jump_to_next_tagged(TovaskState& state) {
  // Starts below the bar and does not wrap. With 5 files and the bar on 2, a tag on 4 is shown
  // silently, a tag on 5 is shown with a beep, and no tag gives only the beep.
  for (int row = state.file_list.bar_row() + 1; row <= state.files_loaded; ++row) {
    if (!state.file_table[static_cast<size_t>(row)].tagged) continue;
    state.file_list.show_row(row);
    if (row == state.files_loaded) state.console.write("\a");
    return;
  }
  state.console.write("\a");
}

void drive_summary_until_key(TovaskState& state) {
  show_drive_summary(state);
  wait_key_row25(state);
}

void leave_list(TovaskState& state) {
  state.loaded_area = state.bar_area().area_number;
  // Without a tagged file there is no source area, whatever area was loaded.
  state.source_area = state.tagged_count >= 1 ? state.loaded_area : AreaNumber::none;
}

// Alt-M's question; true when the run of marked files was made. The list is
// left as ESC leaves it first, so whatever the run does not change stays held.
bool ask_move_marked(TovaskState& state) {
  Console& console = state.console;
  console.goto_xy(1, 24);
  console.set_colors(colour::White, colour::Black);
  console.clear_to_eol();
  console.write("Move All Files Marked With A New Area # (y/N)? : ");
  // Enter counts as No, in line with the capital N of the prompt.
  if (!read_one_of(console, "\rNY").is_plain('Y')) return false;
  leave_list(state);
  marked_files_run(state);
  return true;
}

FileListOutcome act_on_extended(TovaskState& state, uint8_t scan_code) {
  if (apply_movement(state, scan_code)) return FileListOutcome::redraw;
  if (scan_code != scan::AltM || state.files_loaded == 0) return FileListOutcome::ignored;
  // A declined question still needs a redraw, because the prompt has overwritten row 24.
  return ask_move_marked(state) ? FileListOutcome::leave : FileListOutcome::redraw;
}

}  // namespace

FileListOutcome act_on_file_list_key(TovaskState& state, KeyPress key) {
  // Split off first, since a scan code and a character can have the same number and would be
  // confused in the switch below.
  if (key.extended) return act_on_extended(state, key.code);
  const bool has_files = state.files_loaded > 0;
  switch (key.code) {
    case key::Esc:
      leave_list(state);
      return FileListOutcome::leave;
    case key::Space:
      if (!has_files) return FileListOutcome::ignored;
      toggle_bar_file(state);
      return FileListOutcome::redraw;
    case key::Enter:
      if (!has_files) return FileListOutcome::ignored;
      mark_individual_area(state);
      return FileListOutcome::redraw;
    case 'J':
      if (!has_files) return FileListOutcome::ignored;
      jump_to_next_tagged(state);
      return FileListOutcome::redraw;
    case 'T':
      tag_all(state, true);
      return FileListOutcome::redraw;
    case 'U':
      tag_all(state, false);
      return FileListOutcome::redraw;
    case 'K':
      keyword_search(state);
      return FileListOutcome::redraw;
    case 'F':
      filename_search(state);
      return FileListOutcome::redraw;
    case '!':
      drive_summary_until_key(state);
      return FileListOutcome::redraw;
    default:
      return FileListOutcome::ignored;
  }
}

}  // namespace qx::tovask
