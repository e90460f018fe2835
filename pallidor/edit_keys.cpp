// The list screen's key table.
#include "pallidor/edit_keys.h"

#include <utility>

#include "platform/console/key_press.h"

namespace qx::pallidor {
namespace {

// Movement keys are left out, so list_key gives none for them.
constexpr std::pair<Key, ListKey> EDIT_KEYS[] = {
    {Key::Left, ListKey::cut},   {Key::Right, ListKey::paste}, {Key::Ins, ListKey::insert},
    {Key::Del, ListKey::remove}, {Key::F1, ListKey::help},     {Key::Esc, ListKey::leave},
};

}  // namespace

ListKey list_key(Key key) {
  for (const auto& [edit_key, action] : EDIT_KEYS) {
    if (edit_key == key) return action;
  }
  return ListKey::none;
}

bool ask_yes(Console& console) {
  // Testing for N alone makes ENTER a yes along with Y; it relies on read_one_of giving a typed n
  // back as N.
  return read_one_of(console, "\rYN") != Key('N');
}

}  // namespace qx::pallidor
