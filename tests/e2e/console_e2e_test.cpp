// The terminal console proven in a real terminal emulator through the probe
// program: colours, blink, glyphs, the typed line, keys, the mouse, resizing,
// and the terminal put back with the right exit code on every way out.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "platform/console/keys.h"
#include "tests/e2e/terminal_session.h"

namespace qx::e2e {
namespace {

// Starts the probe and gets it past its typed line.
class ProbeSession : public TerminalSession {
 public:
  // A constructor cannot use ASSERT_TRUE, so a probe that never shows its prompt just ends the
  // set-up early. The tests therefore wait for "Press a key" again themselves and fail there with
  // a dump. The default line "ok" is what ProbeSignals later looks for as "You typed: [ok]".
  explicit ProbeSession(SessionOptions options = {}, std::string_view line = "ok")
      : TerminalSession(CONSOLE_PROBE_PATH, std::move(options)) {
    if (!wait_for("Type a line: ")) return;
    type(line);
    press(Key::Enter);
    wait_for("Press a key");
  }
  // The key's two codes as the probe shows them.
  std::string codes_of(Key key) {
    type("x");  // a known key first, so a change is seen even for a repeat
    wait_for("Key: 120 0");
    press(key);
    // The codes are the answer sought, so there is no text to wait for, only a pause for the row
    // to be redrawn. A key that never arrives leaves "Key: 120 0" from the x, and the caller's
    // comparison fails.
    settle(30);
    return row_text(16);
  }
};

class ProbeColours : public ::testing::TestWithParam<const char*> {};

// The probe draws a table in which the column stands for the foreground and the row for the
// background. Every terminal description must give the same 128 pairs, whatever number of colours
// it has to work with.
TEST_P(ProbeColours, EverySixteenByEightPairShowsInItsColours) {
  ProbeSession session(SessionOptions().terminal(GetParam()));
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // Cells are addressed by column, then row, counted from 1, and the table starts on row 2.
      // Foreground 14 on background 0 is thus cell (15, 2), with the letter O.
      const EmulatedCell cell = session.cell(1 + foreground, 2 + background);
      EXPECT_EQ(cell.ch, static_cast<char32_t>('A' + foreground));
      EXPECT_EQ(cell.foreground, foreground) << "background " << background;
      EXPECT_EQ(cell.background, background) << "foreground " << foreground;
      EXPECT_FALSE(cell.blink);
    }
  }
  // Row 10 holds the blinking samples: white on blue from column 1, and colour 11 at column 7.
  // Column 6 must not blink, which shows that the attribute ends where it should.
  const EmulatedCell blinking = session.cell(1, 10);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.foreground, 15);
  EXPECT_EQ(blinking.background, 1);
  EXPECT_TRUE(session.cell(7, 10).blink);
  EXPECT_EQ(session.cell(7, 10).foreground, 11);
  EXPECT_FALSE(session.cell(6, 10).blink);
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
}

// 256, 8 and 88 colours, tmux's and the Linux console's descriptions.
INSTANTIATE_TEST_SUITE_P(Terminals, ProbeColours,
                         ::testing::Values("xterm-256color", "xterm", "screen", "tmux-256color",
                                           "linux", "rxvt-unicode"));

// Eight colours leave bold to tell a bright foreground from its dark partner: 14 is 6 plus 8, so
// both cells use base colour 6 and differ only in bold.
TEST(ProbeColoursOnEight, BrightForegroundsAreBoldOnEightColours) {
  ProbeSession session(SessionOptions().terminal("xterm"));
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  EXPECT_TRUE(session.cell(15, 2).bold);  // 14 yellow
  EXPECT_FALSE(session.cell(7, 2).bold);  // 6 brown
}

// The whole row is compared, so a glyph that is missing, doubled or drawn with the wrong width
// fails as well as a wrong one.
TEST(ProbeGlyphs, Cp437ShowsAsUnicode) {
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Glyphs:")) << session.dump();
  EXPECT_EQ(session.row_text(11), "Glyphs:☺♥░▒▓│─╔═╗·■éß");
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
}

TEST(ProbeTypedLine, EchoesAndEditsAndConvertsUtf8) {
  // The two bytes must come back as one character in both places: in the echo on row 12 and in the
  // line the probe repeats on row 13.
  ProbeSession session({}, "h\xc3\xa9llo");  // é typed as UTF-8 is CP437 130
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  EXPECT_EQ(session.row_text(12), "Type a line: héllo");
  EXPECT_EQ(session.row_text(13), "You typed: [héllo]");
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
}

// Two DEL bytes take away c and b before z is typed. Row 12 is checked besides the returned line
// because a c that was dropped from the line but not wiped from the screen would leave "azc"
// there.
TEST(ProbeTypedLine, BackspaceErasesOnScreen) {
  ProbeSession session({}, "abc\x7f\x7fz");
  ASSERT_TRUE(session.wait_for("You typed: [az]")) << session.dump();
  EXPECT_EQ(session.row_text(12), "Type a line: az");
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
}

struct KeyCase {
  const char* term;
  const char* bytes;  // what that terminal sends
  const char* shown;  // the probe's row 16
};

// GoogleTest prints a failing case through this function; without it the parameter would appear as
// raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.term << " " << c.shown;
}

class ProbeKeys : public ::testing::TestWithParam<KeyCase> {};

// The bytes are typed raw rather than sent with press(), so the test covers how the program reads
// each terminal's own sequences. No case expects "Key: 120 0", so the x typed first cannot satisfy
// the last wait.
TEST_P(ProbeKeys, TerminalKeysArriveAsDosCodes) {
  ProbeSession session(SessionOptions().terminal(GetParam().term));
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  session.type("x");
  ASSERT_TRUE(session.wait_for("Key: 120 0"));
  session.type(GetParam().bytes);
  EXPECT_TRUE(session.wait_for(GetParam().shown, 2000)) << session.dump();
}

// The first number is the character; when it is 0, the second is the DOS scan code, as in 0 50 for
// Alt-M. One key can have several sequences: Home is ESC [H, ESC [1~ or ESC [7~ depending on the
// terminal, and each must give 0 71. The literal for Alt-D is split because d is a hex digit and
// would otherwise become part of the \x1b escape.
INSTANTIATE_TEST_SUITE_P(Table, ProbeKeys,
                         ::testing::Values(KeyCase{"xterm-256color", "\x1b", "Key: 27 0"},
                                           KeyCase{"xterm-256color", "\x1bm", "Key: 0 50"},
                                           KeyCase{"xterm-256color",
                                                   "\x1b"
                                                   "d",
                                                   "Key: 0 32"},
                                           KeyCase{"xterm-256color", "\x1bOP", "Key: 0 59"},
                                           KeyCase{"xterm-256color", "\x1b[24~", "Key: 0 134"},
                                           KeyCase{"xterm-256color", "\x1b[B", "Key: 0 80"},
                                           KeyCase{"xterm-256color", "\x1b[H", "Key: 0 71"},
                                           KeyCase{"xterm-256color", "\x7f", "Key: 8 0"},
                                           KeyCase{"xterm-256color", "\r", "Key: 13 0"},
                                           KeyCase{"linux", "\x1b[[A", "Key: 0 59"},
                                           KeyCase{"linux", "\x1b[1~", "Key: 0 71"},
                                           KeyCase{"screen", "\x1b[4~", "Key: 0 79"},
                                           KeyCase{"rxvt-unicode", "\x1b[7~", "Key: 0 71"},
                                           KeyCase{"rxvt-unicode", "\x1b[11~", "Key: 0 59"},
                                           KeyCase{"tmux-256color", "\x1b[6~", "Key: 0 81"}));

// Here press() chooses the bytes, so a wrong entry for one of these keys in the harness shows up
// as wrong codes. One session serves all five because codes_of types an x before each key.
TEST(ProbeKeysNamed, TheHarnessSendsNamedKeys) {
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  EXPECT_EQ(session.codes_of(Key::Esc), "Key: 27 0");
  EXPECT_EQ(session.codes_of(Key::AltM), "Key: 0 50");
  EXPECT_EQ(session.codes_of(Key::F1), "Key: 0 59");
  EXPECT_EQ(session.codes_of(Key::Down), "Key: 0 80");
  EXPECT_EQ(session.codes_of(Key::Del), "Key: 0 83");
}

TEST(ProbeKeysTiming, EscapeDelayDecidesBetweenEscAndAlt) {
  // ESC and a letter 100 ms apart: two keys with the usual 25 ms delay, Alt-M
  // when the user's ESCDELAY is longer.
  for (const auto& [delay, shown] : {std::pair{"", "Key: 109 0"}, {"600", "Key: 0 50"}}) {
    ProbeSession session(SessionOptions().env("ESCDELAY", delay));
    ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
    session.type("x");
    ASSERT_TRUE(session.wait_for("Key: 120 0"));
    session.type("\x1b");
    // The pause has to lie between the two delays. At 100 ms the 25 ms delay has run out, so m
    // arrives alone as 109 0, while 600 ms is still running and joins both bytes into Alt-M.
    session.settle(100, 100);
    session.type("m");
    EXPECT_TRUE(session.wait_for(shown, 2000)) << "ESCDELAY=" << delay << "\n" << session.dump();
  }
}

TEST(ProbeJobPoll, APollForAKeyNeverWaits) {
  // Right after a key was read, as when ENTER starts a move: a job polls with
  // nothing drawn in between, and no poll may sleep.
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  session.type("j");
  ASSERT_TRUE(session.wait_for("Longest poll: ")) << session.dump();
  // The wait ends as soon as the label is there; this pause lets the number behind it arrive too.
  session.settle(50);
  const auto at = session.terminal().find("Longest poll: ");
  ASSERT_TRUE(at);
  // The found column counts from 1 and substr from 0, hence the minus one. The label is then cut
  // off, and stol reads the digits and stops at whatever follows them.
  const std::string shown = session.row_text(at->row).substr(static_cast<size_t>(at->column - 1));
  const long longest = std::stol(shown.substr(std::string("Longest poll: ").size()));
  EXPECT_LT(longest, 20) << shown;
}

TEST(ProbeMouse, ClicksAndWheelComeThroughAndReportingEndsWithTheProgram) {
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  EXPECT_FALSE(session.terminal().mouse_reporting());  // only once the program asks
  // The buttons use xterm's numbers: 0 left, 2 right, 64 wheel up, 65 wheel down. A click is a
  // press and then a release, marked by the last argument; a wheel step has no release.
  // std::function gives the different lambdas one common type.
  const std::pair<std::function<void()>, const char*> actions[] = {
      {[&] {
         session.mouse(0, 10, 5);
         session.mouse(0, 10, 5, true);
       },
       "Mouse: left"},
      {[&] {
         session.mouse(2, 10, 5);
         session.mouse(2, 10, 5, true);
       },
       "Mouse: right"},
      {[&] { session.mouse(65, 10, 5); }, "Mouse: down"},
      {[&] { session.mouse(64, 10, 5); }, "Mouse: up"},
  };
  for (const auto& [act, shown] : actions) {
    // The m is typed anew for every action, and the pause lets the switch to mouse reporting reach
    // the emulator before an event is sent.
    session.type("m");
    ASSERT_TRUE(session.wait_for("Key: 109 0"));
    session.settle(30);
    EXPECT_TRUE(session.terminal().mouse_reporting());
    act();
    EXPECT_TRUE(session.wait_for(shown, 2000)) << shown << "\n" << session.dump();
    // The x replaces "Key: 109 0" on the screen. Without it the next round's wait could be met by
    // the old text, and the mouse event would be sent too early.
    session.type("x");
    ASSERT_TRUE(session.wait_for("Key: 120 0"));
  }
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
  EXPECT_FALSE(session.terminal().mouse_reporting());
}

// The probe must answer the m at once with "Mouse: none", and the terminal must not be switched to
// reporting at all.
TEST(ProbeMouse, QxMouseZeroMeansNoMouse) {
  ProbeSession session(SessionOptions().env("QX_MOUSE", "0"));
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  session.type("m");
  EXPECT_TRUE(session.wait_for("Mouse: none")) << session.dump();
  EXPECT_FALSE(session.terminal().mouse_reporting());
}

// The sizes go from larger than 80 x 25 to smaller both ways and back. No key is pressed in
// between, so each redraw must come from the resize alone.
TEST(ProbeResize, RedrawsInEveryShapeAndShowsANoticeWhenTooSmall) {
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  session.resize(100, 30);
  session.settle();
  EXPECT_EQ(session.row_text(1), "Console probe");  // top left of a larger terminal
  EXPECT_EQ(session.cell(1, 1).background, 1);
  session.resize(60, 20);
  EXPECT_TRUE(session.wait_for("too small")) << session.dump();
  session.resize(80, 25);
  EXPECT_TRUE(session.wait_for("Console probe")) << session.dump();
  session.settle();  // the whole frame, not just its first rows
  EXPECT_EQ(session.row_text(11), "Glyphs:☺♥░▒▓│─╔═╗·■éß");
  session.press(Key('q'));
  EXPECT_EQ(session.exit_code(), 7);
}

// The frame has 25 rows and the terminal 24, so one row is always hidden. At first that is row 25;
// once a message is written there the view moves down by one, which puts row 25 on terminal row 24
// and the first row of the colour table on top.
TEST(ProbeResize, OnTwentyFourRowsRowOneGivesWayToRowTwentyFive) {
  ProbeSession session(SessionOptions().size(80, 24));
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  EXPECT_EQ(session.row_text(1), "Console probe");
  session.type("l");  // a message on row 25
  ASSERT_TRUE(session.wait_for("Message on row 25")) << session.dump();
  EXPECT_EQ(session.row_text(24), "Message on row 25");
  EXPECT_EQ(session.row_text(1), "ABCDEFGHIJKLMNOP");  // screen row 2 on top
}

struct EndCase {
  const char* name;
  const char* key;
  int exit_code;
  const char* last_line;  // printed after the terminal was put back
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class ProbeEnds : public ::testing::TestWithParam<EndCase> {};

// The exit code is taken first, so the checks after it see the terminal as the ended program left
// it. With the alternate screen gone, the texts found are those printed on the normal screen: the
// probe's last picture and the closing line.
TEST_P(ProbeEnds, TerminalIsPutBackAndTheScreenLeftIsPrinted) {
  ProbeSession session;
  ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
  session.type(GetParam().key);
  EXPECT_EQ(session.exit_code(), GetParam().exit_code);
  EXPECT_FALSE(session.terminal().alternate_screen());
  EXPECT_FALSE(session.terminal().mouse_reporting());
  EXPECT_TRUE(session.terminal().cursor_visible());
  EXPECT_TRUE(session.terminal().find("Console probe")) << session.dump();
  EXPECT_TRUE(session.terminal().find(GetParam().last_line)) << session.dump();
}

// A run-time error ends with its own number as exit code, here 5, and a halt with the code given
// to it. The lambda turns each name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ProbeEnds,
                         ::testing::Values(EndCase{"Normal", "q", 7, "Bye"},
                                           EndCase{"RunTimeError", "r", 5,
                                                   "Runtime error 5 at probe"},
                                           EndCase{"Halt", "h", 3, "Halted"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A program that ends before its first frame sends nothing but the rows it
// left: no alternate screen, no mouse, no terminal setting switched and back.
TEST(ProbeEnds, AProgramThatEndsBeforeDrawingSendsOnlyItsRows) {
  // This uses TerminalSession directly, since ProbeSession would wait for a prompt that does not
  // come in this mode.
  TerminalSession session(CONSOLE_PROBE_PATH, SessionOptions().args({"at-once"}));
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_TRUE(session.terminal().find("Done at once")) << session.dump();
  // The count is 14: twelve characters and the line ending. A single escape sequence, even one
  // that leaves no trace on the screen, would raise it.
  EXPECT_EQ(session.bytes_received(), std::string("Done at once\r\n").size());
}

// Each signal gets a fresh probe, because the one before has ended. The exit code follows the
// shell's convention: 143 for SIGTERM, 129 for SIGHUP, 139 for SIGSEGV. The typed line must still
// be readable afterwards, so the screen is printed on these ways out too.
TEST(ProbeSignals, TerminalIsPutBackOnSignals) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGSEGV}) {
    ProbeSession session;
    ASSERT_TRUE(session.wait_for("Press a key")) << session.dump();
    session.type("m");  // mouse reporting on, so its end is seen
    session.settle(50);
    session.send_signal(signal_number);
    EXPECT_EQ(session.exit_code(), 128 + signal_number);
    EXPECT_FALSE(session.terminal().alternate_screen()) << signal_number;
    EXPECT_FALSE(session.terminal().mouse_reporting()) << signal_number;
    EXPECT_TRUE(session.terminal().find("You typed: [ok]")) << session.dump();
  }
}

// An empty TERM and an absent one are separate cases. The message may name either TERM or the
// cursor, since a terminal that is known but cannot place its cursor fails for a different reason
// than an unknown one.
TEST(ProbeTerm, WithoutAUsableTerminalItSaysSoAndDrawsNothing) {
  for (const std::string& term : {std::string("dumb"), std::string(""), UNSET}) {
    TerminalSession session(CONSOLE_PROBE_PATH, SessionOptions().terminal(term));
    EXPECT_EQ(session.exit_code(), 2) << term;
    EXPECT_TRUE(session.terminal().find("TERM") || session.terminal().find("cursor"))
        << session.dump();
    EXPECT_FALSE(session.terminal().alternate_screen());
    EXPECT_FALSE(session.terminal().find("Console probe"));
  }
}

}  // namespace
}  // namespace qx::e2e
