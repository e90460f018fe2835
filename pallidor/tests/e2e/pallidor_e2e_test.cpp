// pallidor in a real terminal: start, cut area 5 and paste it at 2, ESC, save;
// the screen, the exit code, FILES.QX and the renamed database files.
#include <gtest/gtest.h>

#include "pallidor/tests/pallidor_bbs.h"
#include "tests/e2e/terminal_session.h"

namespace qx::pallidor::testing {
namespace {

using qx::e2e::SessionOptions;
using qx::e2e::TerminalSession;

// The program runs as a separate process in a terminal, so the test waits for a text before it
// reads cells or sends further keys; reading sooner could catch a half-drawn screen.
TEST(PallidorTerminal, CutPasteAndSave) {
  PallidorBbs bbs;
  bbs.write_areas({"Area 1", "Area 2", "Area 3", "Area 4", "Area 5", "Area 6"});
  // QX_FAULT is unset so that a fault plan in the environment of the test run cannot reach this
  // session.
  TerminalSession session(PALLIDOR_PROGRAM, SessionOptions()
                                                .env("QX", "C:\\QX")
                                                .env("QX_DRIVES", bbs.bbs.files.drives().text())
                                                .env("QX_FAULT", qx::e2e::UNSET)
                                                .directory(bbs.bbs.host("C:\\QX")));
  ASSERT_TRUE(session.wait_for("[F1] For Help")) << session.dump();
  // The cursor stays on screen row 11 and the list scrolls under it: here it is at position 11,
  // past the six areas, and after the paste position 2 is on the same row.
  EXPECT_EQ(session.row_text(11), ">  11");
  EXPECT_EQ(session.cell(1, 11).foreground, 14);
  EXPECT_EQ(session.cell(5, 1).foreground, 3);  // the number; a space shows no foreground

  // Home and four times Down reach position 5, and Left cuts it. Area 6 closes up to 5, so three
  // times Up lead from 5 to 2.
  session.press({Key::Home, Key::Down, Key::Down, Key::Down, Key::Down, Key::Left});
  ASSERT_TRUE(session.wait_for("Buffer : Area 5")) << session.dump();
  session.press({Key::Up, Key::Up, Key::Up, Key::Right});
  ASSERT_TRUE(session.wait_for(">   2  Area 5")) << session.dump();
  EXPECT_EQ(session.row_text(12), "    3  Area 2");
  EXPECT_EQ(session.cell(8, 11).foreground, 14);

  session.press(Key::Esc);
  ASSERT_TRUE(session.wait_for("Save Changes? (Y/n) :")) << session.dump();
  session.type("y");
  ASSERT_TRUE(session.wait_for("\u25A0 Rewriting FILES.QX (6) Records")) << session.dump();
  EXPECT_EQ(session.exit_code(), 0) << session.dump();

  EXPECT_EQ(bbs.area_names(),
            (std::vector<std::string>{"Area 1", "Area 5", "Area 2", "Area 3", "Area 4", "Area 6"}));
  // Each file's text names the area it was written for, so a file left under its old number shows
  // up here: Area 5 now owns number 2, and Areas 2 to 4 have each moved up by one.
  const std::pair<int, const char*> owners[] = {{1, "Area 1"}, {2, "Area 5"}, {3, "Area 2"},
                                                {4, "Area 3"}, {5, "Area 4"}, {6, "Area 6"}};
  for (const auto& [number, owner] : owners) {
    for (DatabaseKind kind : ALL_KINDS) {
      EXPECT_EQ(bbs.database_text(kind, number), PallidorBbs::owner_text(kind, owner)) << number;
    }
  }
  EXPECT_TRUE(bbs.exists("Files.Old"));
  EXPECT_FALSE(bbs.exists("Files.JNL"));
}

}  // namespace
}  // namespace qx::pallidor::testing
