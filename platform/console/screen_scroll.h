// Finding a block of rows that moved: when a program redraws a scrolling list
// whole, most of its rows are the rows of the last frame, one or two further
// up or down. Scrolling that block on the terminal and sending only the rest
// costs a fraction of sending every row again.
#pragma once

#include <optional>
#include <span>

#include "platform/console/screen.h"

namespace qx {

// Terminal rows top..bottom scroll by `by` rows: up (the text moves to lower
// row numbers) when by > 0, down when by < 0; the rows that come in are new.
struct RowShift {
  int top;
  int bottom;
  int by;
  bool operator==(const RowShift&) const = default;
};

// The largest shift of at most three rows that saves sending at least three
// rows, between what the terminal shows and what it should show (both laid
// out row after row, 80 cells each, `rows` rows). Rows marked in `unknown`
// (from 0 for row 1) hold nothing certain and are never moved.
std::optional<RowShift> find_row_shift(std::span<const Cell> wanted, std::span<const Cell> shown,
                                       std::span<const uint8_t> unknown, int rows);

}  // namespace qx
