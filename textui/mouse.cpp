// The mouse driver as the toolkit sees it. The console reports the pointer by
// cell already, so no pixel arithmetic is needed here.
#include "textui/mouse.h"

namespace qx {

void init_mouse(TextUi& ui) {
  ui.mouse_present = ui.console.mouse_present();
  ui.threshold = 1;
}

MouseReading read_mouse(TextUi& ui) {
  const MouseState state = ui.console.read_mouse();
  return {state.buttons & 3, state.column, state.row};
}

void place_mouse(TextUi& ui, int column, int row) { ui.console.place_mouse(column, row); }

void rest_mouse(TextUi& ui) { place_mouse(ui, MOUSE_REST_COLUMN, MOUSE_REST_ROW); }

bool presses_pending(TextUi& ui, int button) { return ui.console.presses_pending(button); }

}  // namespace qx
