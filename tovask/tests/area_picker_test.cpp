// The area picker: its layout around the fixed bar, the clamps of every movement
// key, find, clear tags, the notes of row 23 for CD-ROMs and missing drives, an
// empty area table, the help screen, and the keys that start moves and packs.
#include <gtest/gtest.h>

#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

// The bar stays on this row and the list moves past it, so an area's distance from the bar is also
// its distance from row 12.
constexpr int BAR_SCREEN_ROW = 12;

// The area number on the bar line; 0 when the bar line shows no area.
int bar_area(const Screen& screen) {
  // Index 0 is screen column 1: the bar mark is at 0, the number in 1 to 4 and the bracket at 5.
  // std::stoi skips the blanks before a short number, as in ">   5)".
  const std::string line = screen.row_text(BAR_SCREEN_ROW);
  if (line[0] != '>' || line[5] != ')') return 0;
  return std::stoi(line.substr(1, 4));
}

class AreaPickerTest : public TovaskTest {
 protected:
  // These 5 * 1024 * 1024 bytes are what row 23 shows as 5,120 KB. C: is the only drive listed,
  // and the test of drive notes relies on F: having no entry.
  void SetUp() override { free_space = std::map<char, int64_t>{{'C', 5 * 1024 * 1024}}; }
};

// The bar opens on area 11, or on the last area when there are fewer. With five areas it is on 5,
// and areas 1 to 4 fill rows 8 to 11 above it.
TEST_F(AreaPickerTest, FiveAreasOpenWithTheBarOnTheFifthAndHomeBringsTheFirst) {
  bbs.write_areas(numbered_areas(5));
  ScriptedConsole console({Key::Home, Key::Esc});
  ASSERT_EQ(run(console), 0);

  // The index counts script items from 0 and gives the screen as that item is about to act: 0 is
  // the opening before Home, 1 is what Home left.
  const Screen& opening = console.screen_at_key(0);
  EXPECT_EQ(opening.row_text_trimmed(1), std::string(19, ' ') + "Tovask v2.00 - Quorvex File Area Transfer");
  EXPECT_EQ(opening.attr(80, 1), attr(15, 4));
  for (int row = 2; row <= 7; ++row) EXPECT_EQ(opening.row_text_trimmed(row), "") << row;
  EXPECT_EQ(opening.row_text_trimmed(8), "    1)   C:  Area 1");
  EXPECT_EQ(opening.row_text_trimmed(11), "    4)   C:  Area 4");
  EXPECT_EQ(opening.row_text_trimmed(12), ">   5)   C:  Area 5");
  for (int row = 13; row <= 21; ++row) EXPECT_EQ(opening.row_text_trimmed(row), "") << row;
  // Colours off the bar and on it.
  expect_colours(opening, {{5, 8, attr(3, 0)},
                           {10, 8, attr(15, 0)},
                           {13, 8, attr(15, 0)},
                           {1, 12, attr(14, 0)},
                           {5, 12, attr(3, 0)},
                           {10, 12, attr(15, 0)},
                           {13, 12, attr(14, 0)}});

  const std::string key_line =
      " [ESC] Exit  [C] Clear Tagged  [RETURN] Pick Area  [F] Find Area  [P] Pack FDB";
  // Compared untrimmed and padded to 80, so the blanks after the key texts are checked as well.
  EXPECT_EQ(opening.row_text(22), key_line + std::string(80 - key_line.size(), ' '));
  EXPECT_EQ(opening.attr(80, 22), attr(0, 7));
  EXPECT_EQ(opening.row_text_trimmed(23), " Tagged :     0 Files  0 KBytes   C: 5,120 KB Free");
  expect_colours(opening, {{2, 23, attr(3, 0)}, {15, 23, attr(15, 0)}, {38, 23, attr(15, 0)}});
  EXPECT_EQ(opening.row_text_trimmed(24), "[ESC] Exit or [ENTER] To Choose : Area 5");
  expect_colours(opening, {{1, 24, attr(15, 4)}, {36, 24, attr(14, 4)}, {80, 24, attr(15, 4)}});
  // The prompt with its area name is 40 characters long, so the cursor belongs right behind it in
  // column 41.
  EXPECT_EQ(opening.cursor, (CellPosition{41, 24}));

  const Screen& home = console.screen_at_key(1);
  for (int row = 2; row <= 11; ++row) EXPECT_EQ(home.row_text_trimmed(row), "") << row;
  EXPECT_EQ(bar_area(home), 1);
  // With area 1 on row 12, area 5 is four rows further down, on 16.
  EXPECT_EQ(home.row_text_trimmed(16), "    5)   C:  Area 5");
}

TEST_F(AreaPickerTest, MovementStopsAtTheFirstAndLastArea) {
  bbs.write_areas(numbered_areas(100));
  struct Case {
    std::vector<ScriptItem> keys;
    int bar;
  };
  // A page is 20 areas: from the opening 11, PgDn gives 31, while PgDn, PgUp and Down give 12. A
  // page that would pass an end stops there: Home and two Downs reach 3, from which PgUp gives 1;
  // End and five Ups reach 95, from which PgDn gives 100.
  const std::vector<Case> cases = {
      {{}, 11},
      {{Key::End}, 100},
      {{Key::End, Key::PgDn}, 100},
      {{Key::End, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::PgDn}, 100},
      {{Key::Home, Key::Up}, 1},
      {{Key::Home, Key::Down, Key::Down, Key::PgUp}, 1},
      {{Key::PgDn}, 31},
      {{Key::PgDn, Key::PgUp, Key::Down}, 12},
      {{Key::End, Key::Down}, 100},
  };
  for (const Case& test : cases) {
    // Each case has its own console and run, so the bar starts on 11 again and no case depends on
    // the one before.
    ScriptedConsole console;
    console.add(test.keys);
    console.add({Key::Esc});
    ASSERT_EQ(run(console), 0);
    EXPECT_EQ(bar_area(last_screen(console)), test.bar) << test.keys.size();
  }
}

TEST_F(AreaPickerTest, FindLooksBelowTheBarOnlyInAnyCaseAndNeverWraps) {
  std::vector<AreaDraft> areas = numbered_areas(6);
  // Areas 2 and 4 are the only names containing "data", in different capitals. The third search
  // starts on 4 and has just 5 and 6 below it, so a search that wrapped would show itself by
  // landing on 2.
  areas[1].name = "More Data";
  areas[3].name = "Database Tools";
  areas[5].name = "Games";
  bbs.write_areas(areas);
  ScriptedConsole console(
      {Key::Home, 'f', keys("data"), Key::Enter,    // area 2
       'F', keys("data"), Key::Enter,               // area 4
       'F', keys("DATA"), Key::Enter,               // none below: stays on 4
       Key::Home, 'F', Key::Enter,                  // empty: stays on 1
       'F', keys("zzz"), Key::Enter, Key::Esc});
  ASSERT_EQ(run(console), 0);

  // Home is item 0, f is 1 and d is 2, so screen 3 shows one typed letter. Each four-letter search
  // takes six items with its F and Enter, which puts the results at 7, 13 and 19; Home, F and
  // Enter then lead to 22.
  const Screen& asking = console.screen_at_key(3);
  EXPECT_EQ(asking.row_text_trimmed(24), "Note: Scans are done from current position to end of list");
  EXPECT_EQ(asking.row_text_trimmed(25), "Enter Partial Name of Area To Find : d");
  EXPECT_EQ(asking.attr(1, 25), attr(15, 0));
  EXPECT_EQ(bar_area(console.screen_at_key(7)), 2);
  EXPECT_EQ(bar_area(console.screen_at_key(13)), 4);
  EXPECT_EQ(bar_area(console.screen_at_key(19)), 4);
  EXPECT_EQ(bar_area(console.screen_at_key(22)), 1);
  EXPECT_EQ(bar_area(last_screen(console)), 1);
}

TEST_F(AreaPickerTest, ACdRomAreaAndAMissingDriveSayWhyInsteadOfFreeSpace) {
  std::vector<AreaDraft> areas = numbered_areas(3);
  areas[0].path = "D:\\CD\\";
  // D: has no free-space entry either, yet the CD-ROM note is expected, so this attribute has to
  // take precedence over the missing-drive note.
  areas[0].attributes = AREA_ON_CDROM;
  areas[1].path = "F:\\GONE\\";
  // A path that starts with a backslash has no drive letter. It shows as ? in the list and gets
  // the same note as a missing drive.
  areas[2].path = "\\NODRIVE\\";
  bbs.write_areas(areas);
  // Home and each Down stop on one area, so screens 1, 2 and the last one show areas 1, 2 and 3.
  ScriptedConsole console({Key::Home, Key::Down, Key::Down, Key::Esc});
  ASSERT_EQ(run(console), 0);

  const Screen& cd = console.screen_at_key(1);
  EXPECT_EQ(cd.row_text_trimmed(12), ">   1)   D:  Area 1");
  EXPECT_EQ(cd.attr(10, 12), attr(8, 0));
  EXPECT_EQ(cd.row_text_trimmed(23), " Tagged :     0 Files  0 KBytes   D: Is A CDRom Drive (Read Only)");
  EXPECT_EQ(cd.attr(35, 23), attr(12, 0));
  const Screen& missing = console.screen_at_key(2);
  EXPECT_EQ(missing.row_text_trimmed(23), " Tagged :     0 Files  0 KBytes   F:  Appears To Be Missing!");
  EXPECT_EQ(missing.attr(40, 23), attr(12, 0));
  EXPECT_EQ(missing.attr(35, 23), attr(7, 0));
  const Screen& no_drive = last_screen(console);
  EXPECT_EQ(no_drive.row_text_trimmed(12), ">   3)   ?:  Area 3");
  EXPECT_EQ(no_drive.row_text_trimmed(23), " Tagged :     0 Files  0 KBytes   ?:  Appears To Be Missing!");
}

TEST_F(AreaPickerTest, WithoutAnyAreaOnlyHelpAndEscAct) {
  bbs.write_areas(std::vector<AreaDraft>{});
  // Enter to End are items 0 to 5 and F1 is item 6, so screen 6 shows the effect of the six keys
  // before it. The x closes the help, after which the opening screen must be back unchanged.
  ScriptedConsole console({Key::Enter, 'C', 'F', 'P', Key::Down, Key::End, Key::F1, 'x', Key::Esc});
  ASSERT_EQ(run(console), 0);
  const Screen& empty = console.screen_at_key(0);
  for (int row = 2; row <= 21; ++row) EXPECT_EQ(empty.row_text_trimmed(row), "") << row;
  EXPECT_EQ(empty.row_text_trimmed(23), " Tagged :     0 Files  0 KBytes");
  EXPECT_EQ(empty.row_text_trimmed(24), "[ESC] Exit or [ENTER] To Choose :");
  // Nothing acted until F1: the screen stayed as it was.
  EXPECT_EQ(console.screen_at_key(6), empty);
  EXPECT_EQ(console.screen_at_key(7).row_text_trimmed(3), "The Following Keys Are Valid:");
  EXPECT_EQ(last_screen(console), empty);
}

TEST_F(AreaPickerTest, HelpTakesTheWholeExtendedKey) {
  bbs.write_areas(numbered_areas(30));
  // Down's scan code (80) is 'P': read as a letter it would start a pack.
  PausingConsole console({Key::F1, Key::Down, Key::Esc});
  ASSERT_EQ(run(console), 0);
  const Screen& help = console.screen_at_key(1);
  EXPECT_EQ(help.row_text_trimmed(2), std::string(23, ' ') + "For Use With Quorvex V2.00 ONLY!!!");
  EXPECT_EQ(help.row_text_trimmed(5), "       [PgUp]             Move Up One Page");
  EXPECT_EQ(help.row_text_trimmed(7), "       [PgDn]             Move Down One Page");
  EXPECT_EQ(help.row_text_trimmed(9), "       [ESC]              Quit");
  EXPECT_EQ(help.row_text_trimmed(11), "              HIT ANY KEY TO CONTINUE");
  EXPECT_EQ(help.cursor, (CellPosition{39, 11}));
  // Down must do nothing but close the help. With 30 areas the bar opens on 11, and a Down that
  // also reached the picker would have left it on 12.
  EXPECT_TRUE(console.screens_at_pauses.empty());
  EXPECT_EQ(bar_area(last_screen(console)), 11);
}

TEST_F(AreaPickerTest, PackIsStartedForTheBarAreaWithoutAQuestion) {
  bbs.write_areas(numbered_areas(3));
  std::vector<FileDraft> files(3);
  files[0].name = "KEPT1.ZIP";
  files[1].name = "GONE.ZIP";
  // The deleted record sits between two kept ones, so the pack has to close a gap and keep the
  // order, not just shorten the file.
  files[1].flags = FILE_DELETED;
  files[2].name = "KEPT2.ZIP";
  bbs.write_database(3, qx::testing::make_database(files));
  // With three areas the bar opens on the third, so p needs no movement before it and database 3
  // is the one to be packed.
  ScriptedConsole console({'p', Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(console.items_taken(), 2u) << "no question before the pack";
  const std::vector<HdrRecord> hdr = bbs.read_hdr(3);
  ASSERT_EQ(hdr.size(), 2u) << "the deleted record of the bar's area is gone";
  EXPECT_EQ(hdr[0].file_name(), "KEPT1.ZIP");
  EXPECT_EQ(hdr[1].file_name(), "KEPT2.ZIP");
  // The index has to shrink along with the HDR records: three entries less the deleted one leave
  // two.
  EXPECT_EQ(bbs.read_idx(3).size(), 2u);
}

}  // namespace
}  // namespace qx::tovask::testing
