// The renderer against an emulated terminal: after every frame the terminal
// shows exactly the Screen (characters and DOS colours), a frame sends only
// what changed, and the 80 x 24 view and the too-small notice behave.
#include <gtest/gtest.h>

#include "platform/console/colours.h"
#include "platform/console/screen_scroll.h"
#include "tests/e2e/render_rig.h"

namespace qx::e2e {
namespace {

TEST(Renderer, FirstFrameShowsEverythingAndAnUnchangedScreenSendsNothing) {
  RenderRig rig;
  rig.console.set_colors(colour::Yellow, colour::Blue);
  rig.console.clear_screen();
  rig.console.goto_xy(3, 4);
  rig.console.write("\xc9\xcd\xbb Title");
  rig.console.set_colors(colour::blinking(colour::White), colour::Red);
  rig.console.write(" blink");
  rig.frame();
  expect_shows(rig.terminal, rig.console.screen());
  EXPECT_EQ(rig.terminal.cursor(), rig.console.screen().cursor);
  EXPECT_EQ(rig.frame(), "");
}

TEST(Renderer, OnlyChangedCellsAreSent) {
  RenderRig rig;
  rig.console.clear_screen();
  for (int row = 1; row <= 25; ++row) {
    rig.console.goto_xy(1, row);
    rig.console.write("Row " + std::to_string(row) + " of a long list of files");
  }
  const size_t full = rig.frame().size();
  rig.console.goto_xy(5, 12);
  rig.console.set_colors(colour::Yellow, colour::Black);
  rig.console.write("XY");
  const std::string bytes = rig.frame();
  expect_shows(rig.terminal, rig.console.screen());
  EXPECT_NE(bytes.find("XY"), std::string::npos);
  EXPECT_LT(bytes.size(), 40u) << "a two-cell change cost " << bytes.size() << " of " << full;
  // Writing the same text again changes no cell.
  rig.console.goto_xy(5, 12);
  rig.console.write("XY");
  rig.console.goto_xy(5, 12);
  EXPECT_EQ(rig.frame(), "\x1b[2D");  // only the cursor moves, back from after "XY"
}

TEST(Renderer, EightColourTerminalsGetBoldForBrightForegrounds) {
  EXPECT_EQ(ansi_attribute(0x1E, 16), "\x1b[0;93;44m");  // yellow on blue
  EXPECT_EQ(ansi_attribute(0x1E, 8), "\x1b[0;1;33;44m");
  EXPECT_EQ(ansi_attribute(0x06, 8), "\x1b[0;33;40m");     // brown stays dark
  EXPECT_EQ(ansi_attribute(0xCF, 16), "\x1b[0;5;97;41m");  // blinking white on red
}

TEST(Renderer, TwentyFourRowsShowRowTwentyFiveWhileItIsInUse) {
  RenderRig rig;
  rig.shape.rows = 24;
  rig.terminal.resize(80, 24);
  rig.console.clear_screen();
  rig.console.write("Title");
  rig.console.goto_xy(1, 10);
  rig.frame();
  EXPECT_EQ(first_shown_row(rig.console.screen(), 24), 1);
  expect_shows(rig.terminal, rig.console.screen(), 1);
  rig.console.goto_xy(1, 25);
  rig.console.write("Question? ");
  rig.frame();
  expect_shows(rig.terminal, rig.console.screen(), 2);
  EXPECT_EQ(rig.terminal.cursor(), (CellPosition{11, 24}));
  rig.console.goto_xy(1, 25);
  rig.console.clear_to_eol();
  rig.console.goto_xy(1, 3);
  rig.frame();
  expect_shows(rig.terminal, rig.console.screen(), 1);
}

TEST(Renderer, TooSmallShowsANoticeOnceThenRepaintsWhenLargeEnough) {
  RenderRig rig;
  rig.console.write("Hello");
  rig.shape.columns = 70;
  rig.terminal.resize(70, 25);
  rig.frame();
  EXPECT_TRUE(rig.terminal.find("too small")) << rig.terminal.dump();
  EXPECT_EQ(rig.frame(), "");
  rig.shape.columns = 100;
  rig.terminal.resize(100, 25);
  rig.frame();
  expect_shows(rig.terminal, rig.console.screen());
  EXPECT_FALSE(rig.terminal.find("too small"));
}

// A list redrawn whole, with a bar on a fixed row and coloured rows, as the
// programs draw their pickers.
void draw_list(ScriptedConsole& console, int first, int bar_row) {
  console.set_colors(colour::LightGray, colour::Black);
  console.clear_screen();
  console.set_colors(colour::White, colour::Blue);
  console.write("Title");
  console.clear_to_eol();
  for (int row = 3; row <= 22; ++row) {
    console.goto_xy(1, row);
    console.set_colors(row == bar_row ? colour::Yellow : colour::Cyan,
                       row % 3 == 0 ? colour::Blue : colour::Black);
    console.write("Entry " + std::to_string(first + row) + " of the list");
  }
  console.goto_xy(1, 25);
  console.set_colors(colour::Yellow, colour::Red);
  console.write("Status");
  console.clear_to_eol();
}

TEST(RendererScrolling, MovedRowsAreScrolledAndTheTerminalStillShowsTheScreen) {
  RenderRig rig;
  draw_list(rig.console, 0, 12);
  const size_t repaint = rig.frame().size();
  // Down one, two, three, back up, a jump, and a list that stands still.
  for (int first : {1, 3, 6, 5, 2, 40, 40, 37}) {
    draw_list(rig.console, first, 12);
    const std::string bytes = rig.frame();
    expect_shows(rig.terminal, rig.console.screen());
    if (first <= 6) {
      EXPECT_LT(bytes.size(), repaint / 2) << "first entry " << first;
    }
  }
}

TEST(RendererScrolling, FindsTheLongestMovedBlockAndNeverMovesUnknownRows) {
  constexpr int ROWS = 10;
  std::vector<Cell> shown(ROWS * SCREEN_COLUMNS), wanted(ROWS * SCREEN_COLUMNS);
  const auto fill = [](std::vector<Cell>& cells, int row, uint8_t ch) {
    std::fill_n(cells.begin() + (row - 1) * SCREEN_COLUMNS, SCREEN_COLUMNS, Cell{ch, 7});
  };
  for (int row = 1; row <= ROWS; ++row) fill(shown, row, static_cast<uint8_t>('a' + row));
  // Rows 3 to 7 take the text of rows 4 to 8: the region 3..8 scrolls up one.
  wanted = shown;
  for (int row = 3; row <= 7; ++row) fill(wanted, row, static_cast<uint8_t>('a' + row + 1));
  std::vector<uint8_t> unknown(ROWS, 0);
  EXPECT_EQ(find_row_shift(wanted, shown, unknown, ROWS), (RowShift{3, 8, 1}));
  // Down two: rows 5 to 9 show what rows 3 to 7 showed.
  wanted = shown;
  for (int row = 5; row <= 9; ++row) fill(wanted, row, static_cast<uint8_t>('a' + row - 2));
  EXPECT_EQ(find_row_shift(wanted, shown, unknown, ROWS), (RowShift{3, 9, -2}));
  // Row 4 is unknown: it cannot be moved to row 6, which breaks the run; the
  // rest (rows 7 to 9 from 5 to 7) still pays.
  unknown[3] = 1;
  EXPECT_EQ(find_row_shift(wanted, shown, unknown, ROWS), (RowShift{5, 9, -2}));
  unknown[5] = 1;  // and with row 6 unknown too, nothing is long enough
  EXPECT_EQ(find_row_shift(wanted, shown, unknown, ROWS), std::nullopt);
  EXPECT_EQ(find_row_shift(shown, shown, std::vector<uint8_t>(ROWS, 0), ROWS), std::nullopt);
}

TEST(RendererScrolling, SpacesCountByTheirBackgroundWhenRowsAreMatched) {
  // A program that ends its rows with spaces in another foreground after a
  // key (pallidor clears to the end in the colour of the number) has still
  // only moved its list; spaces in another background have not.
  constexpr int ROWS = 6;
  std::vector<Cell> shown(ROWS * SCREEN_COLUMNS, Cell{' ', 0x0F});
  for (int row = 1; row <= ROWS; ++row) {
    shown[static_cast<size_t>((row - 1) * SCREEN_COLUMNS)] =
        Cell{static_cast<uint8_t>('a' + row), 0x0F};
  }
  const auto moved_up = [&](uint8_t space_attr) {
    std::vector<Cell> wanted(ROWS * SCREEN_COLUMNS, Cell{' ', space_attr});
    for (int row = 1; row <= ROWS; ++row) {
      wanted[static_cast<size_t>((row - 1) * SCREEN_COLUMNS)] =
          Cell{static_cast<uint8_t>('a' + row + 1), 0x0F};
    }
    return find_row_shift(wanted, shown, std::vector<uint8_t>(ROWS, 0), ROWS);
  };
  EXPECT_EQ(moved_up(0x03), (RowShift{1, ROWS, 1}));
  EXPECT_EQ(moved_up(0x13), std::nullopt);
  EXPECT_EQ(moved_up(0x83), std::nullopt) << "a blinking space is not a still one";
  EXPECT_TRUE(looks_same(Cell{0, 0x07}, Cell{' ', 0x0E}));
  EXPECT_FALSE(looks_same(Cell{'x', 0x07}, Cell{'x', 0x0E}));
}

TEST(Renderer, InvalidateRepaintsAll) {
  RenderRig rig;
  rig.console.write("Keep me");
  rig.frame();
  rig.terminal.feed("\x1b[2J");  // something else cleared the terminal
  rig.renderer.invalidate();
  rig.frame();
  expect_shows(rig.terminal, rig.console.screen());
}

}  // namespace
}  // namespace qx::e2e
