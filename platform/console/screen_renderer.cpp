// Rendering by difference: the renderer remembers the cells the terminal shows
// and sends a cell only when the Screen holds something that looks different
// there, moving the terminal's cursor and changing its colours only as far as
// needed.
//
// Blanks: on a terminal that erases in the current background (bce), a run of
// spaces that ends a row is erased at once (EL), and the rows a scroll brings
// in are spaces in the colours set when it scrolled; the renderer sets the
// background of the commonest space of those rows first, so they need only
// their text. A space shows its background only, so the colours already set
// serve whenever their background is the one wanted. Blinking spaces are sent
// as spaces: an erase does not blink on every terminal. On a terminal wider
// than 80 columns nothing is erased and rows scrolled in are sent whole: an
// erase there reaches beyond the 80 columns.
#include "platform/console/screen_renderer.h"

#include <algorithm>
#include <array>

#include "platform/console/colours.h"
#include "platform/console/screen_scroll.h"

namespace qx {

namespace {

constexpr int NEEDED_ROWS = SCREEN_ROWS - 1;
// An erase costs three bytes; fewer cells than this are as cheap to send.
constexpr int FEWEST_ERASED = 4;

bool blank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

// A space that an erase can make: an erase does not blink on every terminal.
bool erasable_space(Cell cell) {
  return looks_same(cell, Cell{' ', cell.attr}) && (cell.attr & colour::BLINK_BIT) == 0;
}

}  // namespace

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
      leave_line_drawing(out);
      out += "\x1b[0m\x1b[H\x1b[2J\x1b[?25lThe terminal is too small: " +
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
  std::vector<Cell> wanted;
  wanted.reserve(static_cast<size_t>(visible_rows * SCREEN_COLUMNS));
  for (int row = 1; row <= visible_rows; ++row) {
    const std::span<const Cell, SCREEN_COLUMNS> cells = screen.row(first_row + row - 1);
    wanted.insert(wanted.end(), cells.begin(), cells.end());
  }
  if (shown_.empty() || shape != shape_ || notice_shown_) {
    repaint(out, shape);
  } else {
    scroll_moved_rows(out, wanted, visible_rows);
  }
  for (int row = 1; row <= visible_rows; ++row) {
    update_row(out,
               std::span<const Cell>(wanted).subspan((row - 1) * SCREEN_COLUMNS, SCREEN_COLUMNS),
               row);
  }
  row_unknown_.assign(SCREEN_ROWS, 0);
  place_cursor(out, screen, first_row);
  return out;
}

void ScreenRenderer::scroll_moved_rows(std::string& out, std::span<const Cell> wanted,
                                       int visible_rows) {
  const std::span<const Cell> shown(shown_.data(), wanted.size());
  // A list moved a row or two, maybe in two blocks around a fixed bar.
  constexpr int MOST_SCROLLS = 3;
  bool scrolled = false;
  for (int pass = 0; pass < MOST_SCROLLS; ++pass) {
    const std::optional<RowShift> shift = find_row_shift(wanted, shown, row_unknown_, visible_rows);
    if (!shift) break;
    scroll(out, *shift, wanted);
    scrolled = true;
  }
  if (!scrolled) return;
  // The whole screen again, before anything is written (a line feed must not
  // scroll a region); this also sends the cursor home.
  out += "\x1b[r";
  column_ = row_ = 0;
}

void ScreenRenderer::scroll(std::string& out, RowShift shift, std::span<const Cell> wanted) {
  const int incoming = std::abs(shift.by);
  const int first_new = shift.by > 0 ? shift.bottom - shift.by + 1 : shift.top;
  const std::optional<uint8_t> fill =
      commonest_blank(wanted.subspan((first_new - 1) * SCREEN_COLUMNS, incoming * SCREEN_COLUMNS));
  if (fill) set_attribute(out, *fill);
  out.append("\x1b[").append(std::to_string(shift.top)).append(";");
  out.append(std::to_string(shift.bottom)).append("r");
  const auto flag = [&](int row) { return row_unknown_.begin() + (row - 1); };
  const auto row_start = [&](int row) { return shown_.begin() + (row - 1) * SCREEN_COLUMNS; };
  if (shift.by > 0) {
    out.append("\x1b[").append(std::to_string(shift.bottom)).append("H");
    out.append(static_cast<size_t>(shift.by), '\n');
    std::copy(row_start(shift.top + shift.by), row_start(shift.bottom + 1), row_start(shift.top));
    std::copy(flag(shift.top + shift.by), flag(shift.bottom + 1), flag(shift.top));
  } else {
    out.append("\x1b[").append(std::to_string(shift.top)).append("H");
    for (int i = 0; i < incoming; ++i) out += "\x1bM";
    std::copy_backward(row_start(shift.top), row_start(shift.bottom + shift.by + 1),
                       row_start(shift.bottom + 1));
    std::copy_backward(flag(shift.top), flag(shift.bottom + shift.by + 1), flag(shift.bottom + 1));
  }
  // Without a known fill the incoming rows hold whatever the terminal put
  // there; they are sent whole below.
  for (int row = first_new; row < first_new + incoming; ++row) {
    *flag(row) = fill ? 0 : 1;
    if (fill) std::fill(row_start(row), row_start(row + 1), Cell{' ', *fill});
  }
  column_ = row_ = 0;
}

std::optional<uint8_t> ScreenRenderer::commonest_blank(std::span<const Cell> rows) const {
  if (!can_erase()) return std::nullopt;
  // Counted by background (with blink), the part of a space that shows.
  std::array<int, 16> count{};
  std::array<uint8_t, 16> example{};
  for (const Cell cell : rows) {
    if (!erasable_space(cell)) continue;
    ++count[cell.attr >> 4];
    example[cell.attr >> 4] = cell.attr;
  }
  // The current colours win a tie: they cost nothing to set.
  size_t best = attr_ >= 0 ? static_cast<size_t>(attr_ >> 4) : 0;
  for (size_t background = 0; background < count.size(); ++background) {
    if (count[background] > count[best]) best = background;
  }
  if (count[best] == 0) return std::nullopt;
  return erase_attribute(example[best]);
}

void ScreenRenderer::update_row(std::string& out, std::span<const Cell> wanted, int row) {
  const bool unknown = row_unknown_[static_cast<size_t>(row - 1)] != 0;
  const auto shown = std::span<Cell>(shown_).subspan((row - 1) * SCREEN_COLUMNS, SCREEN_COLUMNS);
  // Most rows of a frame are as the terminal shows them: nothing to look for.
  if (!unknown && std::ranges::equal(shown, wanted)) return;
  const auto differs = [&](int column) {
    return unknown || !looks_same(shown[static_cast<size_t>(column - 1)],
                                  wanted[static_cast<size_t>(column - 1)]);
  };
  // The row's changed cells from `erase_from` on are spaces of one background
  // up to the end: one erase instead of them all.
  int erase_from = SCREEN_COLUMNS + 1;
  const int tail = erasable_tail(wanted);
  int first = tail, last = SCREEN_COLUMNS;
  while (first <= SCREEN_COLUMNS && !differs(first)) ++first;
  while (last >= first && !differs(last)) --last;
  if (last - first + 1 >= FEWEST_ERASED) erase_from = first;
  for (int column = 1; column < erase_from; ++column) {
    if (!differs(column)) continue;
    const Cell cell = wanted[static_cast<size_t>(column - 1)];
    bridge_gap(out, column, row);
    put(out, cell, column, row);
    shown[static_cast<size_t>(column - 1)] = cell;
  }
  if (erase_from <= SCREEN_COLUMNS) {
    erase_to_end(out, wanted[static_cast<size_t>(erase_from - 1)].attr, erase_from, row);
  }
}

int ScreenRenderer::erasable_tail(std::span<const Cell> wanted) const {
  const Cell last = wanted.back();
  if (!can_erase() || !erasable_space(last)) return SCREEN_COLUMNS + 1;
  int column = SCREEN_COLUMNS;
  while (column > 1 && looks_same(wanted[static_cast<size_t>(column - 2)], last)) --column;
  return column;
}

void ScreenRenderer::erase_to_end(std::string& out, uint8_t attr, int column, int row) {
  move_to(out, column, row);
  set_attribute(out, erase_attribute(attr));
  out += "\x1b[K";
  std::fill(shown_.begin() + (row - 1) * SCREEN_COLUMNS + column - 1,
            shown_.begin() + row * SCREEN_COLUMNS, Cell{' ', static_cast<uint8_t>(attr_)});
}

bool ScreenRenderer::can_erase() const {
  return shape_.back_colour_erase && shape_.columns == SCREEN_COLUMNS;
}

uint8_t ScreenRenderer::erase_attribute(uint8_t attr) const {
  // Only the background of an erased cell shows: the colours already set do
  // when their background is that one.
  constexpr uint8_t BACKGROUND = 0xF0;
  if (attr_ >= 0 && (attr_ & BACKGROUND) == (attr & BACKGROUND)) return static_cast<uint8_t>(attr_);
  return attr;
}

void ScreenRenderer::repaint(std::string& out, TerminalShape shape) {
  // Clears the whole terminal, so a larger one is blank around the 80 x 25;
  // every row is then sent whole.
  out += "\x1b[0m\x1b[H\x1b[2J";
  shape_ = shape;
  notice_shown_ = false;
  shown_.assign(static_cast<size_t>(SCREEN_COLUMNS * SCREEN_ROWS), Cell{});
  row_unknown_.assign(SCREEN_ROWS, 1);
  attr_ = -1;
  column_ = row_ = 1;
  cursor_visible_ = cursor_block_ = -1;
  line_drawing_ = -1;
}

void ScreenRenderer::bridge_gap(std::string& out, int column, int row) {
  // A few unchanged cells that look the same in the current colours are
  // cheaper to send again than a cursor move over them.
  constexpr int LONGEST_BRIDGE = 4;
  if (row != row_ || column_ < 1 || column <= column_ || column - column_ > LONGEST_BRIDGE) return;
  const auto gap = std::span<Cell>(shown_).subspan((row - 1) * SCREEN_COLUMNS + column_ - 1,
                                                   static_cast<size_t>(column - column_));
  const auto recoloured = [this](Cell cell) { return Cell{cell.ch, static_cast<uint8_t>(attr_)}; };
  for (const Cell cell : gap) {
    if (attr_ < 0 || !looks_same(cell, recoloured(cell))) return;
  }
  for (Cell& cell : gap) {
    put_glyph(out, cell.ch);
    cell = recoloured(cell);
  }
  column_ = column;
}

void ScreenRenderer::move_to(std::string& out, int column, int row) {
  if (column == column_ && row == row_) return;
  out += cursor_move(CursorSpot{column_, row_}, column, row);
  column_ = column;
  row_ = row;
}

void ScreenRenderer::set_attribute(std::string& out, uint8_t attr) {
  if (attr == attr_) return;
  out += ansi_attribute_change(attr_, attr, shape_.colours);
  attr_ = attr;
}

void ScreenRenderer::put(std::string& out, Cell cell, int column, int row) {
  move_to(out, column, row);
  set_attribute(out, cell.attr);
  put_glyph(out, cell.ch);
  // After the terminal's last column the cursor waits to wrap: its column is
  // then unknown until the next move.
  column_ = column < shape_.columns ? column + 1 : 0;
}

void ScreenRenderer::put_glyph(std::string& out, uint8_t code) {
  const Glyph& glyph = glyphs_.glyph(code);
  // Only a terminal with a line-drawing set has its set switched.
  if (!glyphs_.enter_line_drawing().empty() && line_drawing_ != int{glyph.line_drawing}) {
    out += glyph.line_drawing ? glyphs_.enter_line_drawing() : glyphs_.leave_line_drawing();
    line_drawing_ = glyph.line_drawing;
  }
  out += glyph.bytes;
}

void ScreenRenderer::leave_line_drawing(std::string& out) {
  if (glyphs_.enter_line_drawing().empty() || line_drawing_ == 0) return;
  out += glyphs_.leave_line_drawing();
  line_drawing_ = 0;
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
