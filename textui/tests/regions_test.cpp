// Saving and restoring screen rectangles, and the message that waits for a key
// and leaves the screen as it found it.
#include <gtest/gtest.h>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

using RegionTest = ToolkitTest;

// The buffer runs row by row, two bytes a cell with the character first, so this 2 by 2 region
// takes 8 bytes. A left column beyond the right one gives an empty buffer.
TEST_F(RegionTest, BufferHoldsRowsOfCharacterAndAttributePairs) {
  write_at_attr(ui, 4, 2, 0x1E, "ab");
  write_at_attr(ui, 4, 3, 0x2F, "cd");
  const RegionBuffer buffer = save_region(ui, 4, 2, 5, 3);
  EXPECT_EQ(buffer, (RegionBuffer{'a', 0x1E, 'b', 0x1E, 'c', 0x2F, 'd', 0x2F}));
  EXPECT_TRUE(save_region(ui, 5, 2, 4, 3).empty());
}

TEST_F(RegionTest, RestoreBringsBackExactlyTheSavedCells) {
  fill_pattern(console.screen());
  const Screen original = screen();
  const RegionBuffer buffer = save_region(ui, 10, 3, 30, 8);
  // Columns 10 to 30 and rows 3 to 8, both ends included: 21 cells by 6 rows, two bytes each.
  ASSERT_EQ(buffer.size(), 21U * 6U * 2U);
  clear_rect(ui, 1, 1, 80, 25, colour::LightGray, colour::Black);
  draw_box(ui, 12, 4, 20, 6, colour::White, colour::Red, 2);
  restore_region(ui, 10, 3, 30, 8, buffer);
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const bool inside = row >= 3 && row <= 8 && column >= 10 && column <= 30;
      // Cells outside the region must keep what clear_rect left, so a restore that writes too far
      // fails as well.
      const Cell expected = inside ? original.at(column, row) : Cell{' ', 0x07};
      ASSERT_EQ(screen().at(column, row), expected) << column << "," << row;
    }
  }
}

TEST_F(RegionTest, RestoreOfAShortBufferWritesOnlyWhatItHolds) {
  // The region needs 12 bytes and gets 5: two whole cells and a lone character. A character
  // without its attribute is not written, so column 3 stays blank.
  const RegionBuffer two_cells{'x', 0x4F, 'y', 0x4F, 'z'};
  restore_region(ui, 1, 1, 3, 2, two_cells);
  EXPECT_TRUE(cells_are(screen(), 1, 1, "xy", 0x4F));
  EXPECT_EQ(screen().at(3, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(screen().row_text_trimmed(2), "");
}

TEST_F(RegionTest, RegionsPartlyOffTheScreenTouchOnlyScreenCells) {
  fill_pattern(console.screen());
  const RegionBuffer buffer = save_region(ui, 79, 24, 82, 26);
  // Cells off the screen still take their place in the buffer, 4 columns by 3 rows, which keeps
  // the offsets of the visible cells regular.
  ASSERT_EQ(buffer.size(), 4U * 3U * 2U);
  EXPECT_EQ(buffer[0], screen().ch(79, 24));
  EXPECT_EQ(buffer[4], ' ');  // column 81: off the screen, saved as a blank
  clear_rect(ui, 1, 1, 80, 25, colour::Black, colour::Black);
  restore_region(ui, 79, 24, 82, 26, buffer);
  // Column 80 of row 25 is the second cell of the second row: skip 4 cells, then 1, at two bytes
  // each.
  EXPECT_EQ(screen().ch(80, 25), buffer[2 * (4 + 1)]);
  EXPECT_EQ(screen().row_text_trimmed(23), "");
}

TEST_F(RegionTest, MessageShowsUntilAKeyAndLeavesEveryCellAsBefore) {
  script({'q'});
  fill_pattern(console.screen());
  const Screen before = screen();
  const uint8_t code = show_message_wait(ui, 5, 8, colour::LightRed, colour::Black, "Press a key");
  EXPECT_EQ(code, 'q');
  EXPECT_TRUE(cells_are(console.screen_at_key(0), 5, 8, "Press a key", 0x0C));
  // The text covers columns 5 to 15, so column 16 is the first cell the message must not touch.
  EXPECT_EQ(console.screen_at_key(0).at(16, 8), before.at(16, 8));
  EXPECT_EQ(screen(), before);
}

TEST_F(RegionTest, MessageIsCutTo80AndEndsOnAMouseAction) {
  script({mouse_click(RIGHT_BUTTON)});
  fill_pattern(console.screen());
  const Screen before = screen();
  // 84 characters on the last row: the four beyond column 80 are dropped, and the unchanged row 24
  // shows that nothing scrolled.
  const std::string text = std::string(80, 'M') + "tail";
  EXPECT_EQ(show_message_wait(ui, 1, 25, colour::White, colour::Black, text), KEY_RIGHT_BUTTON);
  EXPECT_TRUE(cells_are(console.screen_at_key(0), 1, 25, std::string(80, 'M'), 0x0F));
  EXPECT_EQ(console.screen_at_key(0).at(1, 24), before.at(1, 24));
  EXPECT_EQ(screen(), before);
}

}  // namespace
}  // namespace qx::testing
