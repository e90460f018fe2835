// Writing straight into the text screen's cells, as a program writes screen
// memory: text at a position, text centred between two columns, blank
// rectangles. None of it moves the cursor or looks at the console's colours.
// Nothing is ever written outside the screen: text that would run past column 80
// or a position off the screen is clipped (screen memory would wrap it into the
// next row; callers keep their text within its row, so clipping loses nothing).
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/text_ui.h"

namespace qx {

// One cell of screen memory, by column and row from 1. Reading a cell off the
// screen gives a blank in light grey; writing one off the screen does nothing.
Cell get_cell(const TextUi& ui, int column, int row);
void put_cell(TextUi& ui, int column, int row, Cell cell);
bool on_screen(const TextUi& ui, int column, int row);

void write_at_attr(TextUi& ui, int column, int row, uint8_t attribute, std::string_view text);
void write_at(TextUi& ui, int column, int row, int foreground, int background,
              std::string_view text);
// The text (cut to 80) centred between the two columns; the odd blank falls on
// the right, and a text as wide as the space or wider starts at the left column.
void write_centred(TextUi& ui, int left, int right, int row, int foreground, int background,
                   std::string_view text);
void clear_rect(TextUi& ui, int left, int top, int right, int bottom, int foreground,
                int background);

}  // namespace qx
