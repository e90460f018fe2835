// Reading whole keys: both codes of an extended key are taken together.
#include "platform/console/key_press.h"

#include "platform/files/dos_name.h"

namespace qx {

// Three readers stacked on each other: this one joins the codes of a key, read_key_press folds its
// case, and read_one_of repeats that until a key is accepted.
Key read_whole_key(Console& console) {
  const uint8_t first = console.read_key();
  if (first == 0) return Key::extended(console.read_key());
  return Key::character(first);
}

Key read_key_press(Console& console) {
  const Key key = read_whole_key(console);
  if (key.is_extended()) return key;
  return Key::character(static_cast<uint8_t>(dos_upper(static_cast<char>(key.ch))));
}

Key read_one_of(Console& console, std::string_view accepted) {
  for (;;) {
    const Key key = read_key_press(console);
    // With an empty accepted set, or one of small letters only, the loop never ends.
    if (!key.is_extended() && accepted.find(static_cast<char>(key.ch)) != std::string_view::npos) {
      return key;
    }
  }
}

}  // namespace qx
