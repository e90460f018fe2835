// The tag list: its layout and colours, the bar fixed on the 11th line, every
// movement key with the clamp, ENTER's direction, tagging, the key help, and
// plain keys kept apart from extended keys.
#include <gtest/gtest.h>

#include "merrith/banner.h"
#include "merrith/tests/merrith_fixture.h"
#include "tests/support/screen_colours.h"

namespace qx::merrith::testing {
namespace {

using qx::testing::attr;
using qx::testing::expect_colours;

// Right-aligns the number with leading blanks, so 11 in width 5 gives three blanks and "11". The
// text must fit the width: the count is unsigned, and a longer number would wrap it to a huge
// value instead of cutting the text.
std::string padded_number(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// The base of the tests below. Area 5 lies within the file but has no name, and areas 31 to 1000
// lie beyond the file, so both kinds of unused area can be reached.
class TagListTest : public MerrithTest {
 protected:
  void SetUp() override { write_busy_areas(30, {5}); }

  // The screen the operator saw when pressing the last key of the script (ESC).
  const Screen& last_list(ScriptedConsole& console) {
    // A run must end normally before its screens mean anything. Key screens count from 0, so with
    // a script of ESC alone one item is taken and the screen wanted is number 0. The result is a
    // reference, so the console must outlive its use.
    EXPECT_EQ(run(console), 0);
    return console.screen_at_key(console.items_taken() - 1);
  }

  // The text of a used area's list line, as drawn off the bar.
  std::string list_line(int area, bool tagged) const {
    // Areas count from 1, the vector from 0.
    const AreaRecord& record = areas[static_cast<size_t>(area - 1)];
    // Number, bracket and tag mark fill columns 1 to 9, the four group fields end at columns 15,
    // 21, 27 and 33, and two blanks put the name at column 36. The fixed columns and offsets in
    // the tests below rest on these widths.
    std::string line = padded_number(area, 5) + ")" + (tagged ? " * " : "   ");
    line += padded_number(record.group_number(), 6);
    for (int which = 1; which <= 3; ++which) line += padded_number(record.alt_group(which), 6);
    return line + "  " + record.name();
  }
};

TEST_F(TagListTest, StartScreenShowsAreasOneToTwentyWithAreaElevenUnderTheBar) {
  ScriptedConsole console({Key::Esc});
  const Screen& screen = last_list(console);

  // The title starts in column 2, yet its colour is checked from column 1 to two cells behind the
  // text, because the blanks around it belong to the strip. attr() takes the column first, then
  // the row, both from 1.
  EXPECT_EQ(screen.row_text_trimmed(1), " " + std::string(PROGRAM_TITLE));
  EXPECT_EQ(screen.attr(1, 1), attr(15, 4));
  EXPECT_EQ(screen.attr(static_cast<int>(PROGRAM_TITLE.size()) + 3, 1), attr(15, 4));
  // With the bar on area 11 in row 12, area n is on row n + 1, so rows 2 to 21 hold areas 1 to 20.
  EXPECT_EQ(screen.row_text_trimmed(2), list_line(1, false));
  EXPECT_EQ(screen.row_text_trimmed(21), list_line(20, false));
  EXPECT_EQ(bar_area(screen), 11);
  // The bar changes the text in column 1 alone, which is free because even 1000 leaves one blank
  // in a field of five.
  std::string bar_line = list_line(11, false);
  bar_line[0] = '>';
  EXPECT_EQ(screen.row_text_trimmed(12), bar_line);

  // Colours off the bar (area 1, row 2) and on it (area 11, row 12).
  expect_colours(screen, {{5, 2, attr(3, 0)},
                          {6, 2, attr(3, 0)},
                          {15, 2, attr(2, 0)},
                          {33, 2, attr(2, 0)},
                          {36, 2, attr(15, 0)},
                          {1, 12, attr(14, 0)},
                          {5, 12, attr(3, 0)},
                          {15, 12, attr(11, 0)},
                          {36, 12, attr(14, 0)}});

  // The unused area 5: "[Unused]" where names start, in cyan.
  EXPECT_EQ(screen.row_text_trimmed(6), "    5)                             [Unused]");
  EXPECT_EQ(screen.find("[Unused]")->column, 36);
  EXPECT_EQ(screen.attr(36, 6), attr(3, 0));

  const std::string header = " Area Tag Group  Alt1  Alt2  Alt3  Area Name";
  // The header's 44 characters are filled up to 77 and the row's last three cells stay outside the
  // strip. Blanks look alike in the text, so the colours of columns 77 and 78 are what prove where
  // it ends.
  EXPECT_EQ(screen.row_text(22), header + std::string(77 - header.size(), ' ') + "   ");
  EXPECT_EQ(screen.attr(1, 22), attr(0, 7));
  EXPECT_EQ(screen.attr(77, 22), attr(0, 7));
  EXPECT_NE(screen.attr(78, 22), attr(0, 7));

  const std::string prompt = "[T]ag-All   [U]ntag-All   [RETURN] Tag    [C]hanges  : ";
  // Compared untrimmed, since the prompt ends in a blank that counts: 55 characters put the cursor
  // in column 56.
  EXPECT_EQ(screen.row_text(23).substr(0, prompt.size()), prompt);
  EXPECT_EQ(screen.attr(1, 23), attr(15, 0));
  EXPECT_EQ(screen.cursor, (CellPosition{static_cast<int>(prompt.size()) + 1, 23}));
}

// The file ends at area 30, but End goes to 1000. The ten rows above the bar then start at 990,
// and the nine below it have no area to show.
TEST_F(TagListTest, AreasBeyondTheFileRunToOneThousandAsUnused) {
  ScriptedConsole console({Key::End, Key::Esc});
  const Screen& screen = last_list(console);
  EXPECT_EQ(screen.row_text_trimmed(12), ">1000)                             [Unused]");
  EXPECT_EQ(screen.row_text_trimmed(2), "  990)                             [Unused]");
  for (int row = 13; row <= 21; ++row) EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
}

TEST_F(TagListTest, HomeBringsAreaOneUnderTheBarWithTenEmptyLinesAbove) {
  ScriptedConsole console({Key::Home, Key::Esc});
  const Screen& screen = last_list(console);
  for (int row = 2; row <= 11; ++row) EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
  EXPECT_EQ(bar_area(screen), 1);
  // With area 1 in row 12, area n is on row n + 11.
  EXPECT_EQ(screen.row_text_trimmed(21), list_line(10, false));
}

struct MovementCase {
  const char* name;
  std::vector<Key> keys;
  int bar_area;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const MovementCase& c, std::ostream* out) {
  *out << c.name;
}

class TagListMovementTest : public TagListTest,
                            public ::testing::WithParamInterface<MovementCase> {};

TEST_P(TagListMovementTest, BarEndsOnArea) {
  ScriptedConsole console;
  console.add(GetParam().keys);
  console.add({Key::Esc});
  EXPECT_EQ(bar_area(last_list(console)), GetParam().bar_area);
}

// Takes the earlier keys by value and appends to that copy: Up, 3 and {Home} give Home, Up, Up,
// Up.
std::vector<Key> repeated(Key key, int times, std::vector<Key> before = {}) {
  for (int i = 0; i < times; ++i) before.push_back(key);
  return before;
}

// A page is 20 areas, so PgDn goes from 11 to 31 and PgUp from 11 stops at 1. ENTER goes on in the
// direction of the last movement: after End it steps 1000, 999, 998, and PgUp, PgDn, ENTER gives
// 1, 21, 22. An Up or Down that the clamp holds in place still sets the direction, which is why
// ENTER then stays on area 1 or 1000. ENTER moves the bar on unused areas too.
INSTANTIATE_TEST_SUITE_P(
    Keys, TagListMovementTest,
    ::testing::Values(
        MovementCase{"Start", {}, 11}, MovementCase{"Up", {Key::Up}, 10},
        MovementCase{"Down", {Key::Down}, 12}, MovementCase{"PgDn", {Key::PgDn}, 31},
        MovementCase{"PgUpClampsToAreaOne", {Key::PgUp}, 1},
        MovementCase{"UpPastAreaOneStops", repeated(Key::Up, 3, {Key::Home}), 1},
        MovementCase{"PgDnPastTheEndStops", repeated(Key::PgDn, 60), 1000},
        MovementCase{"PgDnFrom985DrawnAs990",
                     {Key::End, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::PgDn},
                     1000},
        MovementCase{"PgUpAfterEnd", {Key::End, Key::PgUp}, 980},
        MovementCase{"EnterAfterEndMovesUp", {Key::End, Key::Enter, Key::Enter}, 998},
        MovementCase{"EnterAfterHomeMovesDown", {Key::Home, Key::Enter, Key::Enter}, 3},
        MovementCase{"EnterAfterUpMovesUp", {Key::Down, Key::Up, Key::Enter}, 10},
        MovementCase{"EnterAfterPgDnMovesDown", {Key::PgUp, Key::PgDn, Key::Enter}, 22},
        MovementCase{"EnterOnAreaOneMovingUpStays", {Key::Home, Key::Up, Key::Enter}, 1},
        MovementCase{"EnterOnLastAreaMovingDownStays", {Key::End, Key::Down, Key::Enter}, 1000},
        // Plain keys whose codes equal scan codes of movement keys do not move.
        MovementCase{"TypedLettersAreNotMovementKeys",
                     {'G', 'H', 'I', 'O', 'P', 'Q', ';', 'g', 'h', 'i', 'o', 'p', 'q'},
                     11}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The bar goes 1 to 4, and three ENTERs take it to 7. Up returns it to 6 and turns the direction,
// so the last ENTER clears area 6 and moves up to 5.
TEST_F(TagListTest, EnterTogglesTheTagAndUnusedAreasStayUntagged) {
  // Area 4 tagged, area 5 (unused) passed over, area 6 tagged then untagged.
  ScriptedConsole console({Key::Home, Key::Down, Key::Down, Key::Down, Key::Enter, Key::Enter,
                           Key::Enter, Key::Up, Key::Enter, Key::Esc});
  const Screen& screen = last_list(console);
  // The bar is on area 5 (row 12), so area n is on row n + 7.
  EXPECT_EQ(screen.row_text(10).substr(0, 9), "    3)   ");
  EXPECT_EQ(screen.row_text(11).substr(0, 9), "    4) * ");
  EXPECT_EQ(screen.attr(8, 11), attr(14, 0));
  EXPECT_EQ(screen.row_text_trimmed(12), ">   5)                             [Unused]");
  EXPECT_EQ(screen.row_text(13).substr(0, 9), "    6)   ");
}

TEST_F(TagListTest, TagAllAndUntagAllInEitherCase) {
  for (char tag : {'T', 't'}) {
    ScriptedConsole console({Key::Home, tag, Key::Esc});
    const Screen& screen = last_list(console);
    for (int area = 1; area <= 10; ++area) {
      // Tag-all must pass over the unnamed area 5.
      const std::string mark = area == 5 ? "   " : " * ";
      EXPECT_EQ(screen.row_text(11 + area).substr(6, 3), mark) << area;
    }
  }
  for (char untag : {'U', 'u'}) {
    // T comes first so that there are tags to clear; without it the check would hold even if the
    // untag key did nothing.
    ScriptedConsole console({Key::Home, 'T', untag, Key::Esc});
    const Screen& screen = last_list(console);
    for (int area = 1; area <= 10; ++area)
      EXPECT_EQ(screen.row_text(11 + area).substr(6, 3), "   ");
  }
}

TEST_F(TagListTest, ExtendedKeysWithTheCodesOfTUAndCDoNothing) {
  // Alt-T, Alt-U and Alt-C have scan codes 20, 22 and 46; scan codes 84, 85 and 67
  // (the codes of T, U and C) must not act either.
  ScriptedConsole console(
      {Key::Home, Key::AltT, Key::extended('T'), Key::extended('C'), Key::AltC, Key::Esc});
  const Screen& screen = last_list(console);
  for (int area = 1; area <= 10; ++area) EXPECT_EQ(screen.row_text(11 + area).substr(6, 3), "   ");
  EXPECT_EQ(bar_area(screen), 1);
  EXPECT_EQ(screen.find("You may Globally Change"), std::nullopt);
}

TEST_F(TagListTest, F1ShowsTheKeyHelpUntilAKeyIsPressed) {
  ScriptedConsole console({Key::F1, 'x', Key::Esc});
  ASSERT_EQ(run(console), 0);
  // Screen 1 is what the 'x' was read on, the help; screen 2, read by ESC, shows that the list
  // came back with the bar where it was.
  const Screen& help = console.screen_at_key(1);
  EXPECT_EQ(help.row_text_trimmed(1), PROGRAM_TITLE);
  EXPECT_EQ(help.row_text_trimmed(5), "The Following Keys Are Valid:");
  EXPECT_EQ(help.attr(1, 5), attr(15, 0));
  EXPECT_EQ(help.row_text_trimmed(7), "       [PgUp]             Move Up One Page");
  EXPECT_EQ(help.row_text_trimmed(9), "       [PgDn]             Move Down One Page");
  EXPECT_EQ(help.row_text_trimmed(11), "       [ESC]              Quit");
  EXPECT_EQ(help.attr(8, 11), attr(3, 0));
  EXPECT_EQ(help.row_text_trimmed(13), "              HIT ANY KEY TO CONTINUE");
  // Trimming hides a blank behind the last word, so the cursor's column is checked by itself.
  EXPECT_EQ(help.cursor, (CellPosition{39, 13}));
  EXPECT_EQ(bar_area(console.screen_at_key(2)), 11);
}

// F1's scan code, 59, is also the character code of a semicolon.
TEST_F(TagListTest, F1IsNotTakenForATypedSemicolon) {
  ScriptedConsole console({';', Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(console.screen_at_key(1).find("The Following Keys Are Valid:"), std::nullopt);
}

TEST_F(TagListTest, NamesKeepTheirPcCharacters) {
  // These bytes are one cell each, so the name's size is also its width on the screen. The blanks
  // after \x82 and \xC4 also end those escapes, which would otherwise take in following hex
  // digits.
  const std::string name = "Caf\x82 \xB3\xDB\xC4 Tools";
  areas[0].set_name(name);
  // SetUp has already written the file, so the changed name must be written again before the run.
  bbs.write_areas(areas);
  ScriptedConsole console({Key::Home, Key::Esc});
  const Screen& screen = last_list(console);
  EXPECT_EQ(screen.row_text(12).substr(35, name.size()), name);
}

TEST_F(TagListTest, LeavingShowsTheBannerAndReturnsZero) {
  ScriptedConsole console({Key::Esc});
  EXPECT_EQ(run(console), 0);
  // The final screen is wanted here, after the program has ended, not the one ESC was pressed on.
  const Screen& screen = console.screen();
  EXPECT_EQ(screen.row_text_trimmed(1), PROGRAM_TITLE);
  EXPECT_EQ(screen.attr(1, 1), attr(2, 0));
  EXPECT_EQ(screen.row_text_trimmed(2), "");
  EXPECT_EQ(screen.row_text_trimmed(3), "For Distribution to QX BETA Sites ONLY!!!");
  EXPECT_EQ(screen.row_text_trimmed(4), "");
  EXPECT_EQ(screen.cursor, (CellPosition{1, 5}));
}

}  // namespace
}  // namespace qx::merrith::testing
