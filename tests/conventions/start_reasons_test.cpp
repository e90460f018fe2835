// A start that fails because of a setting says, under its run-time error line,
// what the sysop can change: QX, QX_DRIVES, or the directory merrith and
// pallidor are started in. On the sample BBS, as make-sample-bbs writes it.
#include <gtest/gtest.h>

#include <string>

#include "tests/conventions/sample_bbs.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/program_run.h"

namespace qx::testing {
namespace {

// One start to try. With in_system_directory false the program runs in the tree's root, above the
// drive folders, where no Files.QX of the BBS lies.
struct Start {
  std::string qx;
  std::string drives;  // empty: the sample's
  bool in_system_directory;
};

// An empty drives falls back to the sample's map, but an empty qx is passed on as it is, so QX is
// then present with an empty value.
RunOptions without_terminal(const SampleBbs& bbs, const Start& start) {
  RunOptions run;
  run.arguments = {"/CHECK"};
  run.directory = start.in_system_directory ? bbs.bbs_folder() : bbs.root();
  run.environment = {{"PATH", "/usr/bin:/bin"},
                     {"QX", start.qx},
                     {"QX_DRIVES", start.drives.empty() ? bbs.drives() : start.drives}};
  return run;
}

TEST(StartReasons, AJobWithoutATerminalSaysWhichSettingToChange) {
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  struct Case {
    Start start;
    std::string lines;
  };
  // The map up to its first semicolon, so one drive's entry alone. The third case runs with this
  // cut map, which leaves D: without an entry.
  const std::string drive_c = bbs.drives().substr(0, bbs.drives().find(';'));
  // Each text is the whole output: the error line, then the reason. A missing file gives error 2,
  // a drive that is not in the map error 3.
  const Case cases[] = {
      {{"", "", true},
       "Runtime error 2 at open \\CONFIG.QX\n"
       "QX is not set: set it to the Quorvex system directory, the one that holds CONFIG.QX "
       "(for example QX='C:\\QX').\n"},
      {{"C:\\QX\\FDB", "", true},
       "Runtime error 2 at open C:\\QX\\FDB\\CONFIG.QX\n"
       "QX is \"C:\\QX\\FDB\" (" + bbs.bbs_folder() + "/FDB), which holds no CONFIG.QX: set QX "
       "to the Quorvex system directory.\n"},
      {{"D:\\QX", drive_c, true},
       "Runtime error 3 at open D:\\QX\\CONFIG.QX\n"
       "Drive D: is not in QX_DRIVES (now \"" + drive_c + "\"): add it, as in QX_DRIVES=\"" +
           drive_c + ";D=/path/of/drive/d\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.qx);
    const ProgramRun run = run_program(TOVASK_PROGRAM, without_terminal(bbs, c.start));
    EXPECT_EQ(run.exit_code, 2);
    // Both streams must carry exactly the same lines, so one extra line on either fails the case.
    EXPECT_EQ(run.err, c.lines);
    EXPECT_EQ(run.out, c.lines);
  }
}

// merrith and pallidor work on the Files.QX of the current directory.
TEST(StartReasons, MerrithAndPallidorOutsideTheSystemDirectorySayWhereToStart) {
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  // Only the first pair spells out its type; the second takes it over. Both names decay to const
  // char*, so their different lengths do not matter.
  for (const auto& [name, path] : {std::pair{"merrith", MERRITH_PROGRAM}, {"pallidor", PALLIDOR_PROGRAM}}) {
    SCOPED_TRACE(name);
    e2e::TerminalSession session(path, e2e::SessionOptions()
                                           .env("QX", "C:\\QX")
                                           .env("QX_DRIVES", bbs.drives())
                                           .directory(bbs.root()));
    // No key is sent: the program has to end by itself. The settle after it lets the last output
    // reach the emulator before the screen is searched.
    EXPECT_EQ(session.exit_code(), 2) << session.dump();
    session.settle();
    EXPECT_TRUE(session.terminal().find("Runtime error 2 at ")) << session.dump();
    EXPECT_TRUE(session.terminal().find(std::string(name) +
                                        " works on the Files.QX of the current directory"))
        << session.dump();
    EXPECT_TRUE(session.terminal().find("cd to the Quorvex system directory")) << session.dump();
  }
}

}  // namespace
}  // namespace qx::testing
