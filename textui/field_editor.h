// The one-line input field: a text edited in place on the screen, with the
// cursor keys, Ins, Del, backspace and Alt-D, in overwrite or insert mode, taking
// only the characters its kind allows.
#pragma once

#include <cstdint>
#include <string>

#include "textui/field_settings.h"
#include "textui/text_ui.h"

namespace qx {

// Where a field stands on the screen, how it looks and what it takes.
struct TextField {
  int column = 1;
  int row = 1;
  int width = 1;  // positions, 1 to 80
  ColourPair colours{colour::Black, colour::LightGray};
  FieldKind kind = FieldKind::printable;
};

// Edits the text in the field.
// The text is changed only when the entry ends with acceptance: ENTER, the left
// button, another exit key other than ESC, or N or Y in a yes/no field. ESC and
// the right button cancel when esc_allowed. Sets last_exit_key; leaves the
// cursor where and as it was.
void edit_field(TextUi& ui, const TextField& place, std::string& text);

// Whether a field of the kind takes the character at the position (from 1)
// of the text it has now.
bool field_accepts(FieldKind kind, uint8_t ch, int position, const std::string& text);

}  // namespace qx
