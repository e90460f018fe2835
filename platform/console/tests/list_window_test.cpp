// The list window under a fixed bar: the clamp that keeps the bar on the list
// (lower bound first, so an empty list leaves it on row 0), the moves that
// only change the top row, and the movement keys every list shares.
#include "platform/console/list_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace qx {
namespace {

// Checks a list window whose bar stays on a fixed screen line while the rows scroll beneath it, so
// the selected row is always top plus bar_offset. Moves shift top without regard to the list's
// ends, and a later clamp brings the bar back onto a real row; callers therefore clamp after
// moving and before they use the row. The tables run from the bare clamp, through moves followed
// by a clamp, to keys handed to move_by, and the last test follows the remembered direction.
TEST(ListWindow, ClampKeepsTheBarOnRowsOneToTheLast) {
  const struct {
    int top;
    int last_row;
    int clamped;
  } cases[] = {
      {-30, 1000, -9}, {-9, 1000, -9}, {1, 1000, 1},  {990, 1000, 990}, {1200, 1000, 990},
      {-9, 3, -9},     {5, 3, -7},     {-20, 0, -10}, {4, 0, -10},
  };
  // With an offset of 10, top -30 puts the bar on row -20; the clamp lifts it to row 1, so top
  // becomes -9. Top 1200 means row 1210, cut back to 1000 and top 990. For an empty list the lift
  // to row 1 is followed by the cut to row 0, which gives top -10.
  for (const auto& c : cases) {
    ListWindow window{.lines = 20, .bar_offset = 10, .top = c.top};
    window.clamp(c.last_row);
    EXPECT_EQ(window.top, c.clamped) << c.top << " of " << c.last_row;
    EXPECT_EQ(window.bar_row(), c.clamped + 10) << c.top << " of " << c.last_row;
  }
}

// Pages go by the window's 10 lines: top runs from 1 to 0, to 10, then through 0 to -10. to_first,
// to_last and show_row instead choose top so that the bar lands on the row wanted; row 12 needs
// top 7.
TEST(ListWindow, MovesChangeOnlyTheTop) {
  ListWindow window{.lines = 10, .bar_offset = 5, .top = 1};
  window.move(-1);
  EXPECT_EQ(window.top, 0);
  window.page_down();
  EXPECT_EQ(window.top, 10);
  window.page_up();
  window.page_up();
  EXPECT_EQ(window.top, -10) << "past the first row until the next clamp";
  window.to_first();
  EXPECT_EQ(window.bar_row(), 1);
  window.to_last(37);
  EXPECT_EQ(window.bar_row(), 37);
  window.show_row(12);
  EXPECT_EQ(window.bar_row(), 12);
  EXPECT_EQ(window.lines, 10);
  EXPECT_EQ(window.bar_offset, 5);
}

// A 20-line list with the bar on its 11th line (the area lists) and a 10-line
// one with the bar on its 6th (tovask's file list).
constexpr ListWindow AREA_LIST{.lines = 20, .bar_offset = 10, .top = 1};
constexpr ListWindow FILE_LIST{.lines = 10, .bar_offset = 5, .top = 1};

TEST(ListWindow, MovesThenClampOnListsOfEverySize) {
  const struct {
    const char* what;
    ListWindow window;
    int rows;
    // Gets the row count as well, for the moves that aim at the last row; the clamp comes after
    // it, in the loop.
    std::function<void(ListWindow&, int)> move;
    int bar_row;
  } cases[] = {
      {"opening on 100 rows", AREA_LIST, 100, [](ListWindow&, int) {}, 11},
      {"opening on 5 rows: the last", AREA_LIST, 5, [](ListWindow&, int) {}, 5},
      {"opening on 3 files", FILE_LIST, 3, [](ListWindow&, int) {}, 3},
      {"first", AREA_LIST, 100, [](ListWindow& w, int) { w.to_first(); }, 1},
      {"last", AREA_LIST, 100, [](ListWindow& w, int rows) { w.to_last(rows); }, 100},
      {"last past the end, as End with 990", AREA_LIST, 100, [](ListWindow& w, int) { w.to_last(1000); }, 100},
      {"up from row 1", AREA_LIST, 100, [](ListWindow& w, int) { w.to_first(); w.move(-1); }, 1},
      {"page down from 95", AREA_LIST, 100, [](ListWindow& w, int) { w.show_row(95); w.page_down(); }, 100},
      {"page up from 15", AREA_LIST, 100, [](ListWindow& w, int) { w.show_row(15); w.page_up(); }, 1},
      {"file page down", FILE_LIST, 12, [](ListWindow& w, int) { w.page_down(); }, 12},
      {"file page up from 12", FILE_LIST, 12, [](ListWindow& w, int) { w.show_row(12); w.page_up(); }, 2},
      {"show a row", AREA_LIST, 100, [](ListWindow& w, int) { w.show_row(42); }, 42},
      {"empty list: row 0", AREA_LIST, 0, [](ListWindow& w, int) { w.page_down(); }, 0},
      {"empty file list: row 0", FILE_LIST, 0, [](ListWindow& w, int) { w.to_first(); }, 0},
  };
  // Page down from row 95 reaches 115 and is cut to 100; the file list pages by 10, so row 12 goes
  // up to 2. An area list opens with its bar on row 11, which 5 rows pull back to 5.
  for (const auto& c : cases) {
    ListWindow window = c.window;
    c.move(window, c.rows);
    window.clamp(c.rows);
    EXPECT_EQ(window.bar_row(), c.bar_row) << c.what;
    // The clamp must correct top and leave the bar's line on the screen alone.
    EXPECT_EQ(window.bar_row() - window.top, window.bar_offset) << c.what;
  }
}

// 'H', whose code is Up's scan code: a plain key, so no movement.
constexpr Key UP_SCAN_AS_CHARACTER = Key::character(scan::Up);

// Each key from a bar on `from`, then the clamp of the next drawing; a key that
// is no movement key leaves the window and the direction alone.
TEST(ListWindow, MovementKeysMoveTheBarAndRememberTheirDirection) {
  const struct {
    const char* what;
    ListWindow window;
    int rows;
    int from;
    // Each movement row starts with the opposite of the direction it expects, so a key that forgot
    // to set it would fail.
    bool moving_up_before;
    Key key;
    // Tells whether the key was a movement key, not whether the bar moved: Up on row 1 still gives
    // true.
    bool moved;
    int bar_row;
    bool moving_up;
  } cases[] = {
      {"Up", AREA_LIST, 100, 50, false, Key::Up, true, 49, true},
      {"Down", AREA_LIST, 100, 50, true, Key::Down, true, 51, false},
      {"PgUp by the 20 lines", AREA_LIST, 100, 50, false, Key::PgUp, true, 30, true},
      {"PgDn by the 20 lines", AREA_LIST, 100, 50, true, Key::PgDn, true, 70, false},
      {"PgUp by the file list's 10", FILE_LIST, 100, 50, false, Key::PgUp, true, 40, true},
      {"PgDn by the file list's 10", FILE_LIST, 100, 50, true, Key::PgDn, true, 60, false},
      {"Home", AREA_LIST, 100, 50, true, Key::Home, true, 1, false},
      {"End to the last row given", AREA_LIST, 100, 50, false, Key::End, true, 100, true},
      {"Up from row 1 stays", AREA_LIST, 100, 1, false, Key::Up, true, 1, true},
      {"Down from the last row stays", AREA_LIST, 100, 100, true, Key::Down, true, 100, false},
      {"PgDn near the end", AREA_LIST, 100, 95, true, Key::PgDn, true, 100, false},
      {"End on an empty list", FILE_LIST, 0, 1, false, Key::End, true, 0, true},
      {"Left is no movement", AREA_LIST, 100, 50, true, Key::Left, false, 50, true},
      {"a letter is no movement", AREA_LIST, 100, 50, false, 'j', false, 50, false},
      {"Enter is no movement", AREA_LIST, 100, 50, true, Key::Enter, false, 50, true},
      {"the character of Up's scan code", AREA_LIST, 100, 50, false, UP_SCAN_AS_CHARACTER, false,
       50, false},
      {"Ctrl-Left is no movement", AREA_LIST, 100, 50, false, Key::CtrlLeft, false, 50, false},
  };
  for (const auto& c : cases) {
    ListWindow window = c.window;
    window.show_row(c.from);
    window.moving_up = c.moving_up_before;
    EXPECT_EQ(window.move_by(c.key, c.rows), c.moved) << c.what;
    // move_by does not clamp by itself; Up from row 1 would otherwise leave the bar on row 0.
    window.clamp(c.rows);
    EXPECT_EQ(window.bar_row(), c.bar_row) << c.what;
    EXPECT_EQ(window.moving_up, c.moving_up) << c.what;
  }
}

// End counts as upward and Home as downward, since from either end only that way leads back into
// the list. PgUp from row 2 gives -18, and two further steps up give -20, as nothing clamps in
// between.
TEST(ListWindow, MoveOnFollowsTheLastMovementKey) {
  ListWindow window = AREA_LIST;
  window.show_row(50);
  window.move_on();
  EXPECT_EQ(window.bar_row(), 51) << "down before any movement key";
  window.move_by(Key::End, 100);
  window.move_on();
  EXPECT_EQ(window.bar_row(), 99) << "up after End";
  window.move_by(Key::Home, 100);
  window.move_on();
  EXPECT_EQ(window.bar_row(), 2) << "down after Home";
  window.move_by(Key::PgUp, 100);
  window.move_on();
  window.move_on();
  EXPECT_EQ(window.bar_row(), -20) << "up after PgUp, past row 1 until the next clamp";
}

}  // namespace
}  // namespace qx
