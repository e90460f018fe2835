// Reading the keys of the list screen and of its yes/no questions. A plain key
// and an extended key are told apart: a typed K does not cut, Ctrl-Left does not
// delete. Both codes of an extended key are always taken.
#pragma once

#include "platform/console/console.h"

namespace qx::pallidor {

enum class ListKey {
  none,
  up,
  down,
  page_up,
  page_down,
  home,
  end,
  cut,
  paste,
  insert,
  remove,
  help,
  leave
};

// One key of the list screen; keys outside the table give ListKey::none.
ListKey read_list_key(Console& console);

// Waits for Y, N or ENTER (which counts as Y), either case; other keys are ignored.
bool ask_yes(Console& console);

}  // namespace qx::pallidor
