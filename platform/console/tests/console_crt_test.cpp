// The CRT operations over the screen: colours as attribute bits, writing with
// the control characters, wrapping, scrolling, clearing and fields of a width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/colours.h"
#include "tests/support/scripted_console.h"

namespace qx {
namespace {

// Checks console output by driving a ScriptedConsole and reading back its screen cells, cursor,
// attribute and bell count. Every test builds its own console, so nothing carries over between
// tests, but inside a test the calls build on the cursor and attribute left by the ones before.
// Positions are column first, from 1,1 to 80,25. An attribute byte holds the foreground in its low
// four bits, the background in the next three and blink in the top one. Two value tables feed
// parameterised tests; the rest are written out step by step.
struct ColourCase {
  int foreground;
  int background;
  uint8_t attr;
};

class ConsoleColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ConsoleColours, PairGivesTheAttributeByte) {
  ScriptedConsole console;
  console.set_text_attr(0xFF);  // every old bit set, so stale bits would show
  console.set_colors(GetParam().foreground, GetParam().background);
  EXPECT_EQ(console.text_attr(), GetParam().attr);
}

// A foreground of 16 or more sets blink: 27 is 16 + 11, giving 0x80 | 0x0B = 0x8B. Only three bits
// of the background count, so 15 becomes 7 and the pair 3, 15 gives 0x73 with no blink.
INSTANTIATE_TEST_SUITE_P(Table, ConsoleColours,
                         ::testing::Values(ColourCase{7, 0, 0x07}, ColourCase{15, 0, 0x0F},
                                           ColourCase{14, 4, 0x4E}, ColourCase{1, 7, 0x71},
                                           ColourCase{27, 0, 0x8B},  // blinking light cyan
                                           ColourCase{31, 1, 0x9F},  // blinking white
                                           ColourCase{16, 0, 0x80},
                                           ColourCase{0, 8, 0x00},  // background 8 wraps to 0
                                           ColourCase{3, 15, 0x73}));

TEST(ConsoleColourParts, ForegroundKeepsBackgroundAndBackgroundKeepsBlink) {
  ScriptedConsole console;
  console.set_colors(colour::blinking(colour::LightCyan), colour::Red);  // 0xCB
  // The whole foreground part is replaced, blink included: 0xCB keeps only its background bits
  // 0x40, and green adds 2.
  console.text_color(colour::Green);
  EXPECT_EQ(console.text_attr(), 0x42);  // background stays, blink goes with the colour
  console.text_color(colour::blinking(colour::Yellow));
  // Only the three background bits change here: 0xCE (blink, red, yellow) becomes 0x9E.
  console.text_background(colour::Blue);
  EXPECT_EQ(console.text_attr(), 0x9E);  // blink and foreground stay
}

TEST(ConsoleWrite, PutsCellsInTheCurrentAttributeAndMovesTheCursor) {
  ScriptedConsole console;
  console.goto_xy(5, 3);
  console.set_colors(colour::Yellow, colour::Red);
  console.write("Ab");
  console.set_colors(colour::blinking(colour::White), colour::Black);
  console.write_char(254);
  EXPECT_EQ(console.screen().at(5, 3), (Cell{'A', 0x4E}));
  EXPECT_EQ(console.screen().at(6, 3), (Cell{'b', 0x4E}));
  EXPECT_EQ(console.screen().at(7, 3), (Cell{254, 0x8F}));
  // The cell under the cursor still has the starting attribute 0x07, so a colour change alone
  // paints nothing.
  EXPECT_EQ(console.screen().at(8, 3), (Cell{' ', 0x07}));
  EXPECT_EQ(console.where_x(), 8);
  EXPECT_EQ(console.where_y(), 3);
}

TEST(ConsoleWrite, ControlCharacters) {
  ScriptedConsole console;
  console.goto_xy(10, 2);
  // The letters fill columns 10 to 12 and leave the cursor at 13; two backspaces bring it to 11,
  // so X replaces the b and the c survives.
  console.write("abc\b\bX");  // backspace moves back without erasing
  EXPECT_EQ(console.screen().row_text_trimmed(2), "         aXc");
  console.write("\rY");
  EXPECT_EQ(console.screen().row_text_trimmed(2), "Y        aXc");
  // Y left the cursor at column 2, so Z lands there, one row down.
  console.write("\nZ");  // line feed keeps the column
  EXPECT_EQ(console.screen().row_text_trimmed(3), " Z");
  console.write("\a\a");
  EXPECT_EQ(console.bells(), 2);
  EXPECT_EQ(console.where_x(), 3);  // BEL takes no place
  console.goto_xy(1, 4);
  // At column 1 a backspace has nowhere to go: it does not climb to the end of the row above.
  console.write("\b");
  EXPECT_EQ(console.where_x(), 1);
}

TEST(ConsoleWrite, WrapsAtColumnEighty) {
  ScriptedConsole console;
  console.goto_xy(79, 5);
  console.write("xyz");
  EXPECT_EQ(console.screen().ch(79, 5), 'x');
  EXPECT_EQ(console.screen().ch(80, 5), 'y');
  EXPECT_EQ(console.screen().ch(1, 6), 'z');
  EXPECT_EQ(console.where_x(), 2);
  EXPECT_EQ(console.where_y(), 6);
}

// The scroll moves cells together with their attributes, so the old bottom row arrives at row 24
// still in 0x07. Only the row that appears takes white on blue, 0x1F, out to column 80.
TEST(ConsoleWrite, ScrollsAtTheBottomWithTheNewRowInTheCurrentAttribute) {
  ScriptedConsole console;
  console.goto_xy(1, 1);
  console.write("top");
  console.goto_xy(1, 2);
  console.write("second");
  console.goto_xy(1, 25);
  console.write("bottom");
  console.set_colors(colour::White, colour::Blue);
  console.write("\r\n");
  EXPECT_EQ(console.screen().row_text_trimmed(1), "second");
  EXPECT_EQ(console.screen().row_text_trimmed(24), "bottom");
  EXPECT_EQ(console.screen().row_text_trimmed(25), "");
  EXPECT_EQ(console.screen().attr(1, 24), 0x07);
  EXPECT_EQ(console.screen().attr(80, 25), 0x1F);
  EXPECT_EQ(console.where_y(), 25);
}

// The wrap is not put off until the next character: filling column 80 of row 25 scrolls straight
// away, so the character is found on row 24.
TEST(ConsoleWrite, WritingTheLastCellScrollsAtOnce) {
  ScriptedConsole console;
  console.goto_xy(80, 25);
  console.write("!");
  EXPECT_EQ(console.screen().ch(80, 24), '!');
  EXPECT_EQ(console.where_x(), 1);
  EXPECT_EQ(console.where_y(), 25);
}

// A backend renders from after_write: it hears of a text once, when the whole
// text is on the screen, and not at all of a bell, which changes nothing.
class TellingConsole : public ScriptedConsole {
 public:
  std::vector<std::string> told;  // row 1 each time the backend heard

 protected:
  // Taking a copy of the row inside the hook shows what was already on the screen at that moment;
  // a hook called too early would record a partial text. Only row 1 is kept, so a test using this
  // class has to stay on that row.
  void after_write() override { told.push_back(screen().row_text_trimmed(1)); }
};

TEST(ConsoleWrite, TheBackendHearsOfAWholeTextOnce) {
  TellingConsole console;
  console.write("Tovask");
  console.write("\a");
  console.write("");
  console.write_char('!');
  // The padding and the text count as one write, so "  7" is told once.
  console.write_right("7", 3);
  // A bell inside a text that also prints does not split it or add a call.
  console.write("\a ok");
  EXPECT_EQ(console.told,
            (std::vector<std::string>{"Tovask", "Tovask!", "Tovask!  7", "Tovask!  7 ok"}));
  EXPECT_EQ(console.bells(), 2);
}

TEST(ConsoleCursor, GotoOutsideTheScreenIsIgnored) {
  ScriptedConsole console;
  console.goto_xy(7, 8);
  // In each pair just one coordinate is out of range, by one, so all four edges are tried
  // separately. The first element names the type for the braced ones after it.
  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    console.goto_xy(column, row);
    EXPECT_EQ(console.screen().cursor, (CellPosition{7, 8})) << column << "," << row;
  }
}

TEST(ConsoleClear, ClearScreenFillsWithBlanksInTheAttributeAndHomesTheCursor) {
  ScriptedConsole console;
  console.write("junk");
  console.set_colors(colour::Yellow, colour::Blue);
  // Moves away from the corner first, so that homing the cursor can be seen.
  console.goto_xy(40, 12);
  console.clear_screen();
  EXPECT_EQ(console.screen().cursor, (CellPosition{1, 1}));
  for (auto [column, row] : {std::pair{1, 1}, {80, 25}, {40, 12}}) {
    EXPECT_EQ(console.screen().at(column, row), (Cell{' ', 0x1E}));
  }
}

TEST(ConsoleClear, ClearToEndOfRowLeavesTheCursorAndTheRest) {
  ScriptedConsole console;
  for (int row = 1; row <= 3; ++row) {
    console.goto_xy(1, row);
    // Stops at 79 characters because an 80th would wrap the cursor to the next row. Column 80
    // keeps its starting attribute, so finding 0x70 there later shows that the clearing reached
    // the last column.
    console.write(std::string(80, '#').substr(0, 79));
  }
  console.goto_xy(10, 2);
  console.set_colors(colour::Black, colour::LightGray);
  console.clear_to_eol();
  EXPECT_EQ(console.screen().row_text_trimmed(2), std::string(9, '#'));
  EXPECT_EQ(console.screen().at(10, 2), (Cell{' ', 0x70}));
  EXPECT_EQ(console.screen().at(80, 2), (Cell{' ', 0x70}));
  EXPECT_EQ(console.screen().row_text_trimmed(1).size(), 79u);
  EXPECT_EQ(console.screen().row_text_trimmed(3).size(), 79u);
  EXPECT_EQ(console.screen().cursor, (CellPosition{10, 2}));
}

struct WidthCase {
  long long value;
  int width;
  const char* shown;
};

class ConsoleWidth : public ::testing::TestWithParam<WidthCase> {};

// The width is a minimum that includes the sign: -42 in 5 gets two blanks, while 123456 in 3 is
// written whole. The closing bracket shows where the number ended.
TEST_P(ConsoleWidth, NumbersAreRightAlignedAndNeverCut) {
  ScriptedConsole console;
  console.write("[");
  console.write_number(GetParam().value, GetParam().width);
  console.write("]");
  EXPECT_EQ(console.screen().row_text_trimmed(1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleWidth,
                         ::testing::Values(WidthCase{7, 5, "[    7]"}, WidthCase{1000, 4, "[1000]"},
                                           WidthCase{123456, 3, "[123456]"},
                                           WidthCase{-42, 5, "[  -42]"}, WidthCase{0, 0, "[0]"}));

TEST(ConsoleWidthText, TextIsRightAlignedInTheCurrentAttribute) {
  ScriptedConsole console;
  console.set_colors(colour::LightGreen, colour::Black);
  console.write_right("ab", 4);
  // A text longer than its width is written whole with no padding, directly after the previous
  // one.
  console.write_right("long", 2);
  EXPECT_EQ(console.screen().row_text_trimmed(1), "  ablong");
  EXPECT_EQ(console.screen().attr(1, 1), 0x0A);  // the padding is coloured too
}

}  // namespace
}  // namespace qx
