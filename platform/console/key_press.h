// One whole key from the console: a plain key's character, upper-cased (a to z
// only), or an extended key's scan code. The two kinds are kept apart, so a
// cursor key never passes for the letter its scan code equals, nor a letter for
// a cursor key.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console/console.h"
#include "platform/console/key_codes.h"

namespace qx {

// A plain key is upper-cased (a to z only, dos_upper) before it is compared.
struct KeyPress {
  bool extended = false;
  uint8_t code = 0;

  bool is_plain(uint8_t character) const { return !extended && code == character; }
  bool is_extended(uint8_t scan_code) const { return extended && code == scan_code; }
};

KeyPress read_key_press(Console& console);

// Reads keys until a plain key whose upper-cased character is one of `accepted`
// (ENTER is "\r", ESC "\x1b"); extended keys and every other key are passed over.
KeyPress read_one_of(Console& console, std::string_view accepted);

}  // namespace qx
