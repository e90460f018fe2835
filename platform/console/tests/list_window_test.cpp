// The list window under a fixed bar: the clamp that keeps the bar on the list
// (lower bound first, so an empty list leaves it on row 0), and the moves that
// only change the top row.
#include "platform/console/list_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace qx {
namespace {

TEST(ListWindow, ClampKeepsTheBarOnRowsOneToTheLast) {
  const struct {
    int top;
    int last_row;
    int clamped;
  } cases[] = {
      {-30, 1000, -9}, {-9, 1000, -9}, {1, 1000, 1},  {990, 1000, 990}, {1200, 1000, 990},
      {-9, 3, -9},     {5, 3, -7},     {-20, 0, -10}, {4, 0, -10},
  };
  for (const auto& c : cases) {
    ListWindow window{.lines = 20, .bar_offset = 10, .top = c.top};
    window.clamp(c.last_row);
    EXPECT_EQ(window.top, c.clamped) << c.top << " of " << c.last_row;
    EXPECT_EQ(window.bar_row(), c.clamped + 10) << c.top << " of " << c.last_row;
  }
}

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
constexpr ListWindow AREA_LIST{20, 10, 1};
constexpr ListWindow FILE_LIST{10, 5, 1};

TEST(ListWindow, MovesThenClampOnListsOfEverySize) {
  const struct {
    const char* what;
    ListWindow window;
    int rows;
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
  for (const auto& c : cases) {
    ListWindow window = c.window;
    c.move(window, c.rows);
    window.clamp(c.rows);
    EXPECT_EQ(window.bar_row(), c.bar_row) << c.what;
    EXPECT_EQ(window.bar_row() - window.top, window.bar_offset) << c.what;
  }
}

}  // namespace
}  // namespace qx
