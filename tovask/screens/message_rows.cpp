/*
 * Writes text to one screen row at a time; the named rows, the yes/no question and the timed
 * message all go through the first write_row.
 */
#include "tovask/screens/message_rows.h"

#include "platform/console/key_press.h"

namespace qx::tovask {

void write_row(Console& console, int row, int foreground, int background, std::string_view text,
               int column) {
  console.goto_xy(column, row);
  console.set_colors(foreground, background);
  // The colours have to be set before this, because the clearing takes the background set last.
  console.clear_to_eol();
  console.write(text);
}

void write_row(Console& console, int row, std::string_view text) {
  console.goto_xy(1, row);
  console.clear_to_eol();
  console.write(text);
}

void status_row(Console& console, int foreground, int background, std::string_view text) {
  write_row(console, STATUS_ROW, foreground, background, text);
}

void message_row(Console& console, int foreground, int background, std::string_view text) {
  write_row(console, MESSAGE_ROW, foreground, background, text);
}

bool answered_yes(Console& console, int row, int foreground, int background,
                  std::string_view question) {
  write_row(console, row, foreground, background, question);
  // Of the three keys only Y gives true, so a bare ENTER counts as No.
  return read_one_of(console, "\rNY") == Key('Y');
}

void held_status(Console& console, int foreground, int background, std::string_view text,
                 int milliseconds) {
  status_row(console, foreground, background, text);
  console.delay(milliseconds);
}

}  // namespace qx::tovask
