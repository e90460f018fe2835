// merrith in a real terminal emulator: start on a small BBS, tag two areas,
// change their group, leave; the screen, the exit code and the bytes of
// Files.QX afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"
#include "tests/support/bbs_fixture.h"

namespace qx::merrith {
namespace {

using qx::e2e::SessionOptions;
using qx::e2e::TerminalSession;

// Drives the real program through a terminal and waits for a known text after most steps, because
// keys and redraws are not synchronous. The final byte comparison shows that tagging and the group
// change wrote nothing but the two group numbers.
TEST(MerrithInATerminal, TagTwoAreasChangeTheirGroupAndLeave) {
  qx::testing::BbsFixture bbs;
  std::vector<AreaRecord> areas;
  // 0x82 is é and 0xB3 is │ in code page 437. The blank after each escape ends it, since a hex
  // escape takes every hex digit that follows.
  for (const char* name : {"Caf\x82 Utilities \xB3 DOS", "Games", "Graphics", "Sound"}) {
    areas.push_back(qx::testing::make_area({name, "D:\\FILES\\", 3, {0, 0, 0}, 0, 0}));
  }
  bbs.write_areas(areas);
  TerminalSession session(MERRITH_PROGRAM, SessionOptions()
                                               .env("QX", "C:\\QX")
                                               .env("QX_DRIVES", bbs.files.drives().text())
                                               .directory(bbs.host("C:\\QX")));

  ASSERT_TRUE(session.wait_for("[C]hanges")) << session.dump();
  // Row 12 is the bar line. The list opens on area 11, beyond the four that exist, so Home is
  // needed before tagging.
  EXPECT_EQ(session.row_text(12), ">  11)                             [Unused]");
  EXPECT_EQ(session.cell(1, 12).foreground, 14);
  EXPECT_EQ(session.cell(1, 1).background, 4);

  // Each Enter tags an area and moves the bar down, so two of them tag areas 1 and 2 and leave the
  // bar on 3.
  session.press({Key::Home, Key::Enter, Key::Enter});
  ASSERT_TRUE(session.wait_for(">   3)")) << session.dump();
  // Area 1's name keeps its PC characters as the same glyphs.
  EXPECT_EQ(session.row_text(10), "    1) *      3     0     0     0  Café Utilities │ DOS");
  EXPECT_EQ(session.row_text(11).substr(0, 9), "    2) * ");

  session.press(Key('c'));
  ASSERT_TRUE(session.wait_for("What do you wish to change")) << session.dump();
  session.press(Key('a'));
  ASSERT_TRUE(session.wait_for("Tagged Areas Belong To Which Group?")) << session.dump();
  session.type("1234");
  session.press(Key::Enter);
  ASSERT_TRUE(session.wait_for_gone("Tagged Areas Belong To Which Group?")) << session.dump();
  session.press(Key::Esc);
  ASSERT_TRUE(session.wait_for("[C]hanges")) << session.dump();
  EXPECT_EQ(session.row_text(10).substr(0, 15), "    1) *   1234");
  EXPECT_EQ(session.row_text(11).substr(0, 15), "    2) *   1234");
  // Area 4 was not tagged and keeps group 3.
  EXPECT_EQ(session.row_text(13).substr(0, 15), "    4)        3");

  session.press(Key::Esc);
  EXPECT_EQ(session.exit_code(), 0);
  session.settle();
  EXPECT_TRUE(session.terminal().find("For Distribution to QX BETA Sites ONLY!!!"))
      << session.dump();

  // Starting from the records first written makes a change to any other byte fail the comparison.
  std::vector<AreaRecord> expected = areas;
  expected[0].set_group_number(1234);
  expected[1].set_group_number(1234);
  EXPECT_EQ(bbs.read("Files.QX"), qx::testing::records_bytes(expected));
}

}  // namespace
}  // namespace qx::merrith
