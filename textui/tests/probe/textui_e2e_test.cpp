// The toolkit in a real terminal emulator: the title rows in their colours, a
// number entry refusing 1001 with its message, the message gone after a key,
// Alt-D and a valid number, and the mouse's left button accepting an entry.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/keys.h"
#include "tests/e2e/terminal_session.h"

namespace qx::e2e {
namespace {

const std::string DOT = "\u00B7";  // the field's fill character 250

// Every cell of the row has the background; the text stands from the column in
// the foreground.
::testing::AssertionResult row_shows(const TerminalSession& session, int row,
                                     const std::string& text, int column, int foreground,
                                     int background) {
  if (session.row_text(row).find(text) != static_cast<size_t>(column - 1)) {
    return ::testing::AssertionFailure() << "row " << row << ": [" << session.row_text(row)
                                         << "]\n" << session.dump();
  }
  for (int at = 1; at <= 80; ++at) {
    const EmulatedCell cell = session.cell(at, row);
    const bool in_text = at >= column && at < column + static_cast<int>(text.size());
    if (cell.background != background || (in_text && cell.foreground != foreground)) {
      return ::testing::AssertionFailure()
             << "cell (" << at << ", " << row << ") in " << cell.foreground << " on "
             << cell.background;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ToolkitInATerminal, TitleRowsAndANumberEntry) {
  TerminalSession session(TEXTUI_PROBE_PATH);
  const std::string empty_field = "#" + DOT + DOT + DOT + DOT + DOT;
  ASSERT_TRUE(session.wait_for(empty_field)) << session.dump();
  session.settle(50);
  EXPECT_TRUE(row_shows(session, 1, "Tovask Toolkit Probe", 31, 15, 4));
  EXPECT_TRUE(row_shows(session, 2, "For Use With Quorvex V2.00 ONLY!!!", 24, 7, 4));
  EXPECT_EQ(session.row_text(7), "       " + empty_field);
  EXPECT_EQ(session.cell(8, 7).foreground, 15);
  for (int column = 9; column <= 13; ++column) {
    EXPECT_EQ(session.cell(column, 7).foreground, 0) << column;
    EXPECT_EQ(session.cell(column, 7).background, 7) << column;
  }
  EXPECT_EQ(session.terminal().cursor(), (CellPosition{9, 7}));

  session.type("1001");
  session.press(Key::Enter);
  const std::string message =
      "Error value must be in the range 0 to 1000 - press any key to resume";
  ASSERT_TRUE(session.wait_for(message)) << session.dump();
  EXPECT_TRUE(row_shows(session, 8, message, 7, 12, 0));
  EXPECT_GE(session.terminal().bells(), 1);

  session.type("x");
  ASSERT_TRUE(session.wait_for_gone(message)) << session.dump();
  session.settle(50);
  EXPECT_EQ(session.row_text(8), "");
  EXPECT_EQ(session.row_text(7), "       #1001" + DOT);

  session.press(Key::AltD);
  session.type("42");
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for("Value 42 - press a key")) << session.dump();
  session.type("q");
  EXPECT_EQ(session.exit_code(), 0);
}

TEST(ToolkitInATerminal, LeftButtonAcceptsTheEntry) {
  TerminalSession session(TEXTUI_PROBE_PATH);
  ASSERT_TRUE(session.wait_for("Move to which area?")) << session.dump();
  session.type("7");
  ASSERT_TRUE(session.wait_for("#7")) << session.dump();
  session.mouse(0, 40, 13);
  session.mouse(0, 40, 13, true);
  ASSERT_TRUE(session.wait_for("Value 7 - press a key")) << session.dump();
  session.type("q");
  EXPECT_EQ(session.exit_code(), 0);
}

}  // namespace
}  // namespace qx::e2e
