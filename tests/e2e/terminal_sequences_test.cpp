// The cursor moves and colour changes the renderer sends, played into an
// emulated terminal: each must land exactly where, and in exactly the colours,
// that the whole sequence would.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/ansi_attribute.h"
#include "platform/console/cursor_move.h"
#include "tests/e2e/terminal_emulator.h"

namespace qx::e2e {
namespace {

struct Move {
  CursorSpot from;
  int column;
  int row;
  const char* shortest;  // what is sent
};

// A column of 0 is the wrap that waits after column 80.
const Move MOVES[] = {
    {{0, 0}, 1, 1, "\x1b[H"},
    {{0, 0}, 1, 7, "\x1b[7H"},
    {{0, 0}, 12, 7, "\x1b[7;12H"},
    {{5, 3}, 9, 3, "\x1b[4C"},
    {{9, 3}, 8, 3, "\x1b[D"},
    {{9, 3}, 1, 3, "\r"},
    {{0, 3}, 1, 4, "\r\n"},
    {{0, 3}, 5, 4, "\x1b[4;5H"},  // as long as "\r\n\x1b[4C": the absolute one
    {{0, 13}, 15, 14, "\r\n\x1b[14C"},
    {{0, 3}, 60, 3, "\r\x1b[59C"},
    {{30, 3}, 30, 6, "\x1b[3B"},
    {{30, 3}, 1, 5, "\r\n\n"},
    {{30, 3}, 30, 20, "\x1b[17B"},
    {{30, 20}, 30, 18, "\x1b[2A"},
    {{30, 20}, 70, 2, "\x1b[2;70H"},
    {{80, 25}, 1, 1, "\x1b[H"},
};

// Also on a terminal left in newline mode, where a line feed returns too.
TEST(CursorMove, LandsWhereAskedAndIsTheShortestOfItsKind) {
  for (const bool newline_mode : {false, true}) {
    for (const Move& move : MOVES) {
      SCOPED_TRACE("from " + std::to_string(move.from.column) + "," +
                   std::to_string(move.from.row) + " to " + std::to_string(move.column) + "," +
                   std::to_string(move.row) + (newline_mode ? " in newline mode" : ""));
      TerminalEmulator terminal(80, 25);
      if (newline_mode) terminal.feed("\x1b[20h");
      if (move.from.column == 0 && move.from.row > 0) {
        // Fill the row to its end: the cursor waits to wrap.
        terminal.feed("\x1b[" + std::to_string(move.from.row) + ";1H" + std::string(80, 'x'));
      } else if (move.from.row > 0) {
        terminal.feed("\x1b[" + std::to_string(move.from.row) + ";" +
                      std::to_string(move.from.column) + "H");
      } else {
        terminal.feed("\x1b[13;40H");  // somewhere the renderer does not know
      }
      const std::string bytes = cursor_move(move.from, move.column, move.row);
      EXPECT_EQ(bytes, move.shortest);
      terminal.feed(bytes);
      EXPECT_EQ(terminal.cursor(), (CellPosition{move.column, move.row}));
      // Nothing scrolled: a filled row is still where it was.
      if (move.from.column == 0 && move.from.row > 0) {
        EXPECT_EQ(terminal.row_text(move.from.row), std::string(80, 'x'));
      }
    }
  }
}

// Every change between two attributes, on 16 and on 8 colours, shows the same
// colours and blink as the whole sequence, and is never longer.
TEST(AnsiAttributeChange, EveryPairShowsAsTheWholeSequenceDoes) {
  for (int colours : {16, 8}) {
    TerminalEmulator terminal(80, 25);
    for (int from = 0; from < 256; ++from) {
      for (int to = 0; to < 256; ++to) {
        const auto target = static_cast<uint8_t>(to);
        const std::string change = ansi_attribute_change(from, target, colours);
        const std::string whole = ansi_attribute(target, colours);
        terminal.feed("\x1b[H" + ansi_attribute(static_cast<uint8_t>(from), colours) + "a" +
                      change + "b");
        const EmulatedCell got = terminal.cell(2, 1);
        ASSERT_EQ(got.foreground, to & 0x0F) << colours << " colours, " << from << " to " << to;
        ASSERT_EQ(got.background, (to >> 4) & 0x07)
            << colours << " colours, " << from << " to " << to;
        ASSERT_EQ(got.blink, (to & 0x80) != 0) << colours << " colours, " << from << " to " << to;
        ASSERT_LE(change.size(), whole.size());
        ASSERT_EQ(change.empty(), from == to);
      }
    }
  }
  EXPECT_EQ(ansi_attribute_change(-1, 0x1E, 16), "\x1b[0;93;44m");   // nothing known: all of it
  EXPECT_EQ(ansi_attribute_change(0x1E, 0x1B, 16), "\x1b[96m");      // only the foreground
  EXPECT_EQ(ansi_attribute_change(0x0E, 0x06, 8), "\x1b[0;33;40m");  // bold off needs the reset
  EXPECT_EQ(ansi_attribute_change(0x06, 0x8E, 8), "\x1b[5;1;33m");
}

}  // namespace
}  // namespace qx::e2e
