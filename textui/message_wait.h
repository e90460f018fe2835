// A one-line message that stands until the operator answers it with any key,
// mouse button or mouse push, and then leaves the screen as it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/text_ui.h"

namespace qx {

// Shows the text (cut to 80) at (column, row), waits for one key code and puts
// the covered cells back. Returns the key code that dismissed the message.
uint8_t show_message_wait(TextUi& ui, int column, int row, int foreground, int background,
                          std::string_view text);

}  // namespace qx
