/*
 * Gathers keys, wheel turns and clicks into one ListInput and carries it out on a list.
 * read_list_input waits until there is something to report. act_on_input then sends a key to the
 * screen's own table and leaves the rest to apply_mouse, whose answer decides between a redraw and
 * nothing.
 */
#include "tovask/screens/list_input.h"

#include "textui/mouse.h"

namespace qx::tovask {

namespace {

// The pointer is put back to rest before every wait; a wheel notch moves it two
// rows (the terminal's step), so a notch is told from a stray pixel of motion.
constexpr int ROWS_PER_NOTCH = 2;

}  // namespace

ListInput read_list_input(TovaskState& state) {
  Console& console = state.console;
  if (!state.ui.mouse_present) return ListInput{.key = read_key_press(console)};
  rest_mouse(state.ui);
  for (;;) {
    if (console.key_pressed()) return ListInput{.key = read_key_press(console)};
    const MouseState mouse = console.read_mouse();
    if ((mouse.buttons & LEFT_BUTTON_BIT) != 0 && mouse.press_row > 0) {
      // Runs until no press is pending, so a quick double click moves the list once.
      while (console.presses_pending(0)) {
      }
      rest_mouse(state.ui);
      return ListInput{.from_key = false, .key = {}, .wheel_rows = 0, .clicked_row = mouse.press_row};
    }
    // The division drops the remainder: one row off rest gives 0, five rows down give 2, three
    // rows up give -1.
    const int notches = (mouse.row - MOUSE_REST_ROW) / ROWS_PER_NOTCH;
    if (notches != 0) {
      rest_mouse(state.ui);
      return ListInput{.from_key = false, .key = {}, .wheel_rows = notches, .clicked_row = 0};
    }
    console.await_input();
  }
}

bool apply_mouse(ListWindow& list, int first_screen_row, int last_row, const ListInput& input) {
  if (input.wheel_rows != 0) {
    list.move(input.wheel_rows);
    return true;
  }
  const int line = input.clicked_row - first_screen_row;
  const int row = list.top + line;
  if (line < 0 || line >= list.lines || row < 1 || row > last_row) return false;
  list.show_row(row);
  return true;
}

KeyOutcome act_on_input(TovaskState& state, const ListScreen<TovaskState>& screen, ListWindow& list,
                        int last_row, const ListInput& input) {
  if (input.from_key) return screen.act_on_key(state, input.key);
  return apply_mouse(list, FIRST_LIST_ROW, last_row, input) ? KeyOutcome::redraw
                                                            : KeyOutcome::ignored;
}

}  // namespace qx::tovask
