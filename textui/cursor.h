// The hardware cursor: where it stands and its shape in scan lines (0-15), with
// the two shapes the field editor shows for insert and overwrite mode.
#pragma once

#include <cstdint>

#include "textui/text_ui.h"

namespace qx {

struct CursorState {
  int column;  // from 1
  int row;
  uint8_t first_line;
  uint8_t last_line;
  bool operator==(const CursorState&) const = default;
};

// Through the console's cursor placement; a cell off the screen is ignored.
void goto_cell(TextUi& ui, int column, int row);
CursorState read_cursor(const TextUi& ui);
void set_cursor_shape(TextUi& ui, uint8_t first_line, uint8_t last_line);
// Half block: lines 8-13 on a monochrome screen, 4-7 on a colour one.
void insert_cursor(TextUi& ui);
// Underline: lines 12-13 on a monochrome screen, 6-7 on a colour one.
void overwrite_cursor(TextUi& ui);

}  // namespace qx
