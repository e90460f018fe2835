// The number entry as tovask calls it (column 8, row 7, width 5, prompt "#", no
// box, 0 to 1000), its two messages, and its range adjustments.
#include <gtest/gtest.h>

#include <string>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

// Runs number_entry against a scripted console and checks the value it stores, the flags it leaves
// in ui, and the screen at chosen keys. Each test queues the key and mouse items first, because
// the entry reads them while it runs. Afterwards screen_at_key(n) gives the screen as it stood
// when item n, counted from 0, was due. That is how the tests see a message that is gone again by
// the end. The field starts at column 9, right after the one-character prompt at column 8, and
// messages use the row below it.
constexpr int FIELD_COLUMN = 9, FIELD_ROW = 7, MESSAGE_ROW = 8;
constexpr uint8_t FIELD_ATTR = 0x70, MESSAGE_ATTR = 0x0C;
const std::string RANGE_MESSAGE =
    "Error value must be in the range 0 to 1000 - press any key to resume";
const std::string INVALID_MESSAGE = "Invalid number - press any key to resume";

// tovask's question.
constexpr NumberField AREA_QUESTION{
    .column = 8, .row = 7, .width = 5, .prompt = "#", .maximum = 1000};

// The question with another range.
NumberField area_question_in(uint16_t minimum, uint16_t maximum) {
  NumberField question = AREA_QUESTION;
  question.minimum = minimum;
  question.maximum = maximum;
  return question;
}

// A count of zero or less gives an empty string, so a text that fills or exceeds the field simply
// gets no dots.
std::string dots(int count) { return repeat_char(count, 250); }
// The field as it shows a text.
std::string field_of(const std::string& text) {
  // Pads to the width of 5 in AREA_QUESTION: "12" gets three dots, "12000" none. A question with
  // another width has to build its expected text itself.
  return text + dots(5 - static_cast<int>(text.size()));
}
// A message row: the text centred in 80 blanks.
std::string message_row(const std::string& text) { return centre_text(text, 80, ' '); }

// Tests that can use the fixture's own console go through enter; those that need another range,
// adapter or box call number_entry directly.
class NumberEntryTest : public ToolkitTest {
 protected:
  // tovask's call on value.
  void enter(uint16_t& value, std::initializer_list<ScriptItem> items) {
    // Must come before number_entry, which takes its input from this queue. It also initialises
    // the mouse again, which the click items depend on.
    script(items);
    number_entry(ui, AREA_QUESTION, value);
  }
};

TEST_F(NumberEntryTest, ZeroOpensAnEmptyFieldAndEnterLeavesIt) {
  uint16_t value = 0;
  enter(value, {Key::Enter});
  const Screen& shown = console.screen_at_key(0);
  EXPECT_TRUE(cells_are(shown, 8, FIELD_ROW, "#", 0x0F));
  EXPECT_TRUE(cells_are(shown, FIELD_COLUMN, FIELD_ROW, dots(5), FIELD_ATTR));
  // Column 14 is the first one past the field's columns 9 to 13, so the fill stops exactly at the
  // width.
  EXPECT_EQ(shown.ch(14, FIELD_ROW), ' ');
  EXPECT_EQ(shown.cursor, (CellPosition{FIELD_COLUMN, FIELD_ROW}));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ui.entry_empty);
  // Prompt and field stay for the caller to clear.
  EXPECT_TRUE(cells_are(screen(), 8, FIELD_ROW, "#", 0x0F));
  EXPECT_TRUE(cells_are(screen(), FIELD_COLUMN, FIELD_ROW, dots(5), FIELD_ATTR));
}

TEST_F(NumberEntryTest, OutOfRangeShowsTheRangeMessageAndKeepsTheTypedText) {
  // Gives the message something to cover, so that the later comparison proves the old characters
  // and colours come back and the row is not merely blanked.
  write_at(ui, 1, MESSAGE_ROW, colour::Yellow, colour::Blue, "what was on row 8");
  const Screen before = screen();
  uint16_t value = 0;
  // Items: '1' '0' '0' '1' ENTER 'x' Alt-D '7' ENTER.
  enter(value, {keys("1001"), Key::Enter, 'x', Key::AltD, '7', Key::Enter});

  ASSERT_EQ(RANGE_MESSAGE.size(), 68U);
  // Item 5 is the 'x', so this is the screen while the message waits for a key. The 'x' only
  // dismisses it: the field still reads "1001" at item 6.
  const Screen& message = console.screen_at_key(5);
  EXPECT_TRUE(cells_are(message, 1, MESSAGE_ROW, std::string(6, ' ') + RANGE_MESSAGE +
                                                     std::string(6, ' '),
                        MESSAGE_ATTR));
  EXPECT_TRUE(cells_are(message, FIELD_COLUMN, FIELD_ROW, field_of("1001"), FIELD_ATTR));

  const Screen& after = console.screen_at_key(6);
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    EXPECT_EQ(after.at(column, MESSAGE_ROW), before.at(column, MESSAGE_ROW)) << column;
  }
  EXPECT_TRUE(cells_are(after, FIELD_COLUMN, FIELD_ROW, field_of("1001"), FIELD_ATTR));
  // The typed text is kept with the cursor behind its fourth character: 9 + 4 = 13.
  EXPECT_EQ(after.cursor, (CellPosition{13, FIELD_ROW}));

  // Alt-D emptied the field before the '7'; otherwise the digit would have followed "1001".
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(ui.entry_empty);
  // The single beep belongs to the refused 1001. The 'x' that dismisses the message adds none.
  EXPECT_EQ(beeps(), 1U);
}

TEST_F(NumberEntryTest, EscAfterTheMessageBringsBackTheOldValue) {
  uint16_t value = 12;
  // "12" + "000" overwrites to 12000; ESC dismisses the message.
  enter(value, {keys("000"), Key::Enter, Key::Esc, '5', Key::Enter});
  // Items: '0' '0' '0' ENTER ESC '5' ENTER.
  EXPECT_TRUE(cells_are(console.screen_at_key(4), FIELD_COLUMN, FIELD_ROW, field_of("12000"),
                        FIELD_ATTR));
  EXPECT_EQ(console.screen_at_key(4).row_text(MESSAGE_ROW), message_row(RANGE_MESSAGE));
  // Unlike the 'x' in the test above, ESC on the message discards the typed text and starts again
  // from the value, "12". The '5' is then appended, which gives 125.
  EXPECT_TRUE(cells_are(console.screen_at_key(5), FIELD_COLUMN, FIELD_ROW, field_of("12"),
                        FIELD_ATTR));
  EXPECT_EQ(console.screen_at_key(5).row_text_trimmed(MESSAGE_ROW), "");
  EXPECT_EQ(value, 125);
}

TEST_F(NumberEntryTest, EscLeavesTheValueAndRedrawsTheTextOfThatPass) {
  uint16_t value = 12;
  enter(value, {'3', Key::Esc});
  EXPECT_EQ(value, 12);
  EXPECT_EQ(ui.last_exit_key, key::Esc);
  EXPECT_FALSE(ui.entry_empty);
  EXPECT_TRUE(cells_are(screen(), FIELD_COLUMN, FIELD_ROW, field_of("12"), FIELD_ATTR));

  // The flag follows the text the entry started with, not what was typed: zero opens as an empty
  // field, so ESC reports empty although a '4' was entered.
  uint16_t empty = 0;
  enter(empty, {'4', Key::Esc});
  EXPECT_EQ(empty, 0);
  EXPECT_TRUE(ui.entry_empty);

  // Starts with entry_empty still true from the entry before, so the check below shows that an
  // entry sets the flag anew.
  uint16_t clicked = 12;
  enter(clicked, {'3', mouse_click(RIGHT_BUTTON)});
  EXPECT_EQ(clicked, 12);
  // The right button is no ESC: the field's text, "12", is taken as the number,
  // and the empty flag of the entry before does not stay.
  EXPECT_EQ(ui.last_exit_key, KEY_RIGHT_BUTTON);
  EXPECT_FALSE(ui.entry_empty);
  EXPECT_TRUE(cells_are(screen(), FIELD_COLUMN, FIELD_ROW, field_of("12"), FIELD_ATTR));
}

TEST_F(NumberEntryTest, ValidNumbersAreStored) {
  uint16_t value = 0;
  enter(value, {keys("250"), Key::Enter});
  EXPECT_EQ(value, 250);
  EXPECT_FALSE(ui.entry_empty);

  // The value is now 250 and the field opens with that text, so Alt-D has to clear it before
  // typing. 1000 is the maximum itself and is accepted, here by the left button instead of ENTER.
  enter(value, {Key::AltD, keys("1000"), mouse_click(LEFT_BUTTON)});
  EXPECT_EQ(value, 1000);

  // A letter is refused on the way.
  enter(value, {Key::AltD, '9', 'a', '8', Key::Enter});
  EXPECT_EQ(value, 98);
  // An entry that ended too early would leave items in the queue.
  EXPECT_EQ(console.items_left(), 0U);
}

TEST_F(NumberEntryTest, EmptyFieldIsAnInvalidNumberWhenNotAllowed) {
  // The setting lives in ui and not in the question, so it has to be changed before the entry
  // starts.
  ui.field_settings.empty_allowed = false;
  uint16_t value = 0;
  enter(value, {Key::Enter, Key::Esc, Key::Enter});
  EXPECT_TRUE(cells_are(console.screen_at_key(1), 1, MESSAGE_ROW, message_row(INVALID_MESSAGE),
                        MESSAGE_ATTR));
  // The message has 40 characters, which leaves 20 blanks on each side of the 80 columns.
  EXPECT_EQ(console.screen_at_key(1).find(INVALID_MESSAGE)->column, 21);
  // ESC on the message puts the value's text, "0", into the field.
  EXPECT_TRUE(cells_are(console.screen_at_key(2), FIELD_COLUMN, FIELD_ROW, field_of("0"),
                        FIELD_ATTR));
  EXPECT_EQ(value, 0);
  // The second ENTER accepts the "0" that ESC brought back. A shown zero is a number, so the entry
  // does not count as empty.
  EXPECT_FALSE(ui.entry_empty);
}

// Each case ends with one key, so screen_at_key(0) shows the field as it opened, after the
// adjustments. The ESC cases show that an adjusted value is written back even when the entry is
// abandoned: 250 in 100 to 200 comes back as 100, not as 200.
TEST_F(NumberEntryTest, RangeIsAdjustedBeforeTheEntry) {
  struct Case {
    const char* name;
    uint16_t value, minimum, maximum;
    Key ending;         // the one key of the entry
    std::string shown;  // the field at that key
    uint16_t result;
  };
  const Case cases[] = {
      {"maximum 0 is 65535", 65535, 0, 0, Key::Enter, "65535", 65535},
      {"minimum not below maximum is 0", 5, 10, 10, Key::Enter, "5", 5},
      {"value below the minimum starts as the minimum", 50, 100, 200, Key::Enter, "100", 100},
      {"value above the maximum starts as the minimum", 250, 100, 200, Key::Enter, "100", 100},
      {"ESC keeps the value in range", 150, 100, 200, Key::Esc, "150", 150},
      {"ESC leaves a value below the range as the minimum", 50, 100, 200, Key::Esc, "100", 100},
      {"ESC leaves a value above the range as the minimum", 250, 100, 200, Key::Esc, "100",
       100},
  };
  for (const Case& c : cases) {
    // A new console and ui for each case keep item numbers, screen and flags from carrying over.
    ScriptedConsole fresh({c.ending});
    TextUi fresh_ui{fresh};
    start_text_ui(fresh_ui);
    uint16_t value = c.value;
    number_entry(fresh_ui, area_question_in(c.minimum, c.maximum), value);
    EXPECT_TRUE(cells_are(fresh.screen_at_key(0), FIELD_COLUMN, FIELD_ROW, field_of(c.shown),
                          FIELD_ATTR))
        << c.name;
    EXPECT_EQ(value, c.result) << c.name;
  }
}

TEST_F(NumberEntryTest, RangeMessageNamesTheAdjustedRange) {
  // Items: Alt-D, five digits, ENTER, ESC (on the message), ESC.
  script({Key::AltD, keys("65536"), Key::Enter, Key::Esc, Key::Esc});
  uint16_t value = 7;
  // Minimum 9 with maximum 0 shows the order of the adjustments. The maximum becomes 65535 first;
  // were the minimum checked before that, 9 would not be below 0 and would be reset to 0.
  NumberField wider = area_question_in(9, 0);
  wider.width = 6;
  number_entry(ui, wider, value);
  EXPECT_EQ(console.screen_at_key(7).row_text(MESSAGE_ROW),
            message_row("Error value must be in the range 9 to 65535 - press any key to resume"));
  // The value below the minimum became the minimum: ESC on the message brings
  // it back, and ESC on the field leaves it.
  EXPECT_TRUE(cells_are(console.screen_at_key(8), FIELD_COLUMN, FIELD_ROW,
                        std::string("9").append(dots(5)), FIELD_ATTR));
  EXPECT_EQ(value, 9);
}

TEST_F(NumberEntryTest, MonochromeMessagesAreWhite) {
  // Items 0 to 3 are the digits and item 4 is ENTER, so the message stands at item 5. The first
  // ESC answers it and the second leaves the field.
  ScriptedConsole mono({keys("2000"), Key::Enter, Key::Esc, Key::Esc});
  TextUi mono_ui{mono, VideoAdapter::monochrome};
  start_text_ui(mono_ui);
  uint16_t value = 3;
  number_entry(mono_ui, AREA_QUESTION, value);
  EXPECT_TRUE(cells_are(mono.screen_at_key(5), 1, MESSAGE_ROW, message_row(RANGE_MESSAGE), 0x0F));
  EXPECT_EQ(value, 3);
}

TEST_F(NumberEntryTest, ZeroIsShownWhenZeroAsBlankIsOff) {
  // With this off, zero opens as the text "0" instead of an empty field, so a plain ENTER accepts
  // a number and entry_empty stays false.
  ui.field_settings.zero_as_blank = false;
  uint16_t value = 0;
  enter(value, {Key::Enter});
  EXPECT_TRUE(cells_are(console.screen_at_key(0), FIELD_COLUMN, FIELD_ROW, field_of("0"),
                        FIELD_ATTR));
  EXPECT_FALSE(ui.entry_empty);
}

TEST_F(NumberEntryTest, BoxedEntryPutsTheFieldInsideTheBox) {
  script({keys("42"), Key::Enter});
  uint16_t value = 0;
  number_entry(ui,
               {.column = 10,
                .row = 5,
                .width = 5,
                .prompt = "Area",
                .box_style = 2,
                .minimum = 0,
                .maximum = 1000},
               value);
  // The literal is split because the 'A' of "Area" would otherwise be read as another digit of the
  // hex escape. The box edge is at column 10, the prompt at 11 to 14, the field at 15 to 19 and
  // the right edge at 20.
  EXPECT_TRUE(cells_are(screen(), 10, 5, "\xBA" "Area", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 15, 5, field_of("42"), FIELD_ATTR));
  EXPECT_TRUE(cells_are(screen(), 20, 5, "\xBA", 0x0F));
  EXPECT_EQ(value, 42);
}

}  // namespace
}  // namespace qx::testing
