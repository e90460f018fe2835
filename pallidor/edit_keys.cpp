// The yes/no questions of the list screen and of the save.
#include "pallidor/edit_keys.h"

#include "platform/console/key_press.h"

namespace qx::pallidor {

bool ask_yes(Console& console) {
  // Testing for N alone makes ENTER a yes along with Y; it relies on read_one_of giving a typed n
  // back as N.
  return read_one_of(console, "\rYN") != Key('N');
}

}  // namespace qx::pallidor
