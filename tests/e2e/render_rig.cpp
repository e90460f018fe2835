/*
 * Compares an emulated terminal cell by cell with the Screen it should show: frame() renders and
 * feeds the bytes, and expect_shown() then checks what the frames sent so far have left there.
 */
#include "tests/e2e/render_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/console/cp437.h"

namespace qx::e2e {

void expect_shows(const TerminalEmulator& terminal, const Screen& screen, int first_row) {
  for (int row = 1; row <= std::min(terminal.rows(), SCREEN_ROWS); ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      // Terminal row 1 shows first_row: with first_row 3, terminal row 5 is compared with Screen
      // row 7.
      const Cell want = screen.at(column, first_row + row - 1);
      const EmulatedCell got = terminal.cell(column, row);
      const bool space = want.ch == ' ' || want.ch == 0;
      ASSERT_EQ(got.ch, space ? U' ' : cp437_to_unicode(want.ch)) << column << "," << row;
      if (!space) {
        ASSERT_EQ(got.foreground, want.attr & 0x0F) << column << "," << row;
      }
      // Bits 4 to 6 hold the background and bit 7 the blink: 0x9E is background 1, blinking.
      ASSERT_EQ(got.background, (want.attr >> 4) & 7) << column << "," << row;
      ASSERT_EQ(got.blink, (want.attr & 0x80) != 0) << column << "," << row;
    }
  }
}

std::string RenderRig::frame() {
  std::string bytes = renderer.render(console.screen(), shape);
  terminal.feed(bytes);
  return bytes;
}

void RenderRig::expect_shown() const {
  const Screen& screen = console.screen();
  const int first_row = first_shown_row(screen, shape.rows);
  expect_shows(terminal, screen, first_row);
  EXPECT_EQ(terminal.cursor(),
            (CellPosition{screen.cursor.column, screen.cursor.row - first_row + 1}));
}

}  // namespace qx::e2e
