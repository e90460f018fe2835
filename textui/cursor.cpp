// The hardware cursor's place and shape.
#include "textui/cursor.h"

#include "textui/screen_write.h"

namespace qx {

// Moves and shapes the hardware cursor and reads both back, so a caller can keep the result of
// read_cursor and later restore it with goto_cell and set_cursor_shape. The insert and overwrite
// shapes are chosen by the video segment at the time of the call.
void goto_cell(TextUi& ui, int column, int row) {
  if (on_screen(ui, column, row)) {
    ui.console.goto_xy(column, row);
  }
}

CursorState read_cursor(const TextUi& ui) {
  const Screen& screen = ui.console.screen();
  return {screen.cursor.column, screen.cursor.row,
          static_cast<uint8_t>(screen.cursor_first_line & 0x0F),
          static_cast<uint8_t>(screen.cursor_last_line & 0x0F)};
}

void set_cursor_shape(TextUi& ui, uint8_t first_line, uint8_t last_line) {
  Screen& screen = ui.console.screen();
  // Only the low four bits are a scan line; read_cursor masks the same way, so a saved shape can
  // be set again unchanged.
  screen.cursor_first_line = static_cast<uint8_t>(first_line & 0x0F);
  screen.cursor_last_line = static_cast<uint8_t>(last_line & 0x0F);
  screen.touch();
}

void insert_cursor(TextUi& ui) {
  if (ui.video_segment == MONO_SEGMENT) {
    set_cursor_shape(ui, 8, 13);
  } else {
    set_cursor_shape(ui, 4, 7);
  }
}

void overwrite_cursor(TextUi& ui) {
  if (ui.video_segment == MONO_SEGMENT) {
    set_cursor_shape(ui, 12, 13);
  } else {
    set_cursor_shape(ui, 6, 7);
  }
}

}  // namespace qx
