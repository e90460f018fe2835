// Turns the Screen into the bytes that bring a terminal from what it shows to
// what the Screen holds: only the cells that changed, CP437 as the terminal's
// glyphs (UTF-8, or its line-drawing set and ASCII), DOS colours as ANSI colours (16 where the terminal has them, bright foregrounds
// as bold on 8), blink as blink. It also decides which 25 (or 24) rows a
// terminal shows, and the notice for a terminal that is too small. It only
// produces bytes; the terminal backend writes them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/console/ansi_attribute.h"
#include "platform/console/cursor_move.h"
#include "platform/console/glyph_set.h"
#include "platform/console/screen.h"
#include "platform/console/screen_scroll.h"

namespace qx {

struct TerminalShape {
  int columns = SCREEN_COLUMNS;
  int rows = SCREEN_ROWS;
  int colours = 16;  // 8 on terminals without the bright colours
  // Erasing and scrolling fill with the current background (terminfo bce), not
  // the terminal's default one.
  bool back_colour_erase = false;
  bool operator==(const TerminalShape&) const = default;
};

// The first Screen row a terminal of `terminal_rows` shows: 1 when it has room
// for all 25; on 24 rows, 2 while the cursor or any text is on row 25.
int first_shown_row(const Screen& screen, int terminal_rows);

class ScreenRenderer {
 public:
  explicit ScreenRenderer(GlyphSet glyphs = GlyphSet()) : glyphs_(std::move(glyphs)) {}

  // The bytes for this frame; the first frame, and the first after
  // invalidate() or a change of shape, repaint everything.
  std::string render(const Screen& screen, TerminalShape shape);
  void invalidate() { shown_.clear(); }

 private:
  void repaint(std::string& out, TerminalShape shape);
  void scroll_moved_rows(std::string& out, std::span<const Cell> wanted, int visible_rows);
  void scroll(std::string& out, RowShift shift, std::span<const Cell> wanted);
  std::optional<uint8_t> commonest_blank(std::span<const Cell> rows) const;
  void update_row(std::string& out, std::span<const Cell> wanted, int row);
  int erasable_tail(std::span<const Cell> wanted) const;
  void erase_to_end(std::string& out, uint8_t attr, int column, int row);
  bool can_erase() const;
  uint8_t erase_attribute(uint8_t attr) const;
  void bridge_gap(std::string& out, int column, int row);
  void move_to(std::string& out, int column, int row);
  void set_attribute(std::string& out, uint8_t attr);
  void put(std::string& out, Cell cell, int column, int row);
  void put_glyph(std::string& out, uint8_t code);
  void leave_line_drawing(std::string& out);
  void place_cursor(std::string& out, const Screen& screen, int first_row);

  GlyphSet glyphs_;
  std::vector<Cell> shown_;           // what the terminal shows, by terminal row; empty = unknown
  std::vector<uint8_t> row_unknown_;  // rows whose cells are not what shown_ holds
  TerminalShape shape_;
  int attr_ = -1;             // the terminal's current attribute; -1 = unknown
  int column_ = 0, row_ = 0;  // the terminal's cursor, as in CursorSpot
  int cursor_visible_ = -1;
  int cursor_block_ = -1;
  int line_drawing_ = -1;  // whether the terminal's line-drawing set is on; -1 = unknown
  bool notice_shown_ = false;
};

}  // namespace qx
