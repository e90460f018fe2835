// Reading one whole key from the console: both codes of an extended key are
// taken together, so a cursor key never passes for the letter its scan code
// equals, nor a letter for a cursor key.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "platform/console/keys.h"

namespace qx {

// The next key as typed.
Key read_whole_key(Console& console);

// The next key; a plain key is upper-cased (a to z only, dos_upper), so the
// screens compare against one case.
Key read_key_press(Console& console);

// Reads keys until a plain key whose upper-cased character is one of `accepted`
// (ENTER is "\r", ESC "\x1b"); extended keys and every other key are passed over.
Key read_one_of(Console& console, std::string_view accepted);

}  // namespace qx
