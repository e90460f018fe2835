// The keys of the list screen and of its yes/no questions. A plain key and an
// extended key are told apart: a typed K does not cut, Ctrl-Left does not
// delete. The movement keys are the list window's own (ListWindow::move_by).
#pragma once

#include "platform/console/console.h"
#include "platform/console/keys.h"

namespace qx::pallidor {

enum class ListKey { none, cut, paste, insert, remove, help, leave };

// What a key does to the list beyond moving it; keys outside the table give
// ListKey::none.
ListKey list_key(Key key);

// Waits for Y, N or ENTER (which counts as Y), either case; other keys are ignored.
bool ask_yes(Console& console);

}  // namespace qx::pallidor
