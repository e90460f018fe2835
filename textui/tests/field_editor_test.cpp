// The one-line field editor: editing keys in both modes, acceptance and cancel,
// refused characters, the kinds of field, and the cursor it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

// The tovask field: columns 9 to 13 of row 7, black on light grey.
constexpr int COLUMN = 9, ROW = 7, WIDTH = 5;
// Light grey background 7 times 16 plus black foreground 0.
constexpr uint8_t FIELD_ATTR = 0x70;
// The tests that need another kind of field copy this one and change the kind, so the position and
// colours they check stay the same.
constexpr TextField DIGITS_FIELD{.column = COLUMN,
                                 .row = ROW,
                                 .width = WIDTH,
                                 .colours = {colour::Black, colour::LightGray},
                                 .kind = FieldKind::digits};
// Character 250 is what the editor shows in field positions that hold no text.
const std::string DOT(1, static_cast<char>(250));

std::string dots(int count) { return repeat_char(count, 250); }

class FieldEditorTest : public ToolkitTest {
 protected:
  // Edits a digits field holding text with the script; returns the text after.
  std::string edit(std::string text, std::initializer_list<ScriptItem> items,
                   FieldKind kind = FieldKind::digits) {
    script(items);
    TextField field = DIGITS_FIELD;
    field.kind = kind;
    edit_field(ui, field, text);
    return text;
  }
};

// One run of the editor: the text it starts with, the input played to it, and the text, exit key
// and number of beeps expected afterwards. The exit key is 13 for Enter, 27 for ESC, 133 for the
// left mouse button and 132 for the right one.
struct EditCase {
  const char* name;
  std::string start;
  std::vector<ScriptItem> keys;
  std::string expected;
  uint8_t exit_key;
  size_t beeps;
};

// GoogleTest finds this by its name and argument type, and then shows the case's name in its
// output instead of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditKeysTest : public FieldEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeysTest, GivesTheText) {
  const EditCase& c = GetParam();
  console.add(c.keys);
  // Needed before the edit because some cases move the cursor or end the entry with the mouse.
  init_mouse(ui);
  std::string text = c.start;
  edit_field(ui, DIGITS_FIELD, text);
  EXPECT_EQ(text, c.expected);
  EXPECT_EQ(ui.last_exit_key, c.exit_key);
  EXPECT_EQ(beeps(), c.beeps);
  // The field is left showing the text it ended with.
  EXPECT_TRUE(cells_are(screen(), COLUMN, ROW,
                        c.expected.substr(0, WIDTH) + dots(WIDTH - static_cast<int>(c.expected.size())),
                        FIELD_ATTR));
  // Input left over would mean that the editor ended before the last key of the case.
  EXPECT_EQ(console.items_left(), 0U);
}

// The cursor starts behind the text, or on the last position when the field is full. So "12345"
// with 9 and 8 typed becomes 12349 and then 12348, the cursor staying on position 5. With "123" it
// starts at position 4: Left twice leads to position 2, and 9 gives 193. In the case with mouse
// pushes, the pointer's resting place is (40, 13); the move to column 37 counts as one Left, to
// position 3, so 9 gives 129.
const EditCase EDIT_CASES[] = {
    {"typing appends", "12", {keys("34"), Key::Enter}, "1234", 13, 0},
    {"overwrite at a full field replaces the last digit and stays there",
     "12345", {'9', '8', Key::Enter}, "12348", 13, 0},
    {"insert at a full field places nothing and does not beep",
     "12345", {Key::Ins, '9', Key::Home, '7', Key::Enter}, "12345", 13, 0},
    {"insert in the middle", "1234", {Key::Home, Key::Ins, '9', Key::Enter}, "91234", 13, 0},
    {"overwrite from Home", "123", {Key::Home, '9', Key::Enter}, "923", 13, 0},
    {"Del removes at the cursor", "12345", {Key::Home, Key::Del, Key::Enter}, "2345", 13, 0},
    {"Del behind the text does nothing", "123", {Key::Del, Key::Enter}, "123", 13, 0},
    {"backspace removes left of the cursor", "123", {Key::Backspace, Key::Enter}, "12", 13, 0},
    {"backspace at position 1 does nothing", "123", {Key::Home, Key::Backspace, Key::Enter},
     "123", 13, 0},
    {"End goes behind the text", "123", {Key::Home, Key::End, '4', Key::Enter}, "1234", 13, 0},
    {"End at a full field goes to the last position", "12345",
     {Key::Home, Key::End, '9', Key::Enter}, "12349", 13, 0},
    {"Left twice, then overwrite", "123", {Key::Left, Key::Left, '9', Key::Enter}, "193", 13, 0},
    {"Right stops behind the text", "12", {Key::Right, Key::Right, '9', Key::Enter}, "129", 13, 0},
    {"Right moves over the text", "123", {Key::Home, Key::Right, '9', Key::Enter}, "193", 13, 0},
    {"Left stops at position 1", "12", {Key::Home, Key::Left, '9', Key::Enter}, "92", 13, 0},
    {"Alt-D empties the field", "123", {Key::AltD, '7', Key::Enter}, "7", 13, 0},
    {"ESC restores the text", "123", {'4', Key::Home, Key::Del, Key::Esc}, "123", 27, 0},
    {"a refused letter beeps and is not placed", "1", {'a', Key::Space, '2', Key::Enter}, "12",
     13, 2},
    {"Up and F1 beep", "1", {Key::Up, Key::F1, Key::Enter}, "1", 13, 2},
    {"the left button accepts", "1", {'2', mouse_click(LEFT_BUTTON)}, "12", 133, 0},
    {"the right button cancels", "1", {'2', mouse_click(RIGHT_BUTTON)}, "1", 132, 0},
    {"pushes up and down are ignored, left and right move", "123",
     {mouse_move(40, 16), mouse_move(40, 10), mouse_move(37, 13), '9', Key::Enter}, "129", 13, 0},
    {"a text longer than the field is cut", "1234567", {Key::Enter}, "12345", 13, 0},
};

INSTANTIATE_TEST_SUITE_P(EditingKeys, EditKeysTest, ::testing::ValuesIn(EDIT_CASES));

TEST_F(FieldEditorTest, DrawsTheFieldAndPlacesTheCursorBehindTheText) {
  // The screen is recorded as each key is asked for: index 0 shows the field before Ins, 1 after
  // Ins, 2 after Home.
  script({Key::Ins, Key::Home, Key::Enter});
  // A position outside the field and a shape the editor does not use, so the last check can tell a
  // restored cursor from one left by the editor.
  console.goto_xy(3, 20);
  set_cursor_shape(ui, 0, 15);
  std::string text = "12";
  edit_field(ui, DIGITS_FIELD, text);

  const Screen& first = console.screen_at_key(0);
  EXPECT_TRUE(cells_are(first, COLUMN, ROW, "12" + dots(3), FIELD_ATTR));
  // The cell right behind the field must stay a plain light grey blank: the dots end at the
  // field's width.
  EXPECT_EQ(first.at(COLUMN + WIDTH, ROW), (Cell{' ', 0x07}));
  // Column 9 plus the two characters of the text.
  EXPECT_EQ(first.cursor, (CellPosition{11, ROW}));
  EXPECT_EQ(first.cursor_first_line, 6);  // overwrite mode: underline
  EXPECT_EQ(first.cursor_last_line, 7);
  const Screen& after_ins = console.screen_at_key(1);
  EXPECT_EQ(after_ins.cursor_first_line, 4);  // insert mode: half block
  EXPECT_EQ(after_ins.cursor_last_line, 7);
  EXPECT_EQ(console.screen_at_key(2).cursor, (CellPosition{COLUMN, ROW}));

  // The cursor goes back where it was, in the shape it had.
  EXPECT_EQ(read_cursor(ui), (CursorState{3, 20, 0, 15}));
}

TEST_F(FieldEditorTest, EscIsRefusedWhenNotAllowed) {
  ui.field_settings.esc_allowed = false;
  // ESC and the right button both ask to cancel, so each is refused with a beep, and the entry
  // goes on until Enter commits the 5.
  console.add({Key::Esc, mouse_click(RIGHT_BUTTON), '5', Key::Enter});
  init_mouse(ui);
  std::string text = "1";
  edit_field(ui, DIGITS_FIELD, text);
  EXPECT_EQ(text, "15");
  EXPECT_EQ(beeps(), 2U);
}

TEST_F(FieldEditorTest, AnExitKeyOtherThanEscCommits) {
  ui.field_settings.exit_keys.set(high_key_code(scan::Down));
  // ESC is put among the exit keys on purpose: it must still cancel rather than commit.
  ui.field_settings.exit_keys.set(key::Esc);
  // One script serves two edits. The first takes 7 and ends on Down with the text committed; the
  // second takes 8 and then ESC, which brings back the 7 it started with.
  console.add({'7', Key::Down, '8', Key::Esc});
  std::string text;
  edit_field(ui, DIGITS_FIELD, text);
  EXPECT_EQ(text, "7");
  EXPECT_EQ(ui.last_exit_key, high_key_code(scan::Down));
  edit_field(ui, DIGITS_FIELD, text);
  EXPECT_EQ(text, "7");
  EXPECT_EQ(ui.last_exit_key, key::Esc);
}

// Calls the character check directly, without running the editor. The position counts from 1, and
// the text is what the field holds before the character is placed.
TEST_F(FieldEditorTest, KindsAcceptTheirCharacters) {
  struct Case {
    FieldKind kind;
    char ch;
    int position;
    std::string text;
    bool accepted;
  };
  // The answer can depend on more than the character. A minus sign is taken at position 1 but
  // refused at position 2 behind "5", and a decimal point is taken behind "1" but refused behind
  // "1.", which already has one. The last case uses a kind outside those named here, which must
  // refuse even a digit.
  const Case cases[] = {
      {FieldKind::printable, ' ', 1, "", true},
      {FieldKind::printable, '~', 1, "", true},
      {FieldKind::printable, '\x7f', 1, "", false},
      {FieldKind::printable, '\x1f', 1, "", false},
      {FieldKind::yes_no, 'Y', 1, "", true},
      {FieldKind::yes_no, 'N', 1, "", true},
      {FieldKind::yes_no, 'X', 1, "", false},
      {FieldKind::letters, ' ', 2, "a", true},
      {FieldKind::letters, 'q', 1, "", true},
      {FieldKind::letters, 'Q', 1, "", true},
      {FieldKind::letters, '1', 1, "", false},
      {FieldKind::signed_number, '-', 1, "", true},
      {FieldKind::signed_number, '+', 1, "5", true},
      {FieldKind::signed_number, '-', 2, "5", false},
      {FieldKind::signed_number_too, '7', 3, "12", true},
      {FieldKind::signed_number, '.', 1, "", false},
      {FieldKind::decimal, '.', 2, "1", true},
      {FieldKind::decimal, '.', 3, "1.", false},
      {FieldKind::decimal, '-', 1, "", true},
      {FieldKind::digits, '0', 1, "", true},
      {FieldKind::digits, '9', 4, "123", true},
      {FieldKind::digits, '-', 1, "", false},
      {FieldKind::digits, 'a', 1, "", false},
      {static_cast<FieldKind>(9), '1', 1, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field_accepts(c.kind, static_cast<uint8_t>(c.ch), c.position, c.text), c.accepted)
        << "kind " << int{static_cast<uint8_t>(c.kind)} << " char " << int{c.ch} << " at "
        << c.position;
  }
}

TEST_F(FieldEditorTest, UpperCaseKindTakesLettersUpperCased) {
  // Digits pass this kind unchanged, so the 1 stays while a and b become capitals.
  EXPECT_EQ(edit("", {keys("ab1"), Key::Enter}, FieldKind::upper), "AB1");
}

TEST_F(FieldEditorTest, YesNoKindEndsOnTheLetterAndCommitsIt) {
  // The x is refused with the single beep expected below. The y replaces the N, is stored as a
  // capital, and ends the entry without Enter, so the exit key is the letter itself.
  script({Key::Ins, 'x', 'y'});
  std::string answer = "N";
  edit_field(ui,
             {.column = 40,
              .row = 24,
              .width = 1,
              .colours = {colour::White, colour::Blue},
              .kind = FieldKind::yes_no},
             answer);
  EXPECT_EQ(answer, "Y");
  EXPECT_EQ(ui.last_exit_key, 'Y');
  EXPECT_EQ(beeps(), 1U);
  EXPECT_TRUE(cells_are(screen(), 40, 24, "Y", 0x1F));
  // Ins does not switch to insert mode in this kind (insert mode would refuse
  // the letter in a full field).
  EXPECT_EQ(console.screen_at_key(2).cursor_first_line, 6);
}

TEST_F(FieldEditorTest, MaskedKindShowsSquaresButKeepsTheText) {
  // Index 1 is the screen while Enter is awaited, so c is already shown as the third square. The
  // returned text must hold the real characters.
  EXPECT_EQ(edit("ab", {'c', Key::Enter}, FieldKind::masked), "abc");
  const std::string squares(3, static_cast<char>(254));
  EXPECT_TRUE(cells_are(console.screen_at_key(1), COLUMN, ROW, squares + dots(2), FIELD_ATTR));
  EXPECT_TRUE(cells_are(screen(), COLUMN, ROW, squares + dots(2), FIELD_ATTR));
}

TEST_F(FieldEditorTest, NonDefaultSettingsChangeTheStart) {
  ui.field_settings.cursor_at_start = true;
  // The cursor starts on the 1, so the 9 overwrites it.
  EXPECT_EQ(edit("123", {'9', Key::Enter}), "923");

  // Settings stay in ui from one edit to the next, so the previous one is switched off before
  // another is tried.
  ui.field_settings.cursor_at_start = false;
  ui.field_settings.insert_default = true;
  // Insert mode is already on without Ins, so after Home the 9 pushes the text right instead of
  // replacing the 1.
  EXPECT_EQ(edit("123", {Key::Home, '9', Key::Enter}), "9123");

  ui.field_settings.insert_default = false;
  ui.field_settings.clear_on_first_key = true;
  // The 4 wipes out 123 before it is placed; the 5 is no longer a first key and is appended.
  EXPECT_EQ(edit("123", {'4', '5', Key::Enter}), "45");
}

TEST_F(FieldEditorTest, RightJustifiedFieldEndsAtTheLastColumn) {
  ui.field_settings.right_justify = true;
  EXPECT_EQ(edit("", {keys("42"), Key::Enter}), "42");
  // Two digits in a field of five leave three dots, which stand before the text instead of behind
  // it.
  EXPECT_TRUE(cells_are(screen(), COLUMN, ROW, dots(3) + "42", FIELD_ATTR));
}

TEST_F(FieldEditorTest, FieldPastColumn80MovesLeft) {
  // A field of 5 from column 78 would end at column 82, so it starts at 76 and ends at 80. With no
  // text yet, the cursor waits on that moved first column.
  script({'1', Key::Enter});
  std::string text;
  edit_field(ui,
             {.column = 78,
              .row = 3,
              .width = 5,
              .colours = {colour::White, colour::Blue},
              .kind = FieldKind::digits},
             text);
  EXPECT_TRUE(cells_are(screen(), 76, 3, std::string("1").append(dots(4)), 0x1F));
  EXPECT_EQ(console.screen_at_key(0).cursor, (CellPosition{76, 3}));
}

}  // namespace
}  // namespace qx::testing
