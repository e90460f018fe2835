// The 80 x 25 cell grid: bounds-checked cell access and the text views that
// tests and failure messages read.
#include "platform/console/screen.h"

#include <algorithm>

namespace qx {

namespace {

bool inside(int column, int row) {
  return column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= SCREEN_ROWS;
}

// Rows lie one after another: (1, 1) gives 0 and (80, 25) gives 24 * 80 + 79 = 1999. Nothing is
// checked here, so column 0 would land in the row before.
size_t index_of(int column, int row) {
  return static_cast<size_t>((row - 1) * SCREEN_COLUMNS + (column - 1));
}

}  // namespace

Cell Screen::at(int column, int row) const {
  if (!inside(column, row)) return Cell{};
  return cells_[index_of(column, row)];
}

void Screen::set(int column, int row, Cell cell) {
  if (!inside(column, row)) return;
  cells_[index_of(column, row)] = cell;
  // The version rises even when the cell already held this value.
  touch();
}

void Screen::fill(Cell cell) {
  cells_.fill(cell);
  touch();
}

void Screen::scroll_up(Cell blank) {
  // The ranges overlap; copying forwards is right because the target starts before the source.
  std::copy(cells_.begin() + SCREEN_COLUMNS, cells_.end(), cells_.begin());
  std::fill(cells_.end() - SCREEN_COLUMNS, cells_.end(), blank);
  touch();
}

// Unlike at(), this needs a row from 1 to SCREEN_ROWS. The span views the live cells, so later
// writes show through it.
std::span<const Cell, SCREEN_COLUMNS> Screen::row(int row) const {
  return std::span<const Cell, SCREEN_COLUMNS>(cells_.data() + index_of(1, row), SCREEN_COLUMNS);
}

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(SCREEN_COLUMNS);
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    text.push_back(static_cast<char>(ch(column, row)));
  }
  return text;
}

std::string Screen::row_text_trimmed(int row) const {
  std::string text = row_text(row);
  // In an all-space row the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<CellPosition> Screen::find(std::string_view text) const {
  // An empty text would otherwise match at column 1 of row 1.
  if (text.empty()) return std::nullopt;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const size_t found = row_text(row).find(text);
    if (found != std::string::npos) {
      return CellPosition{static_cast<int>(found) + 1, row};
    }
  }
  return std::nullopt;
}

std::string Screen::dump() const {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    // Blank rows keep their line, so there are always 24 separators and none at the end.
    if (row > 1) text.push_back('\n');
    text += row_text_trimmed(row);
  }
  return text;
}

}  // namespace qx
