// The list window under a fixed bar: the clamp that keeps the bar on the list
// (lower bound first, so an empty list leaves it on row 0), and the moves that
// only change the top row.
#include "platform/list_window.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qx
