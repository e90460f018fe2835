#include "tovask/screens/file_list_keys.h"

#include "platform/console/colours.h"
#include "tovask/screens/drive_summary.h"
#include "tovask/screens/individual_area.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/tag_search.h"

namespace qx::tovask {

namespace {

FileEntry& bar_file(TovaskState& state) {
  return state.list.file_table[static_cast<size_t>(state.file_list.bar_row())];
}

void toggle_bar_file(TovaskState& state) {
  FileEntry& file = bar_file(state);
  file.tagged = !file.tagged;
  state.file_list.move_on();
}

void tag_all(TovaskState& state, bool tagged) {
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    FileEntry& file = state.list.file_table[static_cast<size_t>(row)];
    file.tagged = tagged && !file.empty();
  }
}

// The next tagged file below the bar; a beep when the search reaches the last
// file, found there or not.
void jump_to_next_tagged(TovaskState& state) {
  const int loaded = state.list.files_loaded();
  for (int row = state.file_list.bar_row() + 1; row <= loaded; ++row) {
    if (!state.list.row(row).tagged) continue;
    state.file_list.show_row(row);
    if (row == loaded) state.console.write("\a");
    return;
  }
  state.console.write("\a");
}

void drive_summary_until_key(TovaskState& state) {
  show_drive_summary(state);
  wait_key_row25(state);
}

void leave_list(TovaskState& state) {
  state.list.loaded_area = state.bar_area().area_number;
  state.source_area = state.tag_totals().tagged_count >= 1 ? state.list.loaded_area : AreaNumber::none;
}

// Alt-M's question; true when the run of marked files was made. The list is
// left as ESC leaves it first, so whatever the run does not change stays held.
bool ask_move_marked(TovaskState& state) {
  Console& console = state.console;
  if (!answered_yes(console, STATUS_ROW, colour::White, colour::Black,
                    "Move All Files Marked With A New Area # (y/N)? : ")) {
    return false;
  }
  leave_list(state);
  marked_files_run(state);
  return true;
}

FileListOutcome act_on_extended(TovaskState& state, Key key) {
  if (state.file_list.move_by(key, state.list.files_loaded())) return FileListOutcome::redraw;
  // Also on an empty list: the question, and on Y the run's pack and its key.
  if (key != Key::AltM) return FileListOutcome::ignored;
  return ask_move_marked(state) ? FileListOutcome::leave : FileListOutcome::redraw;
}

}  // namespace

FileListOutcome act_on_file_list_key(TovaskState& state, Key key) {
  if (key.is_extended()) return act_on_extended(state, key);
  const bool has_files = state.list.files_loaded() > 0;
  switch (key.ch) {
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
