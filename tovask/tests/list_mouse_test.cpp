// The mouse over both lists: a wheel notch moves the list one row, a left click
// on a line brings that line under the bar, a click on an empty line does
// nothing; without a mouse only keys act.
#include <gtest/gtest.h>

#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

// A wheel notch as the terminal reports it: the pointer two rows off the middle.
const ScriptItem WHEEL_DOWN = mouse_move(40, 15);
const ScriptItem WHEEL_UP = mouse_move(40, 11);

MouseEvent click_at(int column, int row) {
  return MouseEvent{LEFT_BUTTON, column, row};
}

std::string bar_line_start(const Screen& screen, int row, size_t length) {
  return screen.row_text(row).substr(0, length);
}

using ListMouseTest = TovaskTest;

TEST_F(ListMouseTest, TheWheelAndAClickMoveThePickersList) {
  bbs.write_areas(numbered_areas(30));
  ScriptedConsole console({WHEEL_DOWN, 'x', WHEEL_UP, WHEEL_UP, 'x', click_at(20, 5), 'x',
                           click_at(20, 21), 'x', Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(bar_line_start(console.screen_at_key(1), 12, 6), ">  12)");
  EXPECT_EQ(bar_line_start(console.screen_at_key(4), 12, 6), ">  10)");
  // With the list from row 0 (after the wheel), screen row 5 showed area 3.
  EXPECT_EQ(bar_line_start(console.screen_at_key(6), 12, 6), ">   3)");
  EXPECT_EQ(bar_line_start(console.screen_at_key(8), 12, 6), ">  12)");
}

TEST_F(ListMouseTest, AClickOnAnEmptyLineDoesNothing) {
  bbs.write_areas(numbered_areas(5));
  ScriptedConsole console({click_at(20, 3), 'x', Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(console.screen_at_key(0), console.screen_at_key(2));
  EXPECT_EQ(bar_line_start(console.screen_at_key(2), 12, 6), ">   5)");
}

TEST_F(ListMouseTest, TheWheelAndAClickMoveTheFileList) {
  bbs.write_areas(numbered_areas(1));
  std::vector<FileDraft> files;
  for (int n = 1; n <= 12; ++n) {
    files.push_back(
        FileDraft{.name = std::string("F").append(std::to_string(n)).append(".ZIP"), .description = "d"});
  }
  write_area_one_files(files);
  ScriptedConsole console({Key::Enter, WHEEL_DOWN, 'x', click_at(30, 3), 'x', Key::Esc, Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(bar_line_start(console.screen_at_key(3), 7, 5), ">   7");
  // Row 3 showed file 3 (top 2 after the wheel).
  EXPECT_EQ(bar_line_start(console.screen_at_key(5), 7, 5), ">   3");
  // Nothing else changed: no tags, the direction of Space as it was.
  EXPECT_EQ(state->tag_totals().tagged_count, 0);
  EXPECT_FALSE(state->file_list.moving_up);
}

}  // namespace
}  // namespace qx::tovask::testing
