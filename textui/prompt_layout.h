// Where a field, its prompt and its box go on the screen, and the row on which
// messages about the field appear.
#pragma once

#include <string_view>

#include "textui/text_ui.h"

namespace qx {

// Draws the prompt, and a box around prompt and field when box_style is above
// 0, for a field of width positions asked for at (column, row); returns where
// the field goes. In a box, a prompt starting with "^" stands on the box's top
// line and one starting with "_" on its bottom line (that character is not shown).
CellPosition layout_prompt(TextUi& ui, int column, int row, int box_style,
                           std::string_view prompt, int width);

// The row for messages about a field on this row: message_row when set, else
// the row below, or above on the last row.
int message_row_for(const TextUi& ui, int row);

}  // namespace qx
