// Rendering by difference: the renderer remembers the cells the terminal shows
// and sends a cell only when the Screen holds something else there, moving the
// terminal's cursor and changing its colours only when needed.
#include "platform/screen_renderer.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/screen_scroll.h"

namespace qx {

namespace {

// DOS colour order is blue-green-red; ANSI order is red-green-blue.
constexpr int DOS_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int NEEDED_ROWS = SCREEN_ROWS - 1;

bool blank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

}  // namespace

std::string ansi_attribute(uint8_t attr, int colours) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  std::string sgr = "\x1b[0";
  if (attr & 0x80) sgr += ";5";
  if (foreground < 8) {
    sgr += ";3" + std::to_string(DOS_TO_ANSI[foreground]);
  } else if (colours >= 16) {
    sgr += ";9" + std::to_string(DOS_TO_ANSI[foreground - 8]);
  } else {
    sgr += ";1;3" + std::to_string(DOS_TO_ANSI[foreground - 8]);
  }
  sgr += ";4" + std::to_string(DOS_TO_ANSI[background]) + "m";
  return sgr;
}

int first_shown_row(const Screen& screen, int terminal_rows) {
  if (terminal_rows >= SCREEN_ROWS) return 1;
  if (screen.cursor.row == SCREEN_ROWS) return 2;
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    if (!blank(screen.ch(column, SCREEN_ROWS))) return 2;
  }
  return 1;
}

std::string ScreenRenderer::render(const Screen& screen, TerminalShape shape) {
  std::string out;
  if (shape.columns < SCREEN_COLUMNS || shape.rows < NEEDED_ROWS) {
    if (!notice_shown_ || shape != shape_) {
      out = "\x1b[0m\x1b[H\x1b[2J\x1b[?25lThe terminal is too small: " +
            std::to_string(SCREEN_COLUMNS) + " x " + std::to_string(NEEDED_ROWS) +
            " is needed, it is " + std::to_string(shape.columns) + " x " +
            std::to_string(shape.rows) + ".";
      notice_shown_ = true;
      shown_.clear();
      shape_ = shape;
      attr_ = -1;
      column_ = row_ = 0;
      cursor_visible_ = 0;
    }
    return out;
  }
  const int visible_rows = std::min(shape.rows, SCREEN_ROWS);
  const int first_row = first_shown_row(screen, shape.rows);
  const bool full = shown_.empty() || shape != shape_ || notice_shown_;
  if (full) {
    repaint(out, shape);
  } else {
    scroll_moved_rows(out, screen, first_row, visible_rows);
  }
  for (int row = 1; row <= visible_rows; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell cell = screen.at(column, first_row + row - 1);
      Cell& shown = shown_[static_cast<size_t>((row - 1) * SCREEN_COLUMNS + column - 1)];
      if (full || row_unknown_[static_cast<size_t>(row - 1)] || shown != cell) {
        bridge_gap(out, column, row);
        put(out, cell, column, row);
        shown = cell;
      }
    }
  }
  row_unknown_.assign(SCREEN_ROWS, false);
  place_cursor(out, screen, first_row);
  return out;
}

void ScreenRenderer::scroll_moved_rows(std::string& out, const Screen& screen, int first_row,
                                       int visible_rows) {
  std::vector<Cell> wanted;
  wanted.reserve(static_cast<size_t>(visible_rows * SCREEN_COLUMNS));
  for (int row = 1; row <= visible_rows; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      wanted.push_back(screen.at(column, first_row + row - 1));
    }
  }
  const std::span<const Cell> shown(shown_.data(), wanted.size());
  // A list moved a row or two, maybe in two blocks around a fixed bar.
  constexpr int MOST_SCROLLS = 3;
  for (int pass = 0; pass < MOST_SCROLLS; ++pass) {
    const std::optional<RowShift> shift = find_row_shift(wanted, shown, row_unknown_, visible_rows);
    if (!shift) return;
    scroll(out, *shift);
  }
}

void ScreenRenderer::scroll(std::string& out, RowShift shift) {
  // Scrolling fills the incoming rows with the current colours; they are sent
  // again below, so their cells count as unknown.
  out += "\x1b[" + std::to_string(shift.top) + ";" + std::to_string(shift.bottom) + "r";
  const auto flag = [&](int row) { return row_unknown_.begin() + (row - 1); };
  const auto row_start = [&](int row) { return shown_.begin() + (row - 1) * SCREEN_COLUMNS; };
  if (shift.by > 0) {
    out += "\x1b[" + std::to_string(shift.bottom) + ";1H" +
           std::string(static_cast<size_t>(shift.by), '\n');
    std::copy(row_start(shift.top + shift.by), row_start(shift.bottom + 1), row_start(shift.top));
    std::copy(flag(shift.top + shift.by), flag(shift.bottom + 1), flag(shift.top));
    for (int row = shift.bottom - shift.by + 1; row <= shift.bottom; ++row) mark_unknown(row);
  } else {
    out += "\x1b[" + std::to_string(shift.top) + ";1H";
    for (int i = 0; i < -shift.by; ++i) out += "\x1bM";
    std::copy_backward(row_start(shift.top), row_start(shift.bottom + shift.by + 1),
                       row_start(shift.bottom + 1));
    std::copy_backward(flag(shift.top), flag(shift.bottom + shift.by + 1), flag(shift.bottom + 1));
    for (int row = shift.top; row < shift.top - shift.by; ++row) mark_unknown(row);
  }
  out += "\x1b[r";  // the whole screen again; this also sends the cursor home
  column_ = row_ = 0;
}

void ScreenRenderer::mark_unknown(int row) {
  row_unknown_[static_cast<size_t>(row - 1)] = 1;
}

void ScreenRenderer::repaint(std::string& out, TerminalShape shape) {
  // Clears the whole terminal, so a larger one is blank around the 80 x 25.
  out += "\x1b[0m\x1b[H\x1b[2J";
  shape_ = shape;
  notice_shown_ = false;
  shown_.assign(static_cast<size_t>(SCREEN_COLUMNS * SCREEN_ROWS), Cell{});
  row_unknown_.assign(SCREEN_ROWS, false);
  attr_ = -1;
  column_ = row_ = 1;
  cursor_visible_ = cursor_block_ = -1;
}

void ScreenRenderer::bridge_gap(std::string& out, int column, int row) {
  // A few unchanged cells in the current colours are cheaper to send again
  // than a cursor move over them.
  constexpr int LONGEST_BRIDGE = 4;
  if (row != row_ || column_ < 1 || column <= column_ || column - column_ > LONGEST_BRIDGE) return;
  const size_t start = static_cast<size_t>((row - 1) * SCREEN_COLUMNS);
  for (int gap = column_; gap < column; ++gap) {
    if (shown_[start + static_cast<size_t>(gap - 1)].attr != attr_) return;
  }
  for (int gap = column_; gap < column; ++gap) {
    append_utf8(out, cp437_to_unicode(shown_[start + static_cast<size_t>(gap - 1)].ch));
  }
  column_ = column;
}

void ScreenRenderer::move_to(std::string& out, int column, int row) {
  if (column == column_ && row == row_) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  column_ = column;
  row_ = row;
}

void ScreenRenderer::put(std::string& out, Cell cell, int column, int row) {
  move_to(out, column, row);
  if (cell.attr != attr_) {
    out += ansi_attribute(cell.attr, shape_.colours);
    attr_ = cell.attr;
  }
  append_utf8(out, cp437_to_unicode(cell.ch));
  // After the terminal's last column the cursor waits to wrap: its place is
  // then unknown until the next move.
  column_ = column < shape_.columns ? column + 1 : 0;
}

void ScreenRenderer::place_cursor(std::string& out, const Screen& screen, int first_row) {
  const int row = screen.cursor.row - first_row + 1;
  const bool in_view = row >= 1 && row <= std::min(shape_.rows, SCREEN_ROWS);
  const int visible = screen.cursor_visible && in_view ? 1 : 0;
  if (in_view) move_to(out, screen.cursor.column, row);
  if (visible != cursor_visible_) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = visible;
  }
  // The PC's cursor is an underline of two scan lines or a taller block (the
  // toolkit shows insert and overwrite mode that way).
  const int block = screen.cursor_last_line - screen.cursor_first_line >= 3 ? 1 : 0;
  if (visible && block != cursor_block_) {
    out += block ? "\x1b[2 q" : "\x1b[4 q";
    cursor_block_ = block;
  }
}

}  // namespace qx
