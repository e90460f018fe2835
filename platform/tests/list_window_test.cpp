// The list window: movement changes only the top, and the clamp before drawing
// keeps the bar on a row of the list, on lists of every size.
#include <gtest/gtest.h>

#include <functional>

#include "platform/list_window.h"

namespace qx {
namespace {

// A 20-line list with the bar on its 11th line (the area lists) and a 10-line
// one with the bar on its 6th (tovask's file list).
constexpr ListWindow AREA_LIST{20, 10, 1};
constexpr ListWindow FILE_LIST{10, 5, 1};

TEST(ListWindowTest, MovesAndClampsKeepTheBarOnTheList) {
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

TEST(ListWindowTest, TheTopStaysInItsRange) {
  ListWindow window = AREA_LIST;
  window.move(-50);
  window.clamp(1000);
  EXPECT_EQ(window.top, -9);
  window.move(5000);
  window.clamp(1000);
  EXPECT_EQ(window.top, 990);
}

}  // namespace
}  // namespace qx
