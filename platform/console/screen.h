// The 80 x 25 text screen: each cell a CP437 character byte and an attribute
// byte (background x 16 + foreground, bit 7 blink), exactly like text screen
// memory. It is the one picture of what the operator sees: console writes and the
// toolkit's direct cell writes land here, backends render it, tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qx {

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Whether two cells show the same on a terminal: a space (code 0 shows as one
// too) shows only its background and blink (which some consoles show as a
// bright background), whatever its foreground.
inline bool looks_same(Cell a, Cell b) {
  const auto space = [](Cell cell) { return cell.ch == ' ' || cell.ch == 0; };
  if (space(a) && space(b)) return (a.attr & 0xF0) == (b.attr & 0xF0);
  return a == b;
}

struct CellPosition {
  int column;  // from 1
  int row;     // from 1
  bool operator==(const CellPosition&) const = default;
};

class Screen {
 public:
  // Cells by column and row from 1; positions outside the screen are ignored by
  // set() and read as a blank by at().
  Cell at(int column, int row) const;
  void set(int column, int row, Cell cell);
  // Every cell at once (a clear of the whole screen).
  void fill(Cell cell);
  // Every row one up and the bottom row all `blank`: a line feed on the last row.
  void scroll_up(Cell blank);
  // The 80 cells of a row from 1 to SCREEN_ROWS, for a reader of whole rows.
  std::span<const Cell, SCREEN_COLUMNS> row(int row) const;
  uint8_t ch(int column, int row) const { return at(column, row).ch; }
  uint8_t attr(int column, int row) const { return at(column, row).attr; }

  // The row's 80 characters as CP437 bytes; row_text_trimmed without the
  // trailing blanks.
  std::string row_text(int row) const;
  std::string row_text_trimmed(int row) const;
  // The first place where text (CP437 bytes) stands within one row.
  std::optional<CellPosition> find(std::string_view text) const;
  // Every row, trimmed, joined with '\n' (for readable test failures).
  std::string dump() const;

  // The hardware cursor: position, shape as scan lines 0-15, visibility.
  CellPosition cursor{1, 1};
  uint8_t cursor_first_line = 6;
  uint8_t cursor_last_line = 7;
  bool cursor_visible = true;

  // Raised by every change of a cell or the cursor; backends compare it to know
  // whether there is anything to render.
  uint64_t version() const { return version_; }
  void touch() { ++version_; }

  bool operator==(const Screen& other) const { return cells_ == other.cells_; }

 private:
  std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells_{};
  uint64_t version_ = 0;
};

}  // namespace qx
