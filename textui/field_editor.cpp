// The one-line input field editor.
#include "textui/field_editor.h"

#include <algorithm>

#include "platform/console/cp437.h"
#include "platform/files/dos_name.h"
#include "textui/cursor.h"
#include "textui/key_reader.h"
#include "textui/screen_write.h"
#include "textui/text_shapes.h"

namespace qx {

namespace {

// Shown for each character of a masked field.
constexpr uint8_t MASK_CHAR = CP437_SMALL_SQUARE;

bool is_digit(uint8_t ch) { return ch >= '0' && ch <= '9'; }
bool is_letter(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool is_sign(uint8_t ch) { return ch == '+' || ch == '-'; }

// One entry in progress: the field's place and look, and the text as edited.
struct FieldEdit {
  int column;
  int row;
  int width;
  uint8_t attribute;
  FieldKind kind;
  bool masked;
  std::string text;
  int position;  // from 1, at most one past the text's end
  bool insert_mode;
  // Set by the first character placed; cursor and delete keys leave it alone.
  bool typed_any = false;

  int length() const { return static_cast<int>(text.size()); }
};

// Covers the full width on each call, so fill characters replace whatever a deletion left at the
// end. The text must be no longer than the width.
void draw_field(TextUi& ui, const FieldEdit& field, const std::string& text) {
  std::string shown = field.masked ? std::string(text.size(), static_cast<char>(MASK_CHAR)) : text;
  shown += repeat_char(field.width - static_cast<int>(shown.size()), ui.field_settings.fill_char);
  write_at_attr(ui, field.column, field.row, field.attribute, shown);
}

// The text after the entry, right-aligned in fill characters.
void draw_right_justified(TextUi& ui, const FieldEdit& field, const std::string& text) {
  const std::string fill = repeat_char(field.width, ui.field_settings.fill_char);
  write_at_attr(ui, field.column, field.row, field.attribute, fill);
  // In a field of width 5 at column 10, "42" starts at column 13 and ends in the last cell, 14.
  write_at_attr(ui, field.column + field.width - static_cast<int>(text.size()), field.row,
                field.attribute, text);
}

void show_mode_cursor(TextUi& ui, bool insert_mode) {
  if (insert_mode) {
    insert_cursor(ui);
  } else {
    overwrite_cursor(ui);
  }
}

// Expects a character that field_accepts has passed. Overwriting is an erase followed by an
// insert: "abc" at position 2 with x becomes "axc", position 3. One past the end there is nothing
// to erase, so the character is appended.
void place_char(const TextUi& ui, FieldEdit& field, uint8_t ch) {
  if (ui.field_settings.clear_on_first_key && !field.typed_any && ch != 'N' && ch != 'Y') {
    field.text.clear();
    field.position = 1;
  }
  field.typed_any = true;
  const auto at = static_cast<size_t>(field.position - 1);
  if (field.insert_mode) {
    if (field.length() >= field.width) {
      return;  // a full field takes nothing more in insert mode, and says nothing
    }
  } else if (field.position <= field.length()) {
    field.text.erase(at, 1);
  }
  field.text.insert(at, 1, static_cast<char>(ch));
  // The cursor stops in the last cell, so in overwrite mode further typing replaces the last
  // character: width 3, "abc" at position 3, then x and y, gives "aby".
  if (field.position < field.width) {
    ++field.position;
  }
}

enum class Outcome { go_on, accept, cancel };

// One key of the entry, applied to the field.
Outcome apply_key(TextUi& ui, FieldEdit& field, uint8_t code) {
  switch (code) {
    case KEY_MOUSE_RIGHT:
    case KEY_RIGHT:
      // The cursor may stand one past the text but not outside the field: with "ab" in width 5 it
      // stops at 3, with "abcde" at 5.
      if (field.position < field.width && field.position <= field.length()) {
        ++field.position;
      }
      return Outcome::go_on;
    case KEY_MOUSE_LEFT:
    case KEY_LEFT:
      field.position = std::max(field.position - 1, 1);
      return Outcome::go_on;
    case KEY_HOME:
      field.position = 1;
      return Outcome::go_on;
    case KEY_END:
      // A cursor in the last cell is already as far right as it can go, because the text reaches
      // at least the cell before it.
      if (field.position < field.width) {
        field.position = std::min(field.length() + 1, field.width);
      }
      return Outcome::go_on;
    case KEY_INS:
      if (field.kind != FieldKind::yes_no) {
        field.insert_mode = !field.insert_mode;
        show_mode_cursor(ui, field.insert_mode);
      }
      return Outcome::go_on;
    case KEY_DEL:
      if (field.position <= field.length()) {
        field.text.erase(static_cast<size_t>(field.position - 1), 1);
      }
      return Outcome::go_on;
    case key::Backspace:
      // The position moves first, so the erase hits the character left of the old cursor: "abc" at
      // position 3 becomes "ac" at position 2.
      if (field.position > 1) {
        --field.position;
        field.text.erase(static_cast<size_t>(field.position - 1), 1);
      }
      return Outcome::go_on;
    case KEY_ALT_D:
      field.text.clear();
      field.position = 1;
      return Outcome::go_on;
    case key::Esc:
    case KEY_RIGHT_BUTTON:
      if (ui.field_settings.esc_allowed) {
        return Outcome::cancel;
      }
      beep(ui);
      return Outcome::go_on;
    // With the default exit_keys, edit_field ends the entry before these codes get here; this case
    // makes them accept when the set lacks them.
    case key::Enter:
    case KEY_LEFT_BUTTON:
      return Outcome::accept;
    // Swallowed in silence here, as the character check below would otherwise judge them as text.
    case KEY_MOUSE_UP:
    case KEY_MOUSE_DOWN:
      return Outcome::go_on;
    default:
      break;
  }
  if (!field_accepts(field.kind, code, field.position, field.text)) {
    beep(ui);
    return Outcome::go_on;
  }
  place_char(ui, field, code);
  return field.kind == FieldKind::yes_no ? Outcome::accept : Outcome::go_on;
}

}  // namespace

// Judges one character against the text before it is placed. A sign passes at position 1 alone,
// and a decimal field holding "1.5" refuses another point.
bool field_accepts(FieldKind kind, uint8_t ch, int position, const std::string& text) {
  const bool printable = ch >= 32 && ch <= 126;
  const bool leading_sign = is_sign(ch) && position == 1;
  switch (kind) {
    case FieldKind::printable:
    case FieldKind::upper:
    case FieldKind::masked:
      return printable;
    case FieldKind::yes_no:
      // Lower case does not match, so the caller must convert the key first, as edit_field does.
      return ch == 'N' || ch == 'Y';
    case FieldKind::letters:
      return ch == ' ' || is_letter(ch);
    case FieldKind::signed_number:
    case FieldKind::signed_number_too:
      return is_digit(ch) || leading_sign;
    case FieldKind::decimal:
      return is_digit(ch) || leading_sign || (ch == '.' && text.find('.') == std::string::npos);
    case FieldKind::digits:
      return is_digit(ch);
  }
  return false;  // a kind the toolkit does not know takes nothing
}

// Edits a copy in a loop of draw, place cursor, read key, apply, and writes it back on acceptance
// alone. After a cancel the final redraw therefore shows the caller's old text again.
void edit_field(TextUi& ui, const TextField& place, std::string& text) {
  const FieldSettings& settings = ui.field_settings;
  ui.entry_empty = false;
  const int width = std::clamp(place.width, 1, TEXT_MAX);
  // Moves a field that would cross the right edge to the left: on an 80-column screen, width 10 at
  // column 75 starts at 71.
  const int column = std::min(place.column, SCREEN_COLUMNS + 1 - width);
  // A masked field is edited as a printable one with the masked flag set. Text beyond the width is
  // cut here, and acceptance stores the cut form.
  FieldEdit field{column,
                  place.row,
                  width,
                  make_attribute(place.colours.foreground, place.colours.background),
                  place.kind == FieldKind::masked ? FieldKind::printable : place.kind,
                  place.kind == FieldKind::masked,
                  text.substr(0, static_cast<size_t>(width)),
                  1,
                  settings.insert_default};
  if (!settings.cursor_at_start) {
    // In width 5, "abc" opens at position 4, just after the text, and "abcde" at 5, on its last
    // character.
    field.position = std::min(field.length() + 1, width);
  }

  const CursorState saved_cursor = read_cursor(ui);
  show_mode_cursor(ui, field.insert_mode);
  uint8_t code = 0;
  Outcome outcome = Outcome::go_on;
  while (outcome == Outcome::go_on) {
    draw_field(ui, field, field.text);
    goto_cell(ui, field.column + field.position - 1, field.row);
    code = get_key(ui);
    if (field.kind == FieldKind::upper || field.kind == FieldKind::yes_no) {
      code = static_cast<uint8_t>(dos_upper(static_cast<char>(code)));
    }
    // Exit keys are tested before the editing keys, so a code in the set ends the entry whatever
    // apply_key would do with it; ESC in the set cancels even when esc_allowed is off.
    if (settings.exit_keys.test(code)) {
      outcome = code == key::Esc ? Outcome::cancel : Outcome::accept;
    } else {
      outcome = apply_key(ui, field, code);
    }
  }

  ui.last_exit_key = code;
  if (outcome == Outcome::accept) {
    text = field.text;
  }
  // Relies on the order of FieldKind, where kinds after letters are numeric. Masked has a higher
  // number still, but it became printable above, so it goes through draw_field and stays hidden.
  if (settings.right_justify && field.kind > FieldKind::letters) {
    draw_right_justified(ui, field, text.substr(0, static_cast<size_t>(width)));
  } else {
    draw_field(ui, field, text.substr(0, static_cast<size_t>(width)));
  }
  goto_cell(ui, saved_cursor.column, saved_cursor.row);
  set_cursor_shape(ui, saved_cursor.first_line, saved_cursor.last_line);
}

}  // namespace qx
