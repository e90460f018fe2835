// The file list's picture (the files around the bar, the bar file's
// description, the area's and the tag totals) and its keys: movement under the
// fixed bar, tagging (Space, T, U, the searches K and F), J, individual areas
// (ENTER), the drive summary (!), the run of files with individual areas
// (Alt-M) and ESC.
#include "tovask/screens/file_list.h"

#include <algorithm>
#include <string>

#include "common/hdr_record.h"
#include "platform/console/colours.h"
#include "platform/console/list_screen.h"
#include "tovask/screens/database_messages.h"
#include "tovask/screens/drive_summary.h"
#include "tovask/screens/individual_area.h"
#include "tovask/screens/list_input.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/tag_search.h"
#include "tovask/screens/tag_status.h"
#include "tovask/screens/title_rows.h"
#include "tovask/tables/file_columns.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

namespace {

constexpr int DESCRIPTION_ROW = 18;
// The description runs down over the status row, which the list leaves blank.
constexpr int LAST_DESCRIPTION_ROW = STATUS_ROW;
constexpr int SIZE_COLUMN = 28;

constexpr int DESCRIPTION_SHOWN_MAX = 559;
constexpr std::string_view COLUMN_HEADS =
    "       MoveTo  FileName         Size FileDate  DL#  Uploaded    Flags           ";
constexpr std::string_view KEY_HELP[] = {
    "  [T] Tag All     [K] Tag Keyword Matches   [J] Jump To Next Tagged File      ",
    "  [U] UnTag All   [F] Tag Filename Matches  [ESC] Move Tagged Files",
    "  [ENTER] Mark File For Individual Area     [Alt-M] Move Marked Files",
};

// The bar file's description, read afresh from the TXT file, on rows 18 to 24:
// at most DESCRIPTION_SHOWN_MAX characters, up to its zero byte, written as
// console output so its CR and LF act as such. Text that would run below row 24
// is not shown, so a description full of line ends cannot scroll the screen.
void draw_description(TovaskState& state, const FileEntry& file) {
  Console& console = state.console;
  const int column = console.where_x();
  const int row = console.where_y();
  console.goto_xy(1, DESCRIPTION_ROW);
  const RecordResult read =
      read_description(state.bbs.db, state.bar_area().area_number, file.description_offset);
  stop_unless_description_read(console, read);
  console.set_colors(colour::LightGray, colour::Black);
  const std::vector<uint8_t>& text = state.bbs.db.description_buffer;
  const size_t shown = std::min<size_t>(DESCRIPTION_SHOWN_MAX, text.size());
  for (size_t i = 0; i < shown && text[i] != 0; ++i) {
    if (console.where_y() > LAST_DESCRIPTION_ROW) break;
    if (text[i] == '\n' && console.where_y() == LAST_DESCRIPTION_ROW) break;
    console.write_char(text[i]);
  }
  console.goto_xy(column, row);
}

void draw_file_line(TovaskState& state, int row, bool under_bar) {
  Console& console = state.console;
  const FileEntry& file = state.list.file_table[static_cast<size_t>(row)];
  if (under_bar) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write(">");
    draw_description(state, file);
  } else {
    console.write(" ");
  }
  console.set_colors(colour::Cyan, colour::Black);
  console.write_number(row, 4);
  console.set_colors(colour::Yellow, colour::Black);
  console.write(file.tagged ? " * " : "   ");
  console.clear_to_eol();
  console.set_colors(colour::LightGreen, colour::Black);
  if (file.move_to_area == AreaNumber::none) {
    console.write("     ");
  } else {
    console.write_number(value_of(file.move_to_area), 5);
  }
  console.set_colors(colour::LightCyan, colour::Black);
  console.write(" " + file.file_name);
  console.goto_xy(SIZE_COLUMN, console.where_y());
  console.write_number(file.file_size, 9);
  // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + string.
  std::string columns(" ");
  columns.append(date_text(file.file_date)).append(" ");
  columns.append(download_count_text(file.download_count)).append(" ");
  columns.append(date_text(file.upload_date)).append("   ").append(flag_text(file.flags));
  console.write(columns);
}

void draw_file_rows(TovaskState& state) {
  Console& console = state.console;
  const int loaded = state.list.files_loaded();
  state.file_list.clamp(loaded);
  const int bar_row = state.file_list.bar_row();
  for (int line = 0; line < state.file_list.lines; ++line) {
    const int row = state.file_list.top + line;
    console.goto_xy(1, FIRST_LIST_ROW + line);
    if (row < 1 || row > loaded) {
      console.clear_to_eol();
    } else {
      draw_file_line(state, row, row == bar_row);
    }
  }
}

void draw_fixed_rows(TovaskState& state) {
  Console& console = state.console;
  for (int row = 17; row <= LAST_DESCRIPTION_ROW; ++row) {
    console.goto_xy(1, row);
    console.clear_to_eol();
  }
  console.goto_xy(1, 12);
  console.set_colors(colour::Yellow, colour::Red);
  console.clear_to_eol();
  console.write(COLUMN_HEADS);
  console.set_colors(colour::White, colour::Red);
  for (int i = 0; i < 3; ++i) {
    console.goto_xy(1, 15 + i);
    console.clear_to_eol();
    console.write(KEY_HELP[i]);
  }
  console.set_colors(colour::White, colour::Black);
}

void draw_area_totals(TovaskState& state) {
  Console& console = state.console;
  console.set_colors(colour::Cyan, colour::Black);
  console.goto_xy(1, 13);
  console.clear_to_eol();
  console.write("    Total  : ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write_number(state.list.files_loaded(), 5);
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(colour::LightGray, colour::Black);
  console.write(format_thousands(state.list.files_loaded_size() / 1024) + "K");
}

void show_cut_off_notice(TovaskState& state) {
  Console& console = state.console;
  message_row(console, colour::Yellow, colour::Red,
              "This area has more than " + std::to_string(FILE_TABLE_ROWS) +
                  " files: only the first " + std::to_string(FILE_TABLE_ROWS) + " are shown");
}

FileEntry& bar_file(TovaskState& state) {
  return state.list.file_table[static_cast<size_t>(state.file_list.bar_row())];
}

void toggle_bar_file(TovaskState& state) {
  FileEntry& file = bar_file(state);
  file.tagged = !file.tagged;
  state.file_list.move_on();
}

void set_all_tags(TovaskState& state, bool tagged) {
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
  wait_key_on_message_row(state);
}

void leave_list(TovaskState& state) {
  state.list.loaded_area = state.bar_area().area_number;
  state.source_area =
      state.tag_totals().tagged_count >= 1 ? state.list.loaded_area : AreaNumber::none;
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

void tag_all(TovaskState& state) {
  set_all_tags(state, true);
}
void untag_all(TovaskState& state) {
  set_all_tags(state, false);
}

KeyOutcome leave(TovaskState& state) {
  leave_list(state);
  return KeyOutcome::leave;
}

// Also on an empty list: the question, and on Y the run's pack and its key.
KeyOutcome move_marked(TovaskState& state) {
  return ask_move_marked(state) ? KeyOutcome::leave : KeyOutcome::redraw;
}

bool has_files(const TovaskState& state) {
  return state.list.files_loaded() > 0;
}

bool move_list(TovaskState& state, Key key) {
  return state.file_list.move_by(key, state.list.files_loaded());
}

void draw_file_list(TovaskState& state) {
  draw_fixed_rows(state);
  draw_file_rows(state);
  draw_area_totals(state);
  show_tag_status(state);
}

constexpr ListKey<TovaskState> FILE_LIST_KEYS[] = {
    {Key::Esc, leave},
    {Key::Space, redrawn<toggle_bar_file>, true},
    {Key::Enter, redrawn<mark_individual_area>, true},
    {Key('J'), redrawn<jump_to_next_tagged>, true},
    {Key('T'), redrawn<tag_all>},
    {Key('U'), redrawn<untag_all>},
    {Key('K'), redrawn<keyword_search>},
    {Key('F'), redrawn<filename_search>},
    {Key('!'), redrawn<drive_summary_until_key>},
    {Key::AltM, move_marked},
};

constexpr ListScreen<TovaskState> FILE_LIST{draw_file_list, move_list, FILE_LIST_KEYS, has_files};

}  // namespace

void file_list_screen(TovaskState& state) {
  draw_title_row(state.ui);
  state.file_list.top = 1;
  // Shown over the first picture only, until the first input.
  bool notice = state.list.files_cut_off;
  FILE_LIST.run(state, [&notice](TovaskState& shown) {
    if (notice) show_cut_off_notice(shown);
    const ListInput input = read_list_input(shown);
    if (notice) {
      message_row(shown.console, colour::LightGray, colour::Black);
      notice = false;
    }
    return act_on_input(shown, FILE_LIST, shown.file_list, shown.list.files_loaded(), input);
  });
}

}  // namespace qx::tovask
