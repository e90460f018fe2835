// The scripted console itself and the typed line: keys in order, the screen at
// each key, the virtual clock and tones, the mouse items, and a clear failure
// when the script runs out.
#include <gtest/gtest.h>

#include "tests/support/scripted_console.h"

namespace qx {
namespace {

// Drives a ScriptedConsole, whose script of keys and mouse items stands in for the user, and
// checks what a program reading it would see. Reads take items from the front of the script, and
// the screen, clock, tones and pointer are recorded on the way for the test to inspect. The
// exhaustion tests separate a wait that can never end, which must throw, from mere polling, which
// must not. The last part runs read_line on such scripts and compares both the line returned and
// its echo.
std::vector<uint8_t> read_all(ScriptedConsole& console, size_t count) {
  std::vector<uint8_t> codes;
  for (size_t i = 0; i < count; ++i) codes.push_back(console.read_key());
  return codes;
}

TEST(ScriptedKeys, PlainKeysAsCharactersExtendedKeysAsZeroThenScanCode) {
  ScriptedConsole console({Key::Down, Key::AltM, 't', Key::Enter, Key::Esc, Key::F1, keys("10")});
  // Down, AltM and F1 give two codes each and the other five keys one, hence 11 codes.
  EXPECT_EQ(read_all(console, 11),
            (std::vector<uint8_t>{0, 80, 0, 50, 't', 13, 27, 0, 59, '1', '0'}));
  // Items are counted per key, not per code: seven entries, the last of which, keys("10"), holds
  // one key more.
  EXPECT_EQ(console.items_taken(), 7u + 1u);
  EXPECT_EQ(console.items_left(), 0u);
}

TEST(ScriptedKeys, KeyPressedSeesTheNextKeyAndTheScanCodeStillDue) {
  ScriptedConsole console({Key::Up});
  EXPECT_TRUE(console.key_pressed());
  // The zero announces an extended key; its scan code comes with the next read.
  EXPECT_EQ(console.read_key(), 0);
  EXPECT_TRUE(console.key_pressed());  // the scan code is still waiting
  EXPECT_EQ(console.read_key(), scan::Up);
  EXPECT_FALSE(console.key_pressed());
}

TEST(ScriptedKeys, AltLettersHaveTheirPcScanCodes) {
  EXPECT_EQ(Key::AltM.scan, 50);
  EXPECT_EQ(Key::AltD.scan, 32);
  EXPECT_EQ(alt_letter_scan('q'), 16);
  EXPECT_EQ(alt_letter_scan('Z'), 44);
  EXPECT_EQ(alt_letter_scan('1'), std::nullopt);
  EXPECT_EQ(key_name(Key::AltM), "AltM");
  EXPECT_EQ(key_name('t'), "'t'");
}

// Pictures are numbered by key and not by read_key call: the four reads here take three keys, so
// index 2 is 'b' and index 3 is out of range.
TEST(ScriptedScreens, EachKeyKeepsTheScreenAsItWasWhenTaken) {
  ScriptedConsole console({'a', Key::PgDn, 'b'});
  console.write("first");
  console.read_key();
  console.clear_screen();
  console.write("second");
  console.read_key();
  console.read_key();  // the scan code takes no new picture
  console.write(" more");
  console.read_key();
  EXPECT_EQ(console.screen_at_key(0).row_text_trimmed(1), "first");
  EXPECT_EQ(console.screen_at_key(1).row_text_trimmed(1), "second");
  EXPECT_EQ(console.screen_at_key(2).row_text_trimmed(1), "second more");
  EXPECT_THROW(console.screen_at_key(3), std::out_of_range);
}

TEST(ScriptedExhaustion, ReadingPastTheEndThrowsWithTheScreen) {
  ScriptedConsole console({'x'});
  console.write("Press any key");
  console.read_key();
  // Caught by hand and not with EXPECT_THROW, because the message matters: it must hold the reason
  // and the text on the screen.
  try {
    console.read_key();
    FAIL() << "no exception";
  } catch (const ScriptExhausted& error) {
    EXPECT_NE(std::string(error.what()).find("ran out"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("Press any key"), std::string::npos);
  }
}

TEST(ScriptedExhaustion, AWaitWithNothingLeftFailsInsteadOfHanging) {
  ScriptedConsole console;
  console.write("Waiting");
  EXPECT_THROW(
      {
        while (!console.key_pressed()) console.await_input();
      },
      ScriptExhausted);
}

TEST(ScriptedExhaustion, AWaitThatDoesNotReadTheNextMouseEventFails) {
  // The loop asks only for keys, so the mouse event at the front is never taken and key_pressed()
  // stays false; await_input has to notice that and throw.
  ScriptedConsole console{MouseEvent{}};
  try {
    while (!console.key_pressed()) console.await_input();
    ADD_FAILURE() << "the wait ended";
  } catch (const ScriptExhausted& error) {
    EXPECT_NE(std::string(error.what()).find("mouse event it does not read"), std::string::npos)
        << error.what();
  }
}

// A job may look for a key before each of many steps that draw nothing.
TEST(ScriptedExhaustion, PollsWithNothingDrawnAreNotAWait) {
  ScriptedConsole console{'k'};
  // ASSERT ends the test at the first wrong answer, where EXPECT could report up to 5000. The key
  // must survive all these polls, as polling takes nothing.
  for (int row = 0; row < 5000; ++row) ASSERT_TRUE(console.key_pressed());
  EXPECT_EQ(console.read_key(), 'k');
  for (int row = 0; row < 5000; ++row) ASSERT_FALSE(console.key_pressed());
}

// Unlike the loops around await_input, this one draws between its polls, so even an empty script
// must not throw.
TEST(ScriptedExhaustion, PollingDuringWorkIsNotWaiting) {
  ScriptedConsole console;
  for (int row = 0; row < 5000; ++row) {
    console.goto_xy(1, 25);
    console.write_number(row % 100, 3);
    ASSERT_FALSE(console.key_pressed());
  }
}

TEST(ScriptedClock, DelaysAdvanceTheClockAndTonesAreRecorded) {
  ScriptedConsole console;
  console.delay(1000);
  console.sound(500);
  console.delay(50);
  console.no_sound();
  console.no_sound();  // a second stop changes nothing
  console.sound(800);
  console.delay(20);
  console.sound(300);  // a new tone ends the last one
  console.delay(5);
  EXPECT_EQ(console.elapsed_ms(), 1075);
  // Each tone is its pitch, its start on the virtual clock and its length: 500 starts at 1000 and
  // lasts 50, 800 starts at 1050, 300 at 1070. The last is never stopped, yet it counts the 5 ms
  // that have passed.
  EXPECT_EQ(console.tones(), (std::vector<Tone>{{500, 1000, 50}, {800, 1050, 20}, {300, 1070, 5}}));
  EXPECT_EQ(console.bells(), 0);
}

TEST(ScriptedMouse, OnlyAScriptWithMouseItemsHasAMouse) {
  EXPECT_FALSE(ScriptedConsole({'a'}).mouse_present());
  EXPECT_TRUE(ScriptedConsole({mouse_move(40, 15)}).mouse_present());
}

TEST(ScriptedMouse, ReadMouseTakesTheNextMouseItemThenThePointerStays) {
  ScriptedConsole console({mouse_move(40, 15), mouse_click(LEFT_BUTTON), 'k'});
  // The program puts the pointer on row 13 before each read, so the 15 read back next can only
  // come from the script's move.
  console.place_mouse(40, 13);
  EXPECT_FALSE(console.key_pressed());  // a mouse item stands first
  MouseState state = console.read_mouse();
  EXPECT_EQ(state.row, 15);
  EXPECT_EQ(state.buttons, 0);
  console.place_mouse(40, 13);
  state = console.read_mouse();
  EXPECT_EQ(state.buttons, LEFT_BUTTON);
  EXPECT_TRUE(console.presses_pending(0));
  EXPECT_FALSE(console.presses_pending(0));  // asking resets the count
  EXPECT_FALSE(console.presses_pending(1));
  // With both mouse items taken, read_mouse reports the place set here, and the click's button is
  // up again.
  console.place_mouse(12, 3);
  EXPECT_TRUE(console.key_pressed());
  state = console.read_mouse();  // the key is not taken; no button is held
  EXPECT_EQ(state.buttons, 0);
  EXPECT_EQ(state.column, 12);
  EXPECT_EQ(state.row, 3);
  EXPECT_EQ(console.read_key(), 'k');
}

// The click is passed over on the way to 'z' but still counts as a press of button 1, the right
// one, and as an item taken.
TEST(ScriptedMouse, ReadKeySkipsMouseItemsButKeepsTheirEffect) {
  ScriptedConsole console({mouse_click(RIGHT_BUTTON), 'z'});
  EXPECT_EQ(console.read_key(), 'z');
  EXPECT_TRUE(console.presses_pending(1));
  EXPECT_EQ(console.items_taken(), 2u);
}

struct LineCase {
  const char* name;
  std::vector<ScriptItem> script;
  // Keys beyond this length are neither stored nor echoed, but Backspace and ENTER still work.
  size_t max_length;
  std::string line;
  std::string echoed;  // row 1 after the entry, trimmed
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

class ConsoleReadLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConsoleReadLine, EchoesEditsAndEndsWithEnter) {
  const LineCase& c = GetParam();
  // The prompt stands in front of the echo on row 1, which is why each expected row begins with
  // "?"; a Backspace too many must not eat into it.
  ScriptedConsole console;
  console.add(c.script);
  console.write("? ");
  EXPECT_EQ(console.read_line(c.max_length), c.line);
  EXPECT_EQ(console.screen().row_text_trimmed(1), c.echoed);
  EXPECT_EQ(console.screen().cursor, (CellPosition{1, 2}));  // ENTER wrote CR LF
  EXPECT_EQ(console.items_left(), 0u);
}

// In EditAfterLimit the '5' is dropped at the limit of 4, Backspace turns "1234" into "123", and
// '9' makes it "1239". The empty line echoes as "?" because trimming takes the prompt's blank.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleReadLine,
    ::testing::Values(
        LineCase{"Plain", {keys("abc"), Key::Enter}, 255, "abc", "? abc"},
        LineCase{"Empty", {Key::Enter}, 255, "", "?"},
        LineCase{
            "BackspaceErases", {keys("abc"), Key::Backspace, 'x', Key::Enter}, 255, "abx", "? abx"},
        LineCase{
            "BackspaceOnEmptyKeepsThePrompt", {Key::Backspace, 'q', Key::Enter}, 255, "q", "? q"},
        LineCase{
            "ExtendedKeysIgnored", {'a', Key::Left, Key::F1, 'b', Key::Enter}, 255, "ab", "? ab"},
        LineCase{"LengthLimitDropsExtraKeys", {keys("123456"), Key::Enter}, 4, "1234", "? 1234"},
        LineCase{"EditAfterLimit",
                 {keys("12345"), Key::Backspace, '9', Key::Enter},
                 4,
                 "1239",
                 "? 1239"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(ConsoleReadLineEnd, RunningOutBeforeEnterFails) {
  ScriptedConsole console({keys("abc")});
  EXPECT_THROW(console.read_line(), ScriptExhausted);
}

}  // namespace
}  // namespace qx
