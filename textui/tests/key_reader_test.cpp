// The key reader: the key code table, the dropped scan codes, the mouse codes,
// and the beep.
#include <gtest/gtest.h>

#include <optional>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

// Feeds scripted keys and mouse events to the key reader and checks the one-byte codes that come
// out. Input that should give no code is followed by an ordinary key, so the reader must pass over
// it and return that key. Two tables drive the parameterised tests, one of scan codes and one of
// mouse events; the single tests cover sequences, a missing mouse, an exhausted script and the
// beep. Time is read from the scripted console, so pauses can be checked exactly.
struct ScanCase {
  uint8_t scan;
  std::optional<uint8_t> code;  // nothing: dropped
};

// The int keeps the scan code from being printed as a character.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << "scan " << int{c.scan}; }

class ScanCodeTest : public ToolkitTest, public ::testing::WithParamInterface<ScanCase> {};

// Each extended key is followed by 'z': a dropped key gives way to it.
TEST_P(ScanCodeTest, MapsOrDropsTheExtendedKey) {
  const ScanCase c = GetParam();
  // The table is checked on its own first, then through the reader, so a failure shows which of
  // the two is wrong.
  EXPECT_EQ(extended_key_code(c.scan), c.code);
  script({Key::extended(c.scan), 'z'});
  EXPECT_EQ(get_key(ui), c.code.value_or('z'));
}

// The cases sit at the edges of the ranges that are kept and dropped. Up to 0x7F a kept code is
// the scan code plus 128, so 0x3B, which is 59, gives 187. From 0x80 to 0x8C it is the scan code
// plus 6, so 0x85, which is 133, gives 139. Two scan codes can share a result: 0x0F and 0x89 both
// give 143.
INSTANTIATE_TEST_SUITE_P(
    KeyCodeTable, ScanCodeTest,
    ::testing::Values(
        ScanCase{0x00, std::nullopt}, ScanCase{0x01, std::nullopt}, ScanCase{0x0E, std::nullopt},
        ScanCase{0x0F, 143},                                        // Shift-Tab
        ScanCase{0x10, 144}, ScanCase{0x19, 153},                   // Alt-Q, Alt-P
        ScanCase{0x1A, std::nullopt}, ScanCase{0x1D, std::nullopt},
        ScanCase{0x1E, 158}, ScanCase{0x20, 160}, ScanCase{0x26, 166},  // Alt-A, Alt-D, Alt-L
        ScanCase{0x27, std::nullopt}, ScanCase{0x2B, std::nullopt},
        ScanCase{0x2C, 172}, ScanCase{0x32, 178},                   // Alt-Z, Alt-M
        ScanCase{0x33, std::nullopt}, ScanCase{0x3A, std::nullopt},
        ScanCase{0x3B, 187}, ScanCase{0x44, 196},                   // F1, F10
        ScanCase{0x45, std::nullopt}, ScanCase{0x46, std::nullopt},
        ScanCase{0x47, 199}, ScanCase{0x48, 200}, ScanCase{0x49, 201},  // Home, Up, PgUp
        ScanCase{0x4A, std::nullopt},
        ScanCase{0x4B, 203},                                        // Left
        ScanCase{0x4C, std::nullopt},
        ScanCase{0x4D, 205},                                        // Right
        ScanCase{0x4E, std::nullopt},
        ScanCase{0x4F, 207}, ScanCase{0x50, 208}, ScanCase{0x51, 209},  // End, Down, PgDn
        ScanCase{0x52, 210}, ScanCase{0x53, 211},                   // Ins, Del
        ScanCase{0x7F, 255},
        ScanCase{0x80, 134}, ScanCase{0x85, 139}, ScanCase{0x86, 140},  // F11, F12
        ScanCase{0x89, 143}, ScanCase{0x8C, 146},
        ScanCase{0x8D, std::nullopt}, ScanCase{0xFF, std::nullopt}));

using KeyReaderTest = ToolkitTest;

TEST_F(KeyReaderTest, PlainKeysAreTheirCharacters) {
  // Character 200 shows that plain characters above 127 pass through unchanged; the table gives Up
  // the same code.
  script({'a', Key::Enter, Key::Esc, Key::Backspace, Key::character(200)});
  for (const uint8_t expected : {uint8_t{'a'}, uint8_t{13}, uint8_t{27}, uint8_t{8},
                                 uint8_t{200}}) {
    EXPECT_EQ(get_key(ui), expected);
  }
}

TEST_F(KeyReaderTest, SeveralDroppedKeysInARowAreAllSkipped) {
  // The reader must go on past both dropped keys within a single call.
  script({Key::extended(0x4C), Key::extended(0x01), Key::Down});
  EXPECT_EQ(get_key(ui), high_key_code(scan::Down));
  EXPECT_EQ(console.items_left(), 0U);
}

struct MouseCase {
  const char* name;
  MouseEvent mouse;
  std::optional<uint8_t> code;  // nothing: the key behind it comes instead
  int pause_ms = 0;             // given to a button pressed alone to come up
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class MouseCodeTest : public ToolkitTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseCodeTest, GivesTheCodeOfThePushOrButton) {
  const MouseCase c = GetParam();
  // The k is there for movements too small to count and for both buttons together, which give no
  // code of their own.
  script({c.mouse, 'k'});
  ASSERT_TRUE(ui.mouse_present);
  EXPECT_EQ(get_key(ui), c.code.value_or('k'));
  // A button pressed alone costs 200 ms; a mere movement, or both buttons at once, must cost no
  // time.
  EXPECT_EQ(console.elapsed_ms(), c.pause_ms);
  if (c.pause_ms > 0) {
    // The pressed button's count was asked until empty.
    EXPECT_FALSE(console.presses_pending(0));
    EXPECT_FALSE(console.presses_pending(1));
  }
}

// Distances count from the middle, (40, 13), and a push needs at least two rows or columns. Rows
// are looked at first: (45, 16) is five columns right and three rows down, yet gives down. In the
// last case the push down replaces the button's code, but the 200 ms pause for the button still
// takes place.
INSTANTIATE_TEST_SUITE_P(
    PushesAndButtons, MouseCodeTest,
    ::testing::Values(MouseCase{"two rows down", mouse_move(40, 15), KEY_MOUSE_DOWN},
                      MouseCase{"one row down", mouse_move(40, 14), std::nullopt},
                      MouseCase{"two rows up", mouse_move(40, 11), KEY_MOUSE_UP},
                      MouseCase{"one row up", mouse_move(40, 12), std::nullopt},
                      MouseCase{"two columns right", mouse_move(42, 13), KEY_MOUSE_RIGHT},
                      MouseCase{"one column right", mouse_move(41, 13), std::nullopt},
                      MouseCase{"two columns left", mouse_move(38, 13), KEY_MOUSE_LEFT},
                      MouseCase{"one column left", mouse_move(39, 13), std::nullopt},
                      MouseCase{"down and right: rows first", mouse_move(45, 16),
                                KEY_MOUSE_DOWN},
                      MouseCase{"up and left: rows first", mouse_move(30, 5), KEY_MOUSE_UP},
                      MouseCase{"left button", mouse_click(LEFT_BUTTON), KEY_LEFT_BUTTON, 200},
                      MouseCase{"right button", mouse_click(RIGHT_BUTTON), KEY_RIGHT_BUTTON, 200},
                      MouseCase{"both buttons", mouse_click(LEFT_BUTTON | RIGHT_BUTTON),
                                std::nullopt},
                      MouseCase{"left button, pushed down", MouseEvent{LEFT_BUTTON, 40, 16},
                                KEY_MOUSE_DOWN, 200}));

TEST_F(KeyReaderTest, HeldButtonRepeatsAfterEachPause) {
  // Two press events stand for a button held down; each gives the code once and adds its own 200
  // ms.
  script({mouse_click(LEFT_BUTTON), mouse_click(LEFT_BUTTON), 'k'});
  EXPECT_EQ(get_key(ui), KEY_LEFT_BUTTON);
  EXPECT_EQ(console.elapsed_ms(), 200);
  EXPECT_EQ(get_key(ui), KEY_LEFT_BUTTON);
  EXPECT_EQ(console.elapsed_ms(), 400);
  // The presses are all taken up: the key waiting behind them comes next.
  EXPECT_FALSE(console.presses_pending(0));
  EXPECT_EQ(get_key(ui), 'k');
}

TEST_F(KeyReaderTest, PointerIsPutBackInTheMiddleForEveryKey) {
  script({mouse_move(40, 16), 'k'});
  EXPECT_EQ(get_key(ui), KEY_MOUSE_DOWN);
  // The pointer was left two rows down; without placing it back this would be
  // another push instead of the key.
  EXPECT_EQ(get_key(ui), 'k');
}

TEST_F(KeyReaderTest, WithoutAMouseEveryCodeComesFromTheKeyboard) {
  // The mouse events come first, so the reader must discard them to reach the k.
  console.add({mouse_click(LEFT_BUTTON), mouse_move(40, 20), 'k', Key::Up});
  console.set_mouse_present(false);
  // Run again after the mouse is taken away, so that ui.mouse_present reflects the change.
  start_text_ui(ui);
  EXPECT_FALSE(ui.mouse_present);
  EXPECT_EQ(get_key(ui), 'k');
  EXPECT_EQ(get_key(ui), high_key_code(scan::Up));
}

TEST_F(KeyReaderTest, WaitingOnAnEmptyScriptFailsInsteadOfHanging) {
  // A pointer resting exactly in the middle is no push, so the reader keeps waiting until the
  // script runs out.
  script({mouse_move(40, 13)});
  ASSERT_TRUE(ui.mouse_present);
  EXPECT_THROW(get_key(ui), ScriptExhausted);
  // A second console with nothing scripted checks the wait where no input ever arrives.
  ScriptedConsole keyboard_only;
  TextUi keyboard_ui{keyboard_only};
  start_text_ui(keyboard_ui);
  EXPECT_THROW(get_key(keyboard_ui), ScriptExhausted);
}

TEST_F(KeyReaderTest, BeepIsA500HertzToneOf50Milliseconds) {
  beep(ui);
  ASSERT_EQ(console.tones().size(), 1U);
  EXPECT_EQ(console.tones()[0], (Tone{500, 0, 50}));
  EXPECT_EQ(console.elapsed_ms(), 50);

  ui.field_settings.beep_on = false;
  beep(ui);
  // Still the one tone from the first call: with beep_on off, no tone is added.
  EXPECT_EQ(console.tones().size(), 1U);
}

}  // namespace
}  // namespace qx::testing
