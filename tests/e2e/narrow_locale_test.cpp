// The console in the locale a terminal session sets, through the probe's row of
// CP437 glyphs: a UTF-8 locale gets the exact characters; any other locale
// (LANG=C, or none at all) gets no byte outside ASCII, with the lines, shades
// and the dot from the terminal's line-drawing set where its description has
// one (xterm: ESC ( 0; screen: shift out), else plain ASCII; and the terminal
// is left in its normal characters, with the rows printed at the end in ASCII.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/keys.h"
#include "tests/e2e/terminal_session.h"

namespace qx::e2e {
namespace {

// The probe's glyphs: ☺ ♥ ░ ▒ ▓ │ ─ ╔ ═ ╗ · ■ é ß.
const std::string EXACT = "Glyphs:☺♥░▒▓│─╔═╗·■éß";
// From the line-drawing set: the shades as its checker board, double lines as
// single ones, the dot as its bullet.
const std::string LINE_DRAWING = "Glyphs:??▒▒▒│─┌─┐·*e?";
const std::string ASCII = "Glyphs:??###|-+=+.*e?";

struct LocaleCase {
  const char* name;
  const char* term;
  const char* lang;  // LANG, with LC_ALL and LC_CTYPE unset; UNSET: none at all
  std::string shown;
  std::string left_behind;  // the row as printed on the normal screen at the end
};

TEST(NarrowLocale, TheGlyphsRowShowsWhatTheLocaleAndTerminalCanShow) {
  const LocaleCase cases[] = {
      {"xterm, UTF-8", "xterm-256color", "C.UTF-8", EXACT, EXACT},
      {"xterm, a UTF-8 locale not installed here", "xterm-256color", "xx_YY.UTF-8", EXACT, EXACT},
      {"xterm, LANG=C", "xterm-256color", "C", LINE_DRAWING, ASCII},
      {"xterm, no locale set", "xterm-256color", UNSET.c_str(), LINE_DRAWING, ASCII},
      {"screen, LANG=C (shift out and in)", "screen", "C", LINE_DRAWING, ASCII},
      {"a terminal without a line-drawing set, LANG=C", "sun", "C", ASCII, ASCII},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session(CONSOLE_PROBE_PATH, SessionOptions()
                                                    .terminal(c.term)
                                                    .env("LC_ALL", UNSET)
                                                    .env("LC_CTYPE", UNSET)
                                                    .env("LANG", c.lang));
    ASSERT_TRUE(session.wait_for("Type a line: ")) << session.dump();
    session.type("ok");
    session.press(Key::Enter);
    ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
    session.settle();
    EXPECT_EQ(session.row_text(11), c.shown) << session.dump();
    if (c.shown != EXACT) {
      EXPECT_EQ(session.eight_bit_bytes_received(), 0u);
    }
    session.press(Key('q'));
    EXPECT_EQ(session.exit_code(), 7);
    session.settle();
    EXPECT_TRUE(session.terminal().find(c.left_behind)) << session.dump();
  }
}

}  // namespace
}  // namespace qx::e2e
