// The file list: its layout and columns, the description of the bar's file read
// afresh, every key (movement, Space, T, U, J with its beeps, ESC holding the
// list), an empty list, and a TXT file that cannot be opened.
#include <gtest/gtest.h>

#include "platform/console/colours.h"
#include "platform/files/run_time_error.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

// The bar stays on this row and the files scroll under it. The list takes rows 2 to 11, so five
// files fit above the bar and four below.
constexpr int BAR_SCREEN_ROW = 7;
using colour::BLINK_BIT;

// Pads on the left and does not cut: right(7, 4) gives three blanks and a 7, while a number wider
// than the column comes back whole. The max keeps a negative difference from turning into a huge
// length in the cast.
std::string right(long long value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         text;
}

// The defaults are what a file of named_files shows, so a test names only the fields that differ.
// A move_to of 0 stands for no area and leaves that column blank.
struct Shown {
  int row;
  std::string name;
  bool under_bar = false;
  bool tagged = false;
  int move_to = 0;
  int32_t size = 1000;
  std::string file_date = "02-Nov-24";
  std::string downloads = "0000";
  std::string uploaded = "14-Mar-25";
  std::string flags = "--------";
};

// Builds the expected row by hand instead of calling the program's own formatting. The first 14
// columns hold bar, number, tag and target area; the name is padded to column 27. The download
// count is not cut, so five digits push the columns after it one to the right.
std::string file_line(const Shown& file) {
  std::string line(file.under_bar ? ">" : " ");
  line.append(right(file.row, 4)).append(file.tagged ? " * " : "   ");
  line.append(file.move_to == 0 ? std::string(5, ' ') : right(file.move_to, 5));
  line.append(" ").append(file.name);
  line.resize(27, ' ');
  line.append(right(file.size, 9)).append(" ").append(file.file_date).append(" ");
  line.append(file.downloads).append(" ").append(file.uploaded).append("   ").append(file.flags);
  return line;
}

// The file number on the bar line; 0 when it shows none.
int bar_file(const Screen& screen) {
  // The marker is tested first because std::stoi throws on blank text, which is what an empty list
  // has on this row. Leading blanks are no trouble: "   6" reads as 6.
  const std::string line = screen.row_text(BAR_SCREEN_ROW);
  if (line[0] != '>') return 0;
  return std::stoi(line.substr(1, 4));
}

// Numbering starts at 1, so the number in the name equals the file number in the list, and a wrong
// row shows at once.
std::vector<FileDraft> named_files(int count) {
  std::vector<FileDraft> files;
  for (int n = 1; n <= count; ++n) {
    files.push_back(FileDraft{.name = "FILE" + std::to_string(n) + ".ZIP",
                              .description = "About file " + std::to_string(n)});
  }
  return files;
}

class FileListTest : public TovaskTest {
 protected:
  void SetUp() override { bbs.write_areas(numbered_areas(3)); }

  // The list when the key after the opening ENTER plus `n` keys was taken.
  static const Screen& list_at(const ScriptedConsole& console, size_t n) {
    // Two keys come before the list's own: the one that sets the picker's bar and the ENTER. The
    // screen is the one standing when key n, counted from 0, is taken, so n is also the number of
    // list keys that have already acted.
    return console.screen_at_key(2 + n);
  }
};

TEST_F(FileListTest, ThreeFilesOpenWithTheBarOnTheThirdAndEveryRowInPlace) {
  write_area_one_files(named_files(3));
  ScriptedConsole console;
  run_area_one_list(console, {});
  const Screen& screen = list_at(console, 0);

  EXPECT_EQ(screen.row_text_trimmed(1), std::string(19, ' ') + "Tovask v2.00 - Quorvex File Area Transfer");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
  // With the bar fixed on row 7 and standing on file 3, file 1 lands two rows higher, on row 5,
  // and rows 2 to 4 stay blank.
  EXPECT_EQ(screen.row_text_trimmed(5), file_line({.row = 1, .name = "FILE1.ZIP"}));
  EXPECT_EQ(screen.row_text_trimmed(6), file_line({.row = 2, .name = "FILE2.ZIP"}));
  EXPECT_EQ(screen.row_text_trimmed(7), file_line({.row = 3, .name = "FILE3.ZIP", .under_bar = true}));
  for (int row = 8; row <= 11; ++row) EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
  expect_colours(
      screen,
      {{1, 7, attr(14, 0)}, {5, 7, attr(3, 0)}, {16, 7, attr(11, 0)}, {36, 7, attr(11, 0)}});

  EXPECT_EQ(screen.row_text(12),
            "       MoveTo  FileName         Size FileDate  DL#  Uploaded    Flags           ");
  EXPECT_EQ(screen.attr(1, 12), attr(14, 4));
  // Sizes are cut to whole K, not rounded: three files of 1000 bytes make 3000, which is 2.9K and
  // shows as 2K.
  EXPECT_EQ(screen.row_text_trimmed(13), "    Total  :     3 Files  2K");
  EXPECT_EQ(screen.attr(1, 13), attr(3, 0));
  EXPECT_EQ(screen.attr(18, 13), attr(7, 0));
  EXPECT_EQ(screen.row_text_trimmed(14), "    Tagged :     0 Files  0K");
  EXPECT_EQ(screen.row_text_trimmed(15),
            "  [T] Tag All     [K] Tag Keyword Matches   [J] Jump To Next Tagged File");
  EXPECT_EQ(screen.row_text_trimmed(16), "  [U] UnTag All   [F] Tag Filename Matches  [ESC] Move Tagged Files");
  EXPECT_EQ(screen.row_text_trimmed(17), "  [ENTER] Mark File For Individual Area     [Alt-M] Move Marked Files");
  EXPECT_EQ(screen.attr(80, 17), attr(15, 4));
  EXPECT_EQ(screen.row_text_trimmed(18), "About file 3");
  EXPECT_EQ(screen.attr(1, 18), attr(7, 0));
  for (int row = 19; row <= 25; ++row) {
    EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
    // Cleared black, not in the red of the title row drawn before them.
    EXPECT_EQ(screen.attr(1, row), attr(7, 0)) << row;
  }
}

TEST_F(FileListTest, EveryColumnShowsItsField) {
  // The values sit at the edges of their columns: a nine-digit size and a zero size, a count
  // padded to four digits and one of five, and months 0 and 13, which show as 01-Jan-80. The
  // lower-case name is shown in capitals, and flags of 127 light seven letters but not the eighth
  // place.
  write_area_one_files({
      FileDraft{.name = "a.zip", .description = "x", .size = 123456789, .flags = FILE_DELETED,
                .download_count = 7, .upload_date = pack_dos_date_time({2003, 1, 2}),
                .file_date = pack_dos_date_time({1995, 3, 15})},
      FileDraft{.name = "B.ARJ", .description = "y", .size = 0, .flags = 127,
                .download_count = 12345, .upload_date = pack_dos_date_time({1995, 0, 15}),
                .file_date = pack_dos_date_time({2003, 13, 2})},
  });
  ScriptedConsole console;
  run_area_one_list(console, {});
  const Screen& screen = list_at(console, 0);
  EXPECT_EQ(screen.row_text_trimmed(6),
            file_line({.row = 1, .name = "A.ZIP", .size = 123456789, .file_date = "15-Mar-95",
                       .downloads = "0007", .uploaded = "02-Jan-03", .flags = "--D-----"}));
  EXPECT_EQ(screen.row_text_trimmed(7),
            file_line({.row = 2, .name = "B.ARJ", .under_bar = true, .size = 0,
                       .file_date = "01-Jan-80", .downloads = "12345", .uploaded = "01-Jan-80",
                       .flags = "FMDLNUT-"}));
}

TEST_F(FileListTest, TwelveFilesScrollUnderTheBarAndStopAtBothEnds) {
  write_area_one_files(named_files(12));
  struct Case {
    std::vector<ScriptItem> keys;
    int bar;
  };
  // The list opens on file 6. A page is ten files: PgDn from 6 would reach 16 and stops at 12, and
  // PgUp from there gives 2. End and Home followed by one more step check that the bar holds at
  // both ends.
  const std::vector<Case> cases = {
      {{}, 6},
      {{Key::End}, 12},
      {{Key::End, Key::Down}, 12},
      {{Key::Home}, 1},
      {{Key::Home, Key::Up}, 1},
      {{Key::PgDn}, 12},
      {{Key::PgDn, Key::PgUp}, 2},
      {{Key::Down, Key::Down}, 8},
      {{Key::Up}, 5},
  };
  for (const Case& test : cases) {
    // A new console and a new run for each case, so the bar starts from file 6 again and no case
    // builds on the one before.
    ScriptedConsole console;
    run_area_one_list(console, test.keys);
    EXPECT_EQ(bar_file(list_at(console, test.keys.size())), test.bar) << test.keys.size();
  }
  ScriptedConsole console;
  run_area_one_list(console, {Key::End});
  const Screen& end = list_at(console, 1);
  // The bar is on file 12 in row 7, so row 2, five rows higher, shows file 7.
  EXPECT_EQ(end.row_text_trimmed(2), file_line({.row = 7, .name = "FILE7.ZIP"}));
  EXPECT_EQ(end.row_text_trimmed(7), file_line({.row = 12, .name = "FILE12.ZIP", .under_bar = true}));
  for (int row = 8; row <= 11; ++row) EXPECT_EQ(end.row_text_trimmed(row), "") << row;
  EXPECT_EQ(end.row_text_trimmed(18), "About file 12");
}

TEST_F(FileListTest, SpaceTagsAndMovesTheWayTheLastMovementWent) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  // Down to 7; Space tags 7, bar 8; Up to 7 (moving up); Space untags 7, bar 6;
  // End, Down (moving down again): Space on the last file tags it and stays.
  run_area_one_list(console, {Key::Down, ' ', Key::Up, ' ', Key::End, Key::Down, ' '});
  EXPECT_EQ(bar_file(list_at(console, 2)), 8);
  // File 7 has moved to row 6, just above the bar, because Space tagged it and stepped on to 8.
  // Its 1000 bytes are less than 1K, hence the 0K in the total.
  EXPECT_EQ(list_at(console, 2).row_text(6).substr(5, 3), " * ");
  EXPECT_EQ(list_at(console, 2).row_text_trimmed(14), "    Tagged :     1 Files  0K");
  EXPECT_EQ(bar_file(list_at(console, 4)), 6);
  EXPECT_EQ(list_at(console, 4).row_text_trimmed(14), "    Tagged :     0 Files  0K");
  EXPECT_EQ(bar_file(list_at(console, 7)), 12);
  // The file table counts from 1, so entry 12 is file 12. The total of one tag confirms that the
  // second Space on file 7 took its tag off again.
  EXPECT_TRUE(state->list.file_table[12].tagged);
  EXPECT_EQ(state->tag_totals().tagged_count, 1);
}

TEST_F(FileListTest, TagAllAndUntagAllCountEveryFile) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  run_area_one_list(console, {'t', 'U', 'T'});
  // 12 files of 1000 bytes are 12000 bytes, 11.7K, shown as 11K. The keys work in either case.
  EXPECT_EQ(list_at(console, 1).row_text_trimmed(14), "    Tagged :    12 Files  11K");
  EXPECT_EQ(list_at(console, 2).row_text_trimmed(14), "    Tagged :     0 Files  0K");
  EXPECT_EQ(state->tag_totals().tagged_count, 12);
  EXPECT_EQ(state->tag_totals().tagged_size, 12000);
  // Entry 13 lies just past the last file; tagging them all must stop before it.
  EXPECT_FALSE(state->list.file_table[13].tagged);
}

TEST_F(FileListTest, JumpFindsTheNextTaggedFileAndBeepsAtTheLast) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  // Tag 8 and 12 from the bar on 6, back to 6, then J three times.
  run_area_one_list(console,
                    {Key::Down, Key::Down, ' ', Key::End, ' ', Key::Home, Key::PgDn, Key::PgUp,
                     Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, 'j', 'J', 'J'});
  // Thirteen keys come before the first J. Space on 8 steps to 9 and Space on 12 stays there; then
  // Home gives 1, PgDn 11, PgUp 1, and five Downs bring the bar to 6, above both tags.
  const size_t before_jumps = 13;
  ASSERT_EQ(bar_file(list_at(console, before_jumps)), 6);
  EXPECT_EQ(bar_file(list_at(console, before_jumps + 1)), 8);
  EXPECT_EQ(bar_file(list_at(console, before_jumps + 2)), 12);
  EXPECT_EQ(bar_file(list_at(console, before_jumps + 3)), 12);
  EXPECT_EQ(console.bells(), 2);
}

TEST_F(FileListTest, AnExtendedKeyNeverActsAsTheLetterOfItsScanCode) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  // Left's scan code is 'K', Shift-F1's 'T', and 74 (keypad minus) is 'J'.
  run_area_one_list(console,
                    {Key::Left, Key::extended('T'), Key::extended('J'), Key::extended('F')});
  // Whole screens are compared, so a moved bar, a new tag or a question on the screen would each
  // fail here.
  EXPECT_EQ(list_at(console, 4), list_at(console, 0));
  EXPECT_EQ(state->tag_totals().tagged_count, 0);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(FileListTest, JumpWithNothingTaggedBelowBeepsAndStays) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  run_area_one_list(console, {'J'});
  EXPECT_EQ(bar_file(list_at(console, 1)), 6);
  EXPECT_EQ(console.bells(), 1);
}

TEST_F(FileListTest, EscHoldsTheListWithItsTagsAndOpensItAgainAtTheTop) {
  write_area_one_files(named_files(12));
  ScriptedConsole console;
  run_area_one_list(console, {Key::End, ' ', Key::Esc, Key::Enter});
  // The list shown again: from the top, the tag still there, nothing reloaded.
  const Screen& again = list_at(console, 4);
  // The bar was left on file 12, yet the list opens on 6 as it does the first time: the tags are
  // held, the position is not.
  EXPECT_EQ(bar_file(again), 6);
  EXPECT_EQ(again.row_text_trimmed(14), "    Tagged :     1 Files  0K");
  EXPECT_EQ(state->list.loaded_area, AreaNumber{1});
  EXPECT_EQ(state->source_area, AreaNumber{1});
  // The picker between the two visits: the tag totals and the move prompt.
  const Screen& picker = list_at(console, 3);
  EXPECT_EQ(picker.row_text_trimmed(23).substr(0, 31), " Tagged :     1 Files  0 KBytes");
  EXPECT_EQ(picker.attr(2, 23), BLINK_BIT | attr(11, 0));
  EXPECT_EQ(picker.attr(15, 23), BLINK_BIT | attr(15, 0));
  EXPECT_EQ(picker.row_text_trimmed(24), "[ESC] Exit or [ENTER] To Move Tagged File(s) To : Area 1");
}

TEST_F(FileListTest, LeavingWithoutTagsHoldsTheListButNamesNoSource) {
  write_area_one_files(named_files(2));
  ScriptedConsole console;
  run_area_one_list(console, {});
  EXPECT_EQ(state->list.loaded_area, AreaNumber{1});
  // A source area is named only when there are tagged files to move from it; the list itself stays
  // loaded either way.
  EXPECT_EQ(state->source_area, AreaNumber::none);
}

TEST_F(FileListTest, AnEmptyListShowsZeroTotalsAndIgnoresTheFileKeys) {
  // No database is written for area 1, so its HDR file is missing and the list comes up empty with
  // one beep. The J among the keys adds none, unlike J on a list that has files but no tag below
  // the bar.
  ScriptedConsole console;
  run_area_one_list(console, {' ', Key::Enter, 'J'});
  const Screen& empty = list_at(console, 0);
  for (int row = 2; row <= 11; ++row) EXPECT_EQ(empty.row_text_trimmed(row), "") << row;
  EXPECT_EQ(empty.row_text_trimmed(13), "    Total  :     0 Files  0K");
  EXPECT_EQ(empty.row_text_trimmed(14), "    Tagged :     0 Files  0K");
  EXPECT_EQ(list_at(console, 3), empty);
  EXPECT_EQ(console.bells(), 1);  // the missing HDR file's one beep
}

// Space, ENTER and J do nothing on an empty list; Alt-M asks its question
// there too, and Y runs the run of marked files: with no file to move, its
// drive summary, the pack of the area and the key wait, back to the picker.
TEST_F(FileListTest, AltMOnAnEmptyListAsksAndPacksTheArea) {
  // The empty database must exist, since the run ends with a pack that opens it. The test after
  // this one leaves it out and stops at that point.
  bbs.write_database(1, qx::testing::Database{});
  ScriptedConsole console;
  console.add(bar_to_row(1));
  console.add({Key::Enter, Key::AltM, 'n', Key::AltM, 'y', 'x', Key::Esc});
  ASSERT_EQ(run(console), 0);
  const Screen& empty = list_at(console, 0);
  EXPECT_EQ(empty.row_text_trimmed(13), "    Total  :     0 Files  0K");
  EXPECT_EQ(list_at(console, 1).row_text_trimmed(24),
            "Move All Files Marked With A New Area # (y/N)? :");
  // N: the list as it was, the question gone.
  EXPECT_EQ(screen_text(list_at(console, 2)), screen_text(empty));
  const Screen& end = list_at(console, 4);
  EXPECT_EQ(end.row_text_trimmed(3), "             Tagged     Tagged     Free Disk");
  EXPECT_EQ(end.row_text_trimmed(24), std::string(34, ' ') + "Hit Any Key");
  EXPECT_TRUE(screen_text(list_at(console, 5)).find("[ESC] Exit") != std::string::npos);
  // The run changes the area's records, so the held list is given up and the area has to be read
  // again when it is next opened.
  EXPECT_EQ(state->list.loaded_area, AreaNumber::none);
  EXPECT_TRUE(bbs.read_hdr(1).empty());
}

// As P does, the pack that ends the run stops the program for an area whose
// HDR file cannot be opened: nothing has been written.
TEST_F(FileListTest, AltMOnTheEmptyListOfAnAreaWithoutADatabaseStopsAtThePack) {
  ScriptedConsole console;
  console.add(bar_to_row(1));
  console.add({Key::Enter, Key::AltM, 'y'});
  // Answering Y gets as far as the pack, which ends the run with an error that carries both a code
  // and the path. No Files.MVJ may be left behind.
  const RunTimeError stop = run_to_stop(console);
  EXPECT_EQ(stop.code, DOS_FILE_NOT_FOUND);
  EXPECT_NE(stop.where.find("FDB1.HDR"), std::string::npos) << stop.where;
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

TEST_F(FileListTest, DescriptionsShowAtMost559CharactersWithTheirLineEnds) {
  // The list opens on the third file, so MANY.TXT comes first and the two Ups lead to LINES.TXT
  // and LONG.TXT.
  write_area_one_files({
      FileDraft{.name = "LONG.TXT", .description = std::string(600, 'x')},
      FileDraft{.name = "LINES.TXT", .description = "Line one\r\nLine two\r\n  indented"},
      FileDraft{.name = "MANY.TXT", .description = std::string(30, '\n') + "never shown"},
  });
  ScriptedConsole console;
  run_area_one_list(console, {Key::Up, Key::Up});
  const Screen& many = list_at(console, 0);
  // Thirty line ends are far more than the eight rows of the description, 18 to 25. The title
  // still on row 1 shows that the screen did not scroll, and the text after them stays out of
  // sight.
  EXPECT_EQ(many.row_text_trimmed(1), std::string(19, ' ') + "Tovask v2.00 - Quorvex File Area Transfer");
  for (int row = 18; row <= 25; ++row) EXPECT_EQ(many.row_text_trimmed(row), "") << row;
  const Screen& lines = list_at(console, 1);
  EXPECT_EQ(lines.row_text_trimmed(18), "Line one");
  EXPECT_EQ(lines.row_text_trimmed(19), "Line two");
  EXPECT_EQ(lines.row_text_trimmed(20), "  indented");
  const Screen& longest = list_at(console, 2);
  // 559 characters are six full rows of 80, which is 480, and 79 more on row 24; the last 41 of
  // the 600 are dropped.
  for (int row = 18; row <= 23; ++row) EXPECT_EQ(longest.row_text(row), std::string(80, 'x'));
  EXPECT_EQ(longest.row_text(24), std::string(79, 'x') + " ");
}

TEST_F(FileListTest, AMissingTxtFileEndsTheProgramWithItsPath) {
  write_area_one_files(named_files(2));
  // Only the TXT file goes; the rest of the database stays, so the list can load and the failure
  // comes when a description is wanted.
  bbs.remove(BbsFixture::FILE_BASE_PATH + "TXT\\FDB1.TXT");
  ScriptedConsole console({Key::Home, Key::Enter});
  // The program ends by throwing Halt, so a normal return from run is the failure. The exit code
  // is 0 even here, and the path of the file appears only on the screen.
  try {
    run(console);
    FAIL() << "the program went on";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.exit_code, 0);
  }
  EXPECT_TRUE(console.screen().find("Error 2 Opening C:\\QX\\FDB\\TXT\\FDB1.TXT").has_value())
      << console.screen().dump();
}

}  // namespace
}  // namespace qx::tovask::testing
