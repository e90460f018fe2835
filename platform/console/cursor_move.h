// The shortest way to move a terminal's cursor: an absolute position, or a
// move from where the cursor is (carriage return, line feeds, steps right or
// left, up or down) when that is known and shorter.
#pragma once

#include <string>

namespace qx {

// Where the renderer knows the terminal's cursor to be. Row 0: nowhere known.
// Column 0 on a known row: past the last column, where the next character
// would wrap first (a carriage return still lands on the row's start).
struct CursorSpot {
  int column = 0;
  int row = 0;
};

// The bytes that bring the cursor from `from` to (column, row), both from 1.
// Line feeds are used only downwards within the screen, which the caller
// keeps free of a scroll region, so they never scroll.
std::string cursor_move(CursorSpot from, int column, int row);

}  // namespace qx
