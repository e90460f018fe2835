// A list that scrolls under a bar fixed on one screen line: the picture shows
// `lines` list rows from `top` on, and the bar is always on line `bar_offset`
// of it, so the row under the bar is top + bar_offset. Rows are numbered from 1;
// a top below 1 shows blank lines above the first row, which is how the bar can
// stand on row 1. Movement only changes `top`; clamp() before drawing keeps the
// bar on a row of the list (on row 0 when the list is empty).
#pragma once

#include <algorithm>

#include "platform/console/keys.h"

namespace qx {

struct ListWindow {
  int lines = 20;       // list rows on the screen
  int bar_offset = 10;  // screen line of the bar, counted from 0
  int top = 1;          // list row on the first screen line
  // Which way the last movement key went; the lists whose ENTER or Space moves
  // the bar on after tagging follow it.
  bool moving_up = false;

  int bar_row() const { return top + bar_offset; }
  int lowest_top() const { return 1 - bar_offset; }

  // The bar onto rows 1 to last_row: the lower bound first, then the upper, so
  // an empty list (last_row 0) leaves the bar on row 0.
  void clamp(int last_row) {
    top = std::max(top, lowest_top());
    top = std::min(top, last_row - bar_offset);
  }

  void move(int rows) { top += rows; }
  void page_up() { move(-lines); }
  void page_down() { move(lines); }
  void to_first() { top = lowest_top(); }
  void to_last(int last_row) { top = last_row - bar_offset; }
  // Brings `row` under the bar.
  void show_row(int row) { top = row - bar_offset; }
  // One row on the way the last movement key went: where a list's bar goes
  // after tagging the row under it.
  void move_on() { move(moving_up ? -1 : 1); }

  // The movement keys of every list (Up, Down, PgUp, PgDn, Home, End, End
  // going to last_row); false for any other key, which leaves the window as it
  // was. Past either end, the next clamp stops the bar on the first or last row.
  bool move_by(Key key, int last_row);
};

}  // namespace qx
