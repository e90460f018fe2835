// One version everywhere: each program's --version line gives the version its
// screens' title shows, and that is the project's version, the package's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/console/keys.h"
#include "qx_version.h"
#include "tests/conventions/sample_bbs.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/program_run.h"

namespace qx::testing {
namespace {

using e2e::SessionOptions;
using e2e::TerminalSession;

struct TitleCase {
  std::string name;
  std::string program;
  std::string title_before_version;  // what the title shows just before it
  std::string first_screen;          // a text of the screen the program opens on
  std::optional<Key> to_title;       // the key that opens a screen with the title
};

TEST(Version, TheTitleShowsTheVersionThatVersionPrints) {
  const TitleCase cases[] = {
      {"tovask", TOVASK_PROGRAM, "Tovask v", "[ENTER] To Choose : ", std::nullopt},
      {"merrith", MERRITH_PROGRAM, "Merrith ", "[C]hanges", std::nullopt},
      {"pallidor", PALLIDOR_PROGRAM, "Pallidor ", "[F1] For Help", Key::F1},
  };
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions run;
    run.arguments = {"--version"};
    EXPECT_EQ(run_program(c.program, run).out, c.name + " " + QX_VERSION + "\n");

    TerminalSession session(c.program, SessionOptions()
                                           .env("QX", "C:\\QX")
                                           .env("QX_DRIVES", bbs.drives())
                                           .env("QX_FAULT", e2e::UNSET)
                                           .directory(bbs.bbs_folder()));
    ASSERT_TRUE(session.wait_for(c.first_screen)) << session.dump();
    if (c.to_title) session.press(*c.to_title);
    const std::string title = c.title_before_version + QX_VERSION + " ";
    EXPECT_TRUE(session.wait_for(title)) << title << "\n" << session.dump();
  }
}

}  // namespace
}  // namespace qx::testing
