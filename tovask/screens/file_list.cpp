#include "tovask/screens/file_list.h"

#include <algorithm>
#include <string>

#include "common/hdr_record.h"
#include "platform/console/colours.h"
#include "tovask/screens/database_messages.h"
#include "tovask/tables/file_columns.h"
#include "tovask/screens/file_list_keys.h"
#include "tovask/screens/list_input.h"
#include "tovask/screens/message_rows.h"
#include "tovask/tables/number_text.h"
#include "tovask/screens/tag_status.h"
#include "tovask/screens/title_rows.h"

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

}  // namespace

void file_list_screen(TovaskState& state) {
  draw_title_row(state.ui);
  state.file_list.top = 1;
  bool notice = state.list.files_cut_off;
  for (;;) {
    draw_fixed_rows(state);
    draw_file_rows(state);
    draw_area_totals(state);
    show_tag_status(state);
    if (notice) show_cut_off_notice(state);
    FileListOutcome outcome = FileListOutcome::ignored;
    while (outcome == FileListOutcome::ignored) {
      const ListInput input = read_list_input(state);
      if (notice) {
        message_row(state.console, colour::LightGray, colour::Black);
        notice = false;
      }
      if (!input.from_key) {
        const bool moved = apply_mouse(state.file_list, FIRST_LIST_ROW, state.list.files_loaded(), input);
        outcome = moved ? FileListOutcome::redraw : FileListOutcome::ignored;
      } else {
        outcome = act_on_file_list_key(state, input.key);
      }
    }
    if (outcome == FileListOutcome::leave) return;
  }
}

}  // namespace qx::tovask
