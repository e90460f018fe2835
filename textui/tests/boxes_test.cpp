// Frames in every style, degenerate frames and filled boxes.
#include <gtest/gtest.h>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

// Checks box drawing by comparing screen cells with the expected characters and attribute. The
// parameterised test runs one rectangle through a list of styles, and the remaining tests cover
// thin, filled, reversed and partly off-screen boxes. Where untouched cells matter, the screen is
// first filled with a pattern and copied, so that a stray write shows up as a difference from the
// copy.
struct StyleCase {
  int style;
  BoxChars chars;
};

class BoxStyleTest : public ToolkitTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BoxStyleTest, DrawsTheFrameAndLeavesTheInside) {
  const StyleCase c = GetParam();
  EXPECT_EQ(box_chars(c.style), c.chars);
  fill_pattern(console.screen());
  const Screen before = screen();
  draw_box(ui, 10, 5, 14, 8, colour::Yellow, colour::Blue, c.style);

  // Background times 16 plus foreground: blue 1 and yellow 14 give 0x1E.
  const uint8_t attribute = 0x1E;
  EXPECT_EQ(screen().at(10, 5), (Cell{c.chars.top_left, attribute}));
  EXPECT_EQ(screen().at(14, 5), (Cell{c.chars.top_right, attribute}));
  EXPECT_EQ(screen().at(10, 8), (Cell{c.chars.bottom_left, attribute}));
  EXPECT_EQ(screen().at(14, 8), (Cell{c.chars.bottom_right, attribute}));
  for (int column = 11; column <= 13; ++column) {
    EXPECT_EQ(screen().at(column, 5), (Cell{c.chars.horizontal, attribute}));
    EXPECT_EQ(screen().at(column, 8), (Cell{c.chars.horizontal, attribute}));
  }
  for (int row = 6; row <= 7; ++row) {
    EXPECT_EQ(screen().at(10, row), (Cell{c.chars.vertical, attribute}));
    EXPECT_EQ(screen().at(14, row), (Cell{c.chars.vertical, attribute}));
    for (int column = 11; column <= 13; ++column) {
      EXPECT_EQ(screen().at(column, row), before.at(column, row));
    }
  }
  // Around the frame nothing changed.
  for (int row = 4; row <= 9; ++row) {
    EXPECT_EQ(screen().at(9, row), before.at(9, row));
    EXPECT_EQ(screen().at(15, row), before.at(15, row));
  }
  for (int column = 9; column <= 15; ++column) {
    EXPECT_EQ(screen().at(column, 4), before.at(column, 4));
    EXPECT_EQ(screen().at(column, 9), before.at(column, 9));
  }
}

// Styles 0 to 4 have their own character sets. A larger number is itself the character for the
// whole frame, taken from its low byte: '*' draws stars and 0x1B1 draws 0xB1.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, BoxStyleTest,
    ::testing::Values(StyleCase{0, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
                      StyleCase{1, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}},
                      StyleCase{2, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}},
                      StyleCase{3, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA}},
                      StyleCase{4, {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}},
                      StyleCase{'*', {'*', '*', '*', '*', '*', '*'}},
                      StyleCase{0x1B1, {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1}}));

using BoxTest = ToolkitTest;

TEST_F(BoxTest, RowsOneApartHaveNoVerticalCharacters) {
  // Rows 2 and 3 are both frame lines, so no row is left between them for the vertical character.
  draw_box(ui, 3, 2, 7, 3, colour::White, colour::Black, 2);
  EXPECT_TRUE(cells_are(screen(), 3, 2, "\xC9\xCD\xCD\xCD\xBB", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 3, 3, "\xC8\xCD\xCD\xCD\xBC", 0x0F));
  EXPECT_EQ(screen().row_text_trimmed(1), "");
  EXPECT_EQ(screen().row_text_trimmed(4), "");
}

TEST_F(BoxTest, ColumnsOneApartHaveNoHorizontalCharacters) {
  draw_box(ui, 3, 2, 4, 5, colour::White, colour::Black, 1);
  EXPECT_TRUE(cells_are(screen(), 3, 2, "\xDA\xBF", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 3, 3, "\xB3\xB3", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 3, 4, "\xB3\xB3", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 3, 5, "\xC0\xD9", 0x0F));
  for (int row = 2; row <= 5; ++row) {
    // Two blanks before column 3 plus the two frame characters make 4, so nothing was drawn to the
    // right of column 4.
    EXPECT_EQ(screen().row_text_trimmed(row).size(), 4U) << row;
  }
}

TEST_F(BoxTest, FilledBoxBlanksTheInsideInTheSameColours) {
  fill_pattern(console.screen());
  const Screen before = screen();
  draw_filled_box(ui, 2, 2, 6, 5, colour::White, colour::Black, 1);
  EXPECT_TRUE(cells_are(screen(), 2, 2, "\xDA\xC4\xC4\xC4\xBF", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 2, 3, "\xB3   \xB3", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 2, 4, "\xB3   \xB3", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 2, 5, "\xC0\xC4\xC4\xC4\xD9", 0x0F));
  // The neighbours just right of and just below the box must keep the pattern, which shows that
  // the fill stops at the frame.
  EXPECT_EQ(screen().at(7, 3), before.at(7, 3));
  EXPECT_EQ(screen().at(2, 6), before.at(2, 6));
}

TEST_F(BoxTest, ReversedOrOffScreenRectanglesWriteNothingOutside) {
  fill_pattern(console.screen());
  const Screen before = screen();
  // First right lies before left, then bottom lies above top; either one alone must suppress the
  // whole box.
  draw_box(ui, 9, 2, 5, 6, colour::White, colour::Black, 1);
  draw_box(ui, 5, 6, 9, 2, colour::White, colour::Black, 1);
  EXPECT_EQ(screen(), before);

  // Columns 81 to 85 are clipped, so row 23 shows the corner and four line characters, and row 24
  // the left line and four blanks. The right line at column 85 does not appear.
  draw_filled_box(ui, 76, 23, 85, 28, colour::White, colour::Black, 2);
  EXPECT_TRUE(cells_are(screen(), 76, 23, "\xC9\xCD\xCD\xCD\xCD", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 76, 24, "\xBA    ", 0x0F));
  EXPECT_EQ(screen().at(75, 24), before.at(75, 24));
  EXPECT_EQ(screen().at(1, 1), before.at(1, 1));
}

}  // namespace
}  // namespace qx::testing
