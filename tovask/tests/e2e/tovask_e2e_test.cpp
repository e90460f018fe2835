// tovask in a real terminal emulator: start on a small BBS, open an area, tag a
// file by keyword, leave the list, see the picker's tag totals, and end; once
// at 80x25 and once on the common 80x24 terminal. Then a whole move: three files
// tagged and moved to an area on another drive, checked on the screen and on disk.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/job_heading_split.h"
#include "tests/support/program_run.h"

namespace qx::tovask {
namespace {

using qx::e2e::SessionOptions;
using qx::e2e::TerminalSession;
using qx::testing::FileDraft;

// tovask on the fixture's drives, started in C:\\QX, without the mouse.
SessionOptions session_options(const qx::testing::BbsFixture& bbs, int rows) {
  // The screen is 80 columns wide in every session; only the number of rows varies. The drive map
  // is passed in the environment because the program runs as a process of its own and cannot see
  // the fixture's objects.
  return SessionOptions()
      .env("QX", "C:\\QX")
      .env("QX_DRIVES", bbs.files.drives().text())
      .env("QX_MOUSE", "0")
      .directory(bbs.host("C:\\QX"))
      .size(80, rows);
}

class TovaskInATerminal : public ::testing::TestWithParam<int> {};

TEST_P(TovaskInATerminal, TagByKeywordLeaveTheListAndSeeTheTotals) {
  const int rows = GetParam();
  qx::testing::BbsFixture bbs;
  bbs.write_areas(std::vector<qx::testing::AreaDraft>{
      {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
      {.name = "Games", .path = "D:\\FILES\\GAMES\\"},
  });
  // Only area 2 gets a database, as this test opens no other. The three sizes differ, so the
  // tagged total shows which file was taken: 1024 bytes, 1K, can only be README.TXT.
  bbs.write_database(2, qx::testing::make_database({
                            FileDraft{.name = "DOOM.ZIP", .description = "A shooter", .size = 2048},
                            FileDraft{.name = "README.TXT", .description = "Read me first", .size = 1024},
                            FileDraft{.name = "CHESS.ARJ", .description = "Board game", .size = 4096},
                        }));
  TerminalSession session(TOVASK_PROGRAM, session_options(bbs, rows));

  // Each key waits until the text of the screen it is meant for has appeared; sent earlier, it
  // could reach the screen before. The picker opens with its bar on Games, so ENTER alone opens
  // area 2.
  ASSERT_TRUE(session.wait_for("[ENTER] To Choose : Games")) << session.dump();
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for("Tag Keyword Matches")) << session.dump();
  // The description of CHESS.ARJ, the third file, where the bar stands when a list of three opens.
  // Seeing it means the description below the list has been drawn as well.
  ASSERT_TRUE(session.wait_for("Board game")) << session.dump();
  session.press(Key('k'));
  ASSERT_TRUE(session.wait_for("Enter String to Search For : ")) << session.dump();
  // Lower case finds README.TXT by its name. The description reads "Read me first", with a space,
  // and would not match this text.
  session.type("readme");
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for("Tagged :     1 Files  1K")) << session.dump();
  session.press(Key::Esc);
  // With a file tagged, the picker's prompt changes from choosing an area to moving the tagged
  // files, and its bar is still on the area just left.
  ASSERT_TRUE(session.wait_for("[ENTER] To Move Tagged File(s) To : Games")) << session.dump();
  ASSERT_TRUE(session.wait_for(" Tagged :     1 Files  1 KBytes")) << session.dump();

  session.press(Key::Esc);
  EXPECT_EQ(session.exit_code(), 0);
  session.settle();
  EXPECT_TRUE(session.terminal().find("For Use With Quorvex V2.00 ONLY!!!")) << session.dump();
}

// /LIST in a terminal: the listing is written and the program ends with its
// two title rows printed on the terminal's own screen.
TEST(TovaskListInATerminal, WritesTheListingAndLeavesTheTitleRows) {
  qx::testing::BbsFixture bbs;
  bbs.write_areas(std::vector<qx::testing::AreaDraft>{
      {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
      {.name = "Games", .path = "D:\\FILES\\GAMES\\"},
  });
  TerminalSession session(TOVASK_PROGRAM, session_options(bbs, 25).args({"/LIST"}));
  EXPECT_EQ(session.exit_code(), 0);
  session.settle();
  // A line is the area number right-aligned in five columns, a bracket, three blanks, the name,
  // then CR and LF. The comparison is by bytes, so a bare LF would fail.
  EXPECT_EQ(bbs.read("C:\\QX\\Tovask.Lst"),
            qx::testing::to_bytes("    1)   Utilities\r\n    2)   Games\r\n"));
  EXPECT_FALSE(session.terminal().alternate_screen());
  EXPECT_TRUE(session.terminal().find("Tovask v2.00 - Quorvex File Area Transfer")) << session.dump();
  EXPECT_TRUE(session.terminal().find("For Use With Quorvex V2.00 ONLY!!!")) << session.dump();
}

// Without a terminal (cron, a script) /LIST writes the same Tovask.Lst, byte
// for byte, and says on standard output what it did.
TEST(TovaskListInATerminal, WithoutATerminalTheListingIsTheSame) {
  qx::testing::BbsFixture bbs;
  // Areas 2 and 5 have no name and are left out, which makes three listed areas of five. The other
  // names cover the plain case, 40 characters, and a byte above 127 that must reach the listing as
  // one byte.
  std::vector<qx::testing::AreaDraft> areas = {
      {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
      {.name = "", .path = ""},
      {.name = std::string(40, 'N'), .path = "D:\\FILES\\GAMES\\"},
      {.name = "Caf\x82 Files", .path = "C:\\FILES\\CAFE\\"},
      {.name = "", .path = ""},
  };
  bbs.write_areas(areas);
  TerminalSession session(TOVASK_PROGRAM, session_options(bbs, 25).args({"/LIST"}));
  ASSERT_EQ(session.exit_code(), 0) << session.dump();
  const auto in_terminal = bbs.read("C:\\QX\\Tovask.Lst");
  // Without this, the second run could write nothing and the comparison would still pass on the
  // listing left by the first.
  bbs.remove("C:\\QX\\Tovask.Lst");

  qx::testing::RunOptions options;
  // The surplus word is not refused: it shows up in the heading, and the job still ends with exit
  // code 0.
  options.arguments = {"/LIST", "extra"};
  options.directory = bbs.host("C:\\QX");
  options.environment = {{"QX", "C:\\QX"}, {"QX_DRIVES", bbs.files.drives().text()}};
  const qx::testing::ProgramRun run = qx::testing::run_program(TOVASK_PROGRAM, options);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(qx::testing::heading_command(run.heading), "tovask /LIST extra");
  EXPECT_EQ(run.out, "3 areas listed in Tovask.Lst\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(bbs.read("C:\\QX\\Tovask.Lst"), in_terminal);
  // Each of the three lines has 9 characters before the name and 2 for its line end, so 3 * 11 =
  // 33; the names add 9, 40 and 10, which makes 92 bytes.
  EXPECT_EQ(in_terminal.size(), 3 * 11 + 9 + 40 + 10);
}

TEST(TovaskMovesInATerminal, ThreeTaggedFilesGoToAnAreaOnAnotherDrive) {
  qx::testing::BbsFixture bbs;
  bbs.write_areas(std::vector<qx::testing::AreaDraft>{
      {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
      {.name = "Games", .path = "D:\\FILES\\GAMES\\"},
  });
  const std::vector<FileDraft> games = {
      FileDraft{.name = "DOOM.ZIP", .description = "A shooter", .size = 2048},
      FileDraft{.name = "README.TXT", .description = "Read me first", .size = 1024},
      FileDraft{.name = "CHESS.ARJ", .description = "Board game", .size = 4096},
  };
  // The target needs a database, even an empty one, and a directory before the move; the source
  // needs real files on disk as well as records, since the move copies them between drives.
  bbs.write_database(1, qx::testing::make_database({}));
  bbs.write_database(2, qx::testing::make_database(games));
  bbs.make_directory("C:\\FILES\\UTIL");
  bbs.write_area_files("D:\\FILES\\GAMES", games);
  TerminalSession session(TOVASK_PROGRAM, session_options(bbs, 25));

  ASSERT_TRUE(session.wait_for("[ENTER] To Choose : Games")) << session.dump();
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for("Board game")) << session.dump();
  session.press(Key('t'));
  // 2048 + 1024 + 4096 is 7168 bytes, exactly 7K.
  ASSERT_TRUE(session.wait_for("Tagged :     3 Files  7K")) << session.dump();
  session.press(Key::Esc);
  ASSERT_TRUE(session.wait_for("[ENTER] To Move Tagged File(s) To : Games")) << session.dump();
  // The bar returns to Games, the source itself, so it has to go up one row before ENTER;
  // otherwise the files would be sent to the area they are already in.
  session.press(Key::Up);
  ASSERT_TRUE(session.wait_for("[ENTER] To Move Tagged File(s) To : Utilities")) << session.dump();
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for("Hit Any Key")) << session.dump();
  EXPECT_TRUE(session.terminal().find("Remaining :     0 Files")) << session.dump();
  session.press(Key('x'));
  ASSERT_TRUE(session.wait_for(" Tagged :     0 Files  0 KBytes")) << session.dump();
  session.press(Key::Esc);
  EXPECT_EQ(session.exit_code(), 0);

  for (const FileDraft& file : games) {
    EXPECT_TRUE(bbs.exists("C:\\FILES\\UTIL\\" + file.name)) << file.name;
    EXPECT_FALSE(bbs.exists("D:\\FILES\\GAMES\\" + file.name)) << file.name;
  }
  // The records arrive in the order they had in the source. An index entry for each must come with
  // them, so both files of the database are counted.
  const std::vector<HdrRecord> target = bbs.read_hdr(1);
  ASSERT_EQ(target.size(), 3u);
  EXPECT_EQ(target[0].file_name(), "DOOM.ZIP");
  EXPECT_EQ(target[2].file_name(), "CHESS.ARJ");
  EXPECT_EQ(bbs.read_idx(1).size(), 3u);
  EXPECT_TRUE(bbs.read_hdr(2).empty()) << "the source area is packed";
  EXPECT_TRUE(bbs.read_idx(2).empty());
}

// Runs only the parameterised test twice, at 25 and at 24 rows; the other tests here fix their
// terminal at 25.
INSTANTIATE_TEST_SUITE_P(Rows, TovaskInATerminal, ::testing::Values(25, 24));

}  // namespace
}  // namespace qx::tovask
