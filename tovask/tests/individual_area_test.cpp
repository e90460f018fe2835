// Individual areas (ENTER in the file list) and the per-drive summary (!): the
// accepted number and 0, the four refusals with the room check's example, and
// the summary's rows for the drives in use.
#include <gtest/gtest.h>

#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

// Plays scripted keys on the file list, then checks the screens kept at chosen keys and the
// entries left in state->list.file_table. SetUp lays out areas on three drives, three files of
// equal size and the free space the room check sees; run_list opens area 1's list and plays a
// test's keys there. The numbers given to screen_at_key count the whole script, in which a test's
// own first key is key 3, so adding or dropping a key shifts the number of every later screen.
class IndividualAreaTest : public TovaskTest {
 protected:
  // Areas 2 and 4 share drive D although one path has a small d, so files marked for either draw
  // on the same free space. Area 3 has the CD-ROM attribute, which makes it a refused target.
  void SetUp() override {
    std::vector<AreaDraft> areas = numbered_areas(4);
    areas[1] = AreaDraft{.name = "Drive D Area", .path = "D:\\FILES\\"};
    areas[2] = AreaDraft{.name = "Disc", .path = "E:\\CD\\", .attributes = AREA_ON_CDROM};
    areas[3] = AreaDraft{.name = "Also D", .path = "d:\\more"};
    bbs.write_areas(areas);
    std::vector<FileDraft> files;
    for (int n = 1; n <= 3; ++n) {
      files.push_back(FileDraft{.name = "BIG" + std::to_string(n) + ".ZIP", .description = "big", .size = 1000000});
    }
    write_area_one_files(files);
    // Shown in K these are 10,000, 2,001 and 1,000: 2,050,000 / 1,024 is 2,001.95 and the fraction
    // is dropped.
    free_space = std::map<char, int64_t>{{'C', 10240000}, {'D', 2050000}, {'E', 1024000}};
  }

  // Opens area 1's list with the bar on file 1, then the keys, then ESC twice.
  void run_list(ScriptedConsole& console, const std::vector<ScriptItem>& list_keys) {
    // The tests look files up by number in file_table, so the bar has to start on a known one.
    std::vector<ScriptItem> keys{Key::Home};
    keys.insert(keys.end(), list_keys.begin(), list_keys.end());
    run_area_one_list(console, keys);
  }
};

TEST_F(IndividualAreaTest, ANumberIsTakenInTheMoveToColumnAndTheBarMovesOn) {
  ScriptedConsole console;
  run_list(console, {Key::Enter, keys("2"), Key::Enter});
  // Key 4 is the digit itself, so this screen shows the field before anything is typed: the # in
  // column 8 and five places from column 9.
  const Screen& asking = console.screen_at_key(4);
  EXPECT_EQ(asking.row_text(7).substr(0, 13), ">   1  #\xFA\xFA\xFA\xFA\xFA");
  EXPECT_EQ(asking.attr(8, 7), attr(15, 0));
  EXPECT_EQ(asking.attr(9, 7), attr(0, 7));
  // The bar stays on row 7 and the list scrolls under it, which is why file 1 is now looked for on
  // row 6.
  const Screen& marked = console.screen_at_key(6);
  EXPECT_EQ(marked.row_text(6).substr(0, 20), "    1       2 BIG1.Z");
  EXPECT_EQ(marked.attr(13, 6), attr(10, 0));
  EXPECT_EQ(marked.row_text(7).substr(0, 5), ">   2");
  // A file with an individual area counts as tagged, once.
  EXPECT_EQ(marked.row_text_trimmed(14), "    Tagged :     1 Files  976K");
  // The area is kept in move_to_area alone; the tag flag stays false even though the footer counts
  // the file.
  EXPECT_EQ(state->list.file_table[1].move_to_area, AreaNumber{2});
  EXPECT_FALSE(state->list.file_table[1].tagged);
}

TEST_F(IndividualAreaTest, ZeroOrAnEmptyFieldTakesTheAreaAway) {
  ScriptedConsole console;
  // Marking moved the bar to file 2, so the first Up returns to file 1 and the second finds it
  // already at the top. The field opens with the stored 2, hence the Backspace before the 0.
  run_list(console, {Key::Enter, keys("2"), Key::Enter, Key::Up, Key::Up,
                     Key::Enter, Key::Backspace, keys("0"), Key::Enter});
  EXPECT_EQ(state->list.file_table[1].move_to_area, AreaNumber::none);
  // Unlike setting an area, taking it away leaves the bar on the same file.
  const Screen& cleared = console.screen_at_key(12);
  EXPECT_EQ(cleared.row_text(7).substr(0, 20), ">   1" + std::string(9, ' ') + "BIG1.Z");
  EXPECT_EQ(cleared.row_text_trimmed(14), "    Tagged :     0 Files  0K");
}

TEST_F(IndividualAreaTest, NoAreaTheListsOwnAreaAndACdRomAreAskedAgain) {
  ScriptedConsole console;
  // Each refusal waits for one key and then asks again: the two x and the Down are spent on those
  // waits, and Esc leaves the last entry.
  run_list(console, {Key::Enter, keys("9"), Key::Enter, 'x',
                     keys("1"), Key::Enter, Key::Down,
                     keys("3"), Key::Enter, 'x',
                     Key::Esc});
  const Screen& no_area = console.screen_at_key(6);
  EXPECT_EQ(no_area.row_text_trimmed(25), "9 Is Not A Valid File Area. Hit Any Key :");
  EXPECT_EQ(no_area.attr(1, 25), attr(14, 4));
  EXPECT_EQ(no_area.attr(80, 25), attr(14, 4));
  // The entry starts again with the field as the file had it (empty).
  const Screen& again = console.screen_at_key(7);
  EXPECT_EQ(again.row_text_trimmed(25), "");
  EXPECT_EQ(again.row_text(7).substr(7, 6), "#\xFA\xFA\xFA\xFA\xFA");
  const Screen& current = console.screen_at_key(9);
  EXPECT_EQ(current.row_text_trimmed(25), "1 Is the Current Area Hit Any Key :");
  // The count covers the whole finished run, so just one of the three refusals rings.
  EXPECT_EQ(console.bells(), 1);
  const Screen& cd_rom = console.screen_at_key(12);
  EXPECT_EQ(cd_rom.row_text_trimmed(25), "3 Is Located On A CD-ROM Drive. Hit Any Key :");
  EXPECT_EQ(state->list.file_table[1].move_to_area, AreaNumber::none);
  EXPECT_EQ(console.items_left(), 0u);
}

// The check counts what is already marked for the drive, not the file being marked now. File 2 is
// let in with 1,000,000 + 100,000 against 2,050,000; file 3 meets 2,000,000 + 100,000 and is
// refused.
TEST_F(IndividualAreaTest, ADriveWithoutRoomForWhatIsMarkedPlusTheMarginIsRefused) {
  ScriptedConsole console;
  // Two files of 1,000,000 bytes marked for D: leave 2,050,000 free < 2,100,000.
  run_list(console, {Key::Enter, keys("2"), Key::Enter, Key::Enter, keys("4"), Key::Enter,
                     Key::Enter, keys("2"), Key::Enter, Key::Down, Key::Esc});
  const Screen& refused = console.screen_at_key(12);
  EXPECT_EQ(refused.row_text_trimmed(25), "Drive D Area on Drive D: 2,001 K Free. 1,953 K Tagged");
  // The tagged size starts in column 40 in a colour of its own; by column 47, just after its K,
  // the message colour is back.
  expect_colours(refused, {{1, 25, attr(14, 4)}, {40, 25, attr(15, 4)}, {47, 25, attr(14, 4)}});
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(state->list.file_table[1].move_to_area, AreaNumber{2});
  EXPECT_EQ(state->list.file_table[2].move_to_area, AreaNumber{4});
  EXPECT_EQ(state->list.file_table[3].move_to_area, AreaNumber::none);
}

TEST_F(IndividualAreaTest, AMissingDriveHasNoRoomForAnything) {
  // With D gone from the map its free space counts as 0. Nothing is marked yet, so the margin
  // alone causes the refusal.
  free_space = std::map<char, int64_t>{{'C', 10240000}};
  ScriptedConsole console;
  run_list(console, {Key::Enter, keys("2"), Key::Enter, Key::Down, Key::Esc});
  EXPECT_EQ(console.screen_at_key(6).row_text_trimmed(25),
            "Drive D Area on Drive D: 0 K Free. 0 K Tagged");
  EXPECT_EQ(state->list.file_table[1].move_to_area, AreaNumber::none);
}

TEST_F(IndividualAreaTest, TheDriveSummaryCountsIndividualAreasPerDriveAndAllTagsInTheTotal) {
  ScriptedConsole console;
  // Files 1 and 2 go to areas 2 and 4, both on D. The space tags file 3 without giving it an area,
  // so no drive row can count it.
  run_list(console, {Key::Enter, keys("2"), Key::Enter, Key::Enter, keys("4"), Key::Enter,
                     ' ', '!', Key::Down});
  const Screen& summary = console.screen_at_key(11);
  EXPECT_EQ(summary.row_text_trimmed(2), std::string(23, ' ') + "For Use With Quorvex V2.00 ONLY!!!");
  EXPECT_EQ(summary.row_text_trimmed(3), "             Tagged     Tagged     Free Disk");
  EXPECT_EQ(summary.row_text_trimmed(4), "              Files   Size (K)     Space (K)");
  EXPECT_EQ(summary.attr(80, 3), attr(1, 7));
  EXPECT_EQ(summary.row_text_trimmed(6), "Drive C :         0          0        10,000");
  // A drive with no files marked for it has its figures in colour 8, one with files in colour 15.
  EXPECT_EQ(summary.attr(15, 6), attr(8, 0));
  EXPECT_EQ(summary.attr(44, 6), attr(8, 0));
  EXPECT_EQ(summary.row_text_trimmed(7), "Drive D :         2      1,953         2,001");
  EXPECT_EQ(summary.attr(19, 7), attr(15, 0));
  EXPECT_EQ(summary.attr(44, 7), attr(15, 0));
  EXPECT_EQ(summary.row_text_trimmed(8), "Drive E :         0          0         1,000");
  EXPECT_EQ(summary.row_text_trimmed(9), "");
  // The plain tag makes this 3 files where the drive rows add up to 2: 3,000,000 / 1,024 gives
  // 2,929.
  EXPECT_EQ(summary.row_text_trimmed(10), "Total   :         3      2,929        13,001");
  expect_colours(summary, {{1, 10, attr(3, 0)}, {19, 10, attr(15, 0)}, {44, 10, attr(11, 0)}});
  EXPECT_EQ(summary.row_text_trimmed(25), std::string(32, ' ') + "Hit Any Key :");
  EXPECT_EQ(summary.attr(1, 25), attr(15, 4));
  // The whole Down was taken by the wait: the list is back with the bar where it was.
  const Screen& back = console.screen_at_key(12);
  EXPECT_EQ(back.row_text(7).substr(0, 5), ">   3");
  EXPECT_EQ(back.row_text_trimmed(25), "");
}

}  // namespace
}  // namespace qx::tovask::testing
