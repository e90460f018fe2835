// Turns the Screen into the bytes that bring a terminal from what it shows to
// what the Screen holds: only the cells that changed, CP437 as UTF-8, DOS
// colours as ANSI colours (16 where the terminal has them, bright foregrounds
// as bold on 8), blink as blink. It also decides which 25 (or 24) rows a
// terminal shows, and the notice for a terminal that is too small. It only
// produces bytes; the terminal backend writes them.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/screen_scroll.h"

namespace qx {

struct TerminalShape {
  int columns = SCREEN_COLUMNS;
  int rows = SCREEN_ROWS;
  int colours = 16;  // 8 on terminals without the bright colours
  bool operator==(const TerminalShape&) const = default;
};

// The ANSI SGR sequence for a DOS attribute byte.
std::string ansi_attribute(uint8_t attr, int colours);

// The first Screen row a terminal of `terminal_rows` shows: 1 when it has room
// for all 25; on 24 rows, 2 while the cursor or any text is on row 25.
int first_shown_row(const Screen& screen, int terminal_rows);

class ScreenRenderer {
 public:
  // The bytes for this frame; the first frame, and the first after
  // invalidate() or a change of shape, repaint everything.
  std::string render(const Screen& screen, TerminalShape shape);
  void invalidate() { shown_.clear(); }

 private:
  void repaint(std::string& out, TerminalShape shape);
  void scroll_moved_rows(std::string& out, const Screen& screen, int first_row, int visible_rows);
  void scroll(std::string& out, RowShift shift);
  void mark_unknown(int row);
  void bridge_gap(std::string& out, int column, int row);
  void move_to(std::string& out, int column, int row);
  void put(std::string& out, Cell cell, int column, int row);
  void place_cursor(std::string& out, const Screen& screen, int first_row);

  std::vector<Cell> shown_;           // what the terminal shows, by terminal row; empty = unknown
  std::vector<uint8_t> row_unknown_;  // rows scrolled in, whatever shown_ holds for them
  TerminalShape shape_;
  int attr_ = -1;             // the terminal's current attribute; -1 = unknown
  int column_ = 0, row_ = 0;  // the terminal's cursor; 0 = unknown
  int cursor_visible_ = -1;
  int cursor_block_ = -1;
  bool notice_shown_ = false;
};

}  // namespace qx
