// The one-line input field: a text edited in place on the screen, with the
// cursor keys, Ins, Del, backspace and Alt-D, in overwrite or insert mode, taking
// only the characters its kind allows.
#pragma once

#include <cstdint>
#include <string>

#include "textui/text_ui.h"

namespace qx {

// Edits the text at (column, row) in a field of width positions (1 to 80).
// The text is changed only when the entry ends with acceptance: ENTER, the left
// button, another exit key other than ESC, or N or Y in a yes/no field. ESC and
// the right button cancel when esc_allowed. Sets last_exit_key; leaves the
// cursor where and as it was.
void edit_field(TextUi& ui, int column, int row, int width, int foreground, int background,
                int kind, std::string& text);

// Whether a field of the kind takes the character at the position (from 1)
// of the text it has now.
bool field_accepts(int kind, uint8_t ch, int position, const std::string& text);

}  // namespace qx
