// The three programs' first screens on the sample BBS in a locale whose
// character set is not UTF-8 (LANG=C): not one byte outside ASCII reaches the
// terminal, and the areas' accented names show their letters without the
// accents; in a UTF-8 locale the same rows show the names as the BBS holds
// them. (The line-drawing set is proven with the console probe in tests/e2e.)
#include <gtest/gtest.h>

#include <string>

#include "tests/conventions/sample_bbs.h"
#include "tests/e2e/terminal_session.h"

namespace qx::testing {
namespace {

using e2e::SessionOptions;
using e2e::TerminalSession;
using e2e::UNSET;

struct ScreenCase {
  const char* program;
  const char* first_screen;  // a text of the screen the program opens on
};

TEST(NarrowLocale, TheFirstScreensSendOnlyAsciiInTheCLocale) {
  const ScreenCase cases[] = {
      {TOVASK_PROGRAM, "[ENTER] To Choose : "},
      {MERRITH_PROGRAM, "[C]hanges"},
      {PALLIDOR_PROGRAM, "[F1] For Help"},
  };
  struct LocaleCase {
    const char* lang;
    const char* accented_name;
    bool ascii_only;
  };
  const LocaleCase locales[] = {{"C", "Utilites francaises", true},
                                {"C.UTF-8", "Utilités françaises", false}};
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  for (const ScreenCase& screen : cases) {
    for (const LocaleCase& locale : locales) {
      SCOPED_TRACE(std::string(screen.program) + " with LANG=" + locale.lang);
      TerminalSession session(screen.program, SessionOptions()
                                                  .env("QX", "C:\\QX")
                                                  .env("QX_DRIVES", bbs.drives())
                                                  .env("QX_FAULT", UNSET)
                                                  .env("LC_ALL", UNSET)
                                                  .env("LC_CTYPE", UNSET)
                                                  .env("LANG", locale.lang)
                                                  .directory(bbs.bbs_folder()));
      ASSERT_TRUE(session.wait_for(screen.first_screen)) << session.dump();
      session.settle();
      EXPECT_TRUE(session.terminal().find(locale.accented_name)) << session.dump();
      EXPECT_EQ(session.eight_bit_bytes_received() == 0, locale.ascii_only);
    }
  }
}

}  // namespace
}  // namespace qx::testing
