// The mouse as the key reader uses it: present or not, its buttons and the cell
// under the pointer, moving the pointer, and the presses counted since last
// asked. The pointer is never shown.
#pragma once

#include "textui/text_ui.h"

namespace qx {

// Where the pointer rests between reads: a read tells a push or a wheel notch
// by how far the pointer went from here.
inline constexpr int MOUSE_REST_COLUMN = 40;
inline constexpr int MOUSE_REST_ROW = 13;
// Bits of the buttons.
inline constexpr int LEFT_BUTTON_BIT = 1, RIGHT_BUTTON_BIT = 2;

struct MouseReading {
  int buttons;  // 0 none, 1 left only, 2 right only, 3 both
  int column;   // the cell under the pointer, from 1
  int row;
};

// Sets mouse_present and the horizontal threshold of 1 column.
void init_mouse(TextUi& ui);
MouseReading read_mouse(TextUi& ui);
void place_mouse(TextUi& ui, int column, int row);
// The pointer back to its resting cell.
void rest_mouse(TextUi& ui);
// Button 0 left, 1 right. Asking clears the count.
bool presses_pending(TextUi& ui, int button);

}  // namespace qx
