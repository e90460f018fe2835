// Text written straight into screen cells: at a position, centred, blank
// rectangles, and nothing outside the screen.
#include <gtest/gtest.h>

#include <string>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

using ScreenWriteTest = ToolkitTest;

TEST_F(ScreenWriteTest, WriteAtPutsTextInColoursWithoutMovingTheCursor) {
  console.goto_xy(3, 3);
  write_at(ui, 5, 2, colour::White, colour::Red, "Hello");
  EXPECT_TRUE(cells_are(screen(), 5, 2, "Hello", 0x4F));
  EXPECT_EQ(screen().ch(4, 2), ' ');
  EXPECT_EQ(screen().ch(10, 2), ' ');
  EXPECT_EQ(screen().cursor, (CellPosition{3, 3}));

  write_at_attr(ui, 1, 25, 0x1E, "");
  EXPECT_EQ(screen().row_text_trimmed(25), "");
}

TEST_F(ScreenWriteTest, WriteCentredPlacesTheText) {
  struct Case {
    int left, right;
    std::string text;
    int expected_column;
  };
  const Case cases[] = {
      {1, 80, std::string(39, 'T'), 21},
      {1, 80, "For Use With Quorvex V2.00 ONLY!!!", 24},
      {1, 10, "abc", 4},    // odd spare width: one left of exact centre
      {1, 10, "abcd", 4},
      {11, 20, "xy", 15},
      {5, 7, "abcdef", 5},  // wider than the space: from the left column
      {9, 3, "ab", 9},      // no space at all: from the left column
  };
  for (const Case& c : cases) {
    ScriptedConsole fresh;
    TextUi fresh_ui{fresh};
    start_text_ui(fresh_ui);
    write_centred(fresh_ui, c.left, c.right, 4, colour::LightGray, colour::Red, c.text);
    const auto found = fresh.screen().find(c.text);
    ASSERT_TRUE(found) << c.text;
    EXPECT_EQ(found->column, c.expected_column) << c.text;
    EXPECT_TRUE(cells_are(fresh.screen(), c.expected_column, 4, c.text, 0x47)) << c.text;
  }
}

TEST_F(ScreenWriteTest, WriteCentredCutsLongTextTo80FromColumnOne) {
  const std::string text = std::string(40, 'L') + std::string(40, 'R') + "overflow";
  write_centred(ui, 1, 80, 1, colour::White, colour::Red, text);
  EXPECT_TRUE(cells_are(screen(), 1, 1, text.substr(0, 80), 0x4F));
  EXPECT_EQ(screen().ch(1, 2), ' ');
  EXPECT_EQ(screen().attr(1, 2), 0x07);
}

TEST_F(ScreenWriteTest, NothingIsWrittenOutsideTheScreen) {
  fill_pattern(console.screen());
  const Screen before = screen();

  write_at(ui, 78, 5, colour::White, colour::Blue, "abcdef");
  EXPECT_TRUE(cells_are(screen(), 78, 5, "abc", 0x1F));
  // No wrap into the next row.
  EXPECT_EQ(screen().at(1, 6), before.at(1, 6));

  Screen expected = screen();
  write_at(ui, 1, 0, colour::White, colour::Blue, "top");
  write_at(ui, 1, 26, colour::White, colour::Blue, "bottom");
  write_at(ui, -2, 9, colour::White, colour::Blue, "ab");
  clear_rect(ui, 1, 26, 80, 30, colour::LightGray, colour::Black);
  EXPECT_EQ(screen(), expected);

  // A text starting left of the screen shows its visible part only.
  write_at(ui, -1, 9, colour::White, colour::Blue, "abcd");
  EXPECT_TRUE(cells_are(screen(), 1, 9, "cd", 0x1F));
  EXPECT_EQ(screen().at(3, 9), before.at(3, 9));
}

TEST_F(ScreenWriteTest, ClearRectBlanksTheRectangleOnly) {
  fill_pattern(console.screen());
  const Screen before = screen();
  clear_rect(ui, 3, 4, 6, 5, colour::LightGray, colour::Blue);
  for (int row = 3; row <= 6; ++row) {
    for (int column = 2; column <= 7; ++column) {
      const bool inside = row >= 4 && row <= 5 && column >= 3 && column <= 6;
      if (inside) {
        EXPECT_EQ(screen().at(column, row), (Cell{' ', 0x17})) << column << "," << row;
      } else {
        EXPECT_EQ(screen().at(column, row), before.at(column, row)) << column << "," << row;
      }
    }
  }

  // A right column past the edge is lowered to 80; rows the wrong way round
  // clear nothing.
  clear_rect(ui, 79, 10, 200, 10, colour::Black, colour::Black);
  EXPECT_TRUE(cells_are(screen(), 79, 10, "  ", 0x00));
  EXPECT_EQ(screen().at(1, 11), before.at(1, 11));
  const Screen cleared = screen();
  clear_rect(ui, 1, 12, 80, 11, colour::Black, colour::Black);
  EXPECT_EQ(screen(), cleared);
}

}  // namespace
}  // namespace qx::testing
