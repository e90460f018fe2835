// Reading whole keys: both codes of an extended key are taken together.
#include "platform/console/key_press.h"

#include "platform/files/dos_name.h"

namespace qx {

KeyPress read_key_press(Console& console) {
  const uint8_t first = console.read_key();
  if (first == 0) return KeyPress{true, console.read_key()};
  return KeyPress{false, static_cast<uint8_t>(dos_upper(static_cast<char>(first)))};
}

KeyPress read_one_of(Console& console, std::string_view accepted) {
  for (;;) {
    const KeyPress key = read_key_press(console);
    if (!key.extended && accepted.find(static_cast<char>(key.code)) != std::string_view::npos) {
      return key;
    }
  }
}

}  // namespace qx
