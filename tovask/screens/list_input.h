// What the operator does over one of tovask's two lists: a whole key, or, with
// the mouse, the wheel turned (one row a notch) or a line clicked (that line is
// brought under the bar). QX_MOUSE=0 turns the mouse off; then only keys come.
#pragma once

#include "platform/console/key_press.h"
#include "platform/console/list_screen.h"
#include "platform/console/list_window.h"
#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Both lists, the areas and an area's files, start on this screen row, below
// the title.
inline constexpr int FIRST_LIST_ROW = 2;

struct ListInput {
  bool from_key = true;
  Key key;
  int wheel_rows = 0;    // rows the list moves: below 0 up, above 0 down
  int clicked_row = 0;   // screen row of a left click; 0 for none
};

// Waits for a key or a mouse action.
ListInput read_list_input(TovaskState& state);

// Applies a mouse action to a list of rows 1 to last_row shown from screen row
// `first_screen_row`: true when the list moved (so the screen is drawn again).
// A click on a line that shows no row does nothing.
bool apply_mouse(ListWindow& list, int first_screen_row, int last_row, const ListInput& input);

// What `input` does on a list screen whose list starts at FIRST_LIST_ROW: a key
// acts through the screen's table, the mouse moves `list` over rows 1 to
// last_row (redraw) or does nothing (ignored).
KeyOutcome act_on_input(TovaskState& state, const ListScreen<TovaskState>& screen, ListWindow& list,
                        int last_row, const ListInput& input);

}  // namespace qx::tovask
