// The list screen as the operator sees it, through the scripted console: the bar,
// the edits, the questions, the help screen, and the plain keys that look like
// command keys.
#include <gtest/gtest.h>

#include "pallidor/startup.h"
#include "pallidor/tests/pallidor_bbs.h"

namespace qx::pallidor::testing {
namespace {

// Runs the program on scripted keys and checks the screens, bells and files that result; one test
// calls read_area_list directly instead. The fixture writes thirty named areas, and run_keys adds
// the keys that leave without saving. Screens are indexed from zero by the key being read, so
// screen_at_key(1) shows what the first key did. The bar stays on row 11 while the list moves past
// it, so row 11 tells the current position.
class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override { bbs.write_areas(numbered_names(30)); }

  // Runs with the keys, then ESC and N; returns the screen when ESC was read.
  Screen run_keys(std::initializer_list<ScriptItem> keys) {
    console.add(keys);
    console.add({Key::Esc, 'n'});
    EXPECT_EQ(bbs.run(console), 0);
    // The last two items taken are ESC and N, so stepping back two gives ESC's index. With no keys
    // of the test's own that is 0, the first screen.
    return console.screen_at_key(console.items_taken() - 2);
  }

  PallidorBbs bbs;
  ScriptedConsole console;
};

// The reading line where the cursor stands, the count rewritten in place on the
// next line, and names cut to 30 characters; unused areas keep their number.
TEST(ReadAreaList, StatusLineCountAndNames) {
  PallidorBbs bbs;
  const std::string long_name(40, 'L');
  bbs.write_areas({"Area 1", "", long_name});
  ScriptedConsole console;
  // Text already on the line shows that the reading line starts at the cursor and does not clear
  // the row.
  console.write("x");
  PallidorState state;
  state.area_slots[900] = {"stale", static_cast<AreaNumber>(900)};
  read_area_list(console, state, bbs.bbs.files);
  const Screen& screen = console.screen();
  EXPECT_EQ(screen.row_text_trimmed(1), "x\xFE Reading FILES.QX") << screen.dump();
  // The low four bits of an attribute are the foreground colour; the arguments are column, then
  // row. Column 2 is the first character after the "x".
  EXPECT_EQ(screen.attr(2, 1) & 0x0F, 15);
  EXPECT_EQ(screen.row_text_trimmed(2), "3");
  EXPECT_EQ(screen.cursor, (CellPosition{2, 2}));
  EXPECT_EQ(state.area_slots[1].slot_name, "Area 1");
  // The unnamed second area still has its old number, while slot 4, past the end of the three-area
  // file, has 0.
  EXPECT_EQ(value_of(state.area_slots[2].old_number), 2);
  EXPECT_FALSE(state.area_slots[2].has_name());
  EXPECT_EQ(state.area_slots[3].slot_name, long_name.substr(0, SLOT_NAME_CAPACITY));
  EXPECT_EQ(value_of(state.area_slots[3].old_number), 3);
  EXPECT_EQ(value_of(state.area_slots[4].old_number), 0);
  EXPECT_FALSE(state.area_slots[900].has_name()) << "the list is cleared first";
  EXPECT_EQ(value_of(state.area_slots[900].old_number), 0);
}

TEST_F(ListScreen, StartShowsTheBarOnPositionEleven) {
  const Screen screen = run_keys({});
  EXPECT_EQ(screen.row_text_trimmed(1), "    1  Area 1");
  EXPECT_EQ(screen.row_text_trimmed(11), ">  11  Area 11");
  EXPECT_EQ(screen.row_text_trimmed(20), "   20  Area 20");
  EXPECT_EQ(screen.row_text_trimmed(21), "");
  EXPECT_EQ(screen.row_text_trimmed(22), "[F1] For Help");
  EXPECT_EQ(screen.row_text_trimmed(23), "Buffer :");
  EXPECT_EQ(screen.cursor, (CellPosition{1, 24}));
  // The bar: ">" and the name in yellow, the number in cyan; other names white.
  EXPECT_EQ(screen.attr(1, 11) & 0x0F, 14);
  EXPECT_EQ(screen.attr(4, 11) & 0x0F, 3);
  EXPECT_EQ(screen.attr(8, 11) & 0x0F, 14);
  EXPECT_EQ(screen.attr(8, 12) & 0x0F, 15);
  EXPECT_EQ(screen.attr(1, 22) & 0x0F, 2);
}

TEST_F(ListScreen, HomeAndEndAndTheClamp) {
  // Indexes 0 to 4 are these keys and 5 is ESC, so each key's effect is on the screen with the
  // next index.
  run_keys({Key::Home, Key::Up, Key::End, Key::PgDn, Key::PgUp});
  const Screen home = console.screen_at_key(1);
  // With position 1 on the bar's row, the ten rows above have no position to show and must be
  // blank, without numbers.
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(home.row_text_trimmed(row), "") << row;
  EXPECT_EQ(home.row_text_trimmed(11), ">   1  Area 1");
  EXPECT_EQ(console.screen_at_key(2).row_text_trimmed(11), ">   1  Area 1") << "Up at the top";
  const Screen end = console.screen_at_key(3);
  EXPECT_EQ(end.row_text_trimmed(11), ">1000");
  EXPECT_EQ(end.row_text_trimmed(10), "  999");
  EXPECT_EQ(end.row_text_trimmed(12), "");
  EXPECT_EQ(console.screen_at_key(4).row_text_trimmed(11), ">1000") << "PgDn at the end";
  // A page is twenty positions, the height of the list: 1000 - 20 = 980.
  EXPECT_EQ(console.screen_at_key(5).row_text_trimmed(11), "> 980");
}

TEST_F(ListScreen, CutFiveAndPasteAtTwo) {
  // Six Ups take the bar from 11 to 5, where Left (index 6) cuts Area 5. Three more Ups go from 5
  // to 2, where Right (index 10) pastes it, so the screens to look at are 7 and 11.
  run_keys({Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Left, Key::Up, Key::Up,
            Key::Up, Key::Right});
  const Screen after_cut = console.screen_at_key(7);
  EXPECT_EQ(after_cut.row_text_trimmed(11), ">   5  Area 6") << after_cut.dump();
  EXPECT_EQ(after_cut.row_text_trimmed(23), "Buffer : Area 5");
  EXPECT_EQ(after_cut.attr(1, 23) & 0x0F, 15) << "\"Buffer : \" in white";
  EXPECT_EQ(after_cut.attr(10, 23) & 0x0F, 14) << "the cut area in yellow";
  const Screen after_paste = console.screen_at_key(11);
  const char* const rows[] = {">   2  Area 5", "    3  Area 2", "    4  Area 3", "    5  Area 4",
                              "    6  Area 6"};
  // The paste pushes Areas 2 to 4 down by one, and Area 6, which had moved up to 5 at the cut, is
  // back at 6.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after_paste.row_text_trimmed(11 + i), rows[i]);
  EXPECT_EQ(after_paste.row_text_trimmed(23), "Buffer :");
}

TEST_F(ListScreen, CutOnABlankAndPasteWithAnEmptyBufferDoNothing) {
  // End stops on position 1000, which is blank with thirty areas. Left has nothing to cut there,
  // so the buffer is still empty when Right is read.
  const Screen screen = run_keys({Key::End, Key::Left, Key::Right});
  EXPECT_EQ(screen.row_text_trimmed(11), ">1000");
  EXPECT_EQ(screen.row_text_trimmed(23), "Buffer :");
  // These keys are ignored silently; the bell is for an insert or paste refused on a full list.
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(bbs.area_names(), numbered_names(30));
}

TEST_F(ListScreen, InsertAtSevenKeepsTheBarOnTheArea) {
  // Four Ups reach position 7. The blank goes in there and Area 7 becomes 8; the bar moves along
  // with it, so the new blank shows one row above.
  const Screen screen = run_keys({Key::Up, Key::Up, Key::Up, Key::Up, Key::Ins});
  EXPECT_EQ(screen.row_text_trimmed(10), "    7");
  EXPECT_EQ(screen.row_text_trimmed(11), ">   8  Area 7");
  EXPECT_EQ(screen.row_text_trimmed(9), "    6  Area 6");
}

// Keys whose plain codes equal the command keys' scan codes, and Ctrl-Left,
// leave the list as it was.
TEST_F(ListScreen, PlainKeysAreNotCommandKeys) {
  const Screen before = run_keys({});
  // A new console starts the script and its key indexes afresh for the second run. The first run
  // answered N, so both start from the same list.
  console = ScriptedConsole{};
  const Screen after = run_keys({'K', 'k', 'M', 'R', 'S', 's', 'G', 'O', 'H', 'P', ';', 'I', 'Q',
                                 Key::CtrlLeft, Key::CtrlRight});
  EXPECT_EQ(after, before) << after.dump();
  EXPECT_EQ(bbs.area_names(), numbered_names(30));
  // 'S' has the code 53 hex, which is also the scan code of Del, so area 11 under the bar must not
  // have been set aside.
  EXPECT_FALSE(
      bbs.exists(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{11}, ".DEL")));
}

// The keys typed at the delete question, and whether area 11 is gone afterwards. Keys that answer
// nothing, such as 'x' and Down, must leave the question open until a real answer comes.
struct DeleteAnswer {
  std::vector<ScriptItem> keys;
  bool deleted;
};

TEST_F(ListScreen, DeleteQuestionAnswers) {
  const DeleteAnswer answers[] = {{{'n'}, false},
                                  {{'x', Key::Down, 'N'}, false},
                                  {{'y'}, true},
                                  {{'Y'}, true},
                                  {{Key::Enter}, true}};
  for (const DeleteAnswer& answer : answers) {
    // Each answer gets its own BBS, so that files renamed by one deletion cannot affect the next.
    PallidorBbs fresh;
    fresh.write_areas(numbered_names(12));
    ScriptedConsole keys({Key::Del});
    keys.add(answer.keys);
    keys.add({Key::Esc, 'n'});
    ASSERT_EQ(fresh.run(keys), 0);
    const Screen question = keys.screen_at_key(1);
    EXPECT_EQ(question.row_text_trimmed(25), "Delete This Area? (Y/n) :");
    EXPECT_EQ(question.attr(1, 25) & 0x0F, 3);
    const Screen list = keys.screen_at_key(keys.items_taken() - 2);
    // The bar starts on 11 of twelve areas. A deletion closes the gap, so Area 12 moves up to 11.
    EXPECT_EQ(list.row_text_trimmed(11), answer.deleted ? ">  11  Area 12" : ">  11  Area 11");
  }
}

TEST_F(ListScreen, DeleteRenamesTheFilesAtOnce) {
  console.add({Key::Del, 'y'});
  // No answer follows ESC, so the run breaks off before leaving could rename anything back, and
  // the files are seen as the deletion left them.
  console.add({Key::Esc});
  EXPECT_THROW(bbs.run(console), ScriptExhausted);  // stopped at the save question
  for (DatabaseKind kind : ALL_KINDS) {
    EXPECT_EQ(bbs.database_text(kind, 11, ".DEL"), PallidorBbs::owner_text(kind, "Area 11"));
    EXPECT_EQ(bbs.database_text(kind, 11), "(none)");
  }
}

TEST_F(ListScreen, HelpScreen) {
  run_keys({Key::F1, Key::Down});
  const Screen help = console.screen_at_key(1);
  EXPECT_EQ(help.row_text_trimmed(3), "For Distribution with QX 1.20/b2");
  EXPECT_EQ(help.row_text_trimmed(5), "The Following Keys Are Valid:");
  EXPECT_EQ(help.row_text_trimmed(7), "       [PgUp]             Move Up One Page");
  EXPECT_EQ(help.row_text_trimmed(19), "       [ESC]              Quit with Option To Save");
  // The row is compared untrimmed because its closing space counts: 14 blanks and 24 characters
  // make 38, which puts the cursor in column 39.
  EXPECT_EQ(help.row_text(21).substr(0, 38), "              HIT ANY KEY TO CONTINUE ");
  EXPECT_EQ(help.cursor, (CellPosition{39, 21}));
  // Title and distribution line green, the heading and the last line white, the
  // keys cyan.
  const std::pair<int, int> colours[] = {{1, 2}, {3, 2}, {5, 15}, {7, 3}, {19, 3}, {21, 15}};
  for (auto [row, colour] : colours) {
    // The last line's text begins in column 15, and column 8 there is blank; on the key rows,
    // column 8 is the opening bracket.
    const int column = row == 21 ? 15 : 8;
    EXPECT_EQ(help.attr(column, row) & 0x0F, colour) << "row " << row;
  }
  // The extended key that left the help screen is taken whole.
  EXPECT_EQ(console.screen_at_key(2).row_text_trimmed(11), ">  11  Area 11");
}

TEST_F(ListScreen, SaveQuestionAndNo) {
  run_keys({});
  const Screen question = console.screen_at_key(console.items_taken() - 1);
  EXPECT_EQ(question.row_text_trimmed(25), "Save Changes? (Y/n) :");
  EXPECT_EQ(question.attr(1, 25) & 0x0F, 14);
  // The question was on row 25 and now stands on row 24, because the screen scrolled up a row
  // after the answer.
  EXPECT_EQ(console.screen().row_text_trimmed(24), "Save Changes? (Y/n) : No");
  EXPECT_FALSE(bbs.exists("Files.NEW"));
  EXPECT_FALSE(bbs.exists("Files.Old"));
}

TEST_F(ListScreen, AreaLeftInTheBufferIsPutBack) {
  console.add({Key::Up, Key::Left, Key::Esc, 'y'});
  ASSERT_EQ(bbs.run(console), 0);
  // Index 3 is the 'y', so the notice about the buffer must be on screen before the operator
  // decides whether to save.
  const Screen question = console.screen_at_key(3);
  EXPECT_NE(question.find("Area In Buffer (Area 10) Put Back At Position 30"), std::nullopt)
      << question.dump();
  auto expected = numbered_names(30);
  expected.erase(expected.begin() + 9);
  expected.push_back("Area 10");
  EXPECT_EQ(bbs.area_names(), expected);
  // The files follow the area to its new number: what is now under 30 still names Area 10 as its
  // owner.
  EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, 30),
            PallidorBbs::owner_text(DatabaseKind::hdr, "Area 10"));
}

TEST(ListScreenFull, InsertAndPasteRefusedWhilePositionThousandHoldsAnArea) {
  PallidorBbs bbs;
  qx::testing::AreaDraft same;
  same.name = "Same";
  // The drafts go straight to the fixture, so the thousand areas get no database files.
  bbs.bbs.write_areas(std::vector<qx::testing::AreaDraft>(MAX_AREAS, same));
  // INS on the full list; cut 11 (position 1000 is free then); INS again fills
  // position 1000; the paste must then be refused.
  ScriptedConsole console({Key::Ins, Key::Left, Key::Ins, Key::Right, Key::Esc, 'n'});
  ASSERT_EQ(bbs.run(console), 0);
  EXPECT_EQ(console.bells(), 2) << "the first INS and the paste refused";
  EXPECT_EQ(console.screen_at_key(1).row_text_trimmed(11), ">  11  Same") << "INS changed nothing";
  EXPECT_EQ(console.screen_at_key(2).row_text_trimmed(23), "Buffer : Same") << "the cut did happen";
  const Screen after_paste = console.screen_at_key(4);
  EXPECT_EQ(after_paste.row_text_trimmed(23), "Buffer : Same") << "the area stays in the buffer";
  EXPECT_EQ(after_paste.row_text_trimmed(10), "   11") << "the blank of the second INS";
  EXPECT_NE(console.screen().find("Put Back At Position 1000"), std::nullopt)
      << console.screen().dump();
}

}  // namespace
}  // namespace qx::pallidor::testing
