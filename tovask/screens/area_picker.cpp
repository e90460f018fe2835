// The area picker's key loop: the list moves under the fixed bar and every key
// that acts redraws the whole screen from the state.
#include "tovask/screens/area_picker.h"

#include "platform/console/key_press.h"
#include "tovask/screens/list_input.h"
#include "tovask/screens/picker_actions.h"
#include "tovask/screens/picker_drawing.h"

namespace qx::tovask {

namespace {


struct LetterKey {
  Key key;
  void (*action)(TovaskState&);
};

// With no area at all only ESC and F1 act: these need an area under the bar.
constexpr LetterKey AREA_KEYS[] = {
    {Key::Enter, choose_area},
    {'C', ask_clear_tags},
    {'F', find_area},
    {'P', pack_bar_area},
};

// Acts on one key; false for a key that does nothing (no redraw then).
bool act_on_key(TovaskState& state, Key key) {
  if (key == Key::F1) {
    show_picker_help(state);
    return true;
  }
  if (state.areas.area_count == 0) return false;
  if (state.picker.move_by(key, MAX_AREAS)) return true;
  for (const LetterKey& letter : AREA_KEYS) {
    if (letter.key != key) continue;
    letter.action(state);
    return true;
  }
  return false;
}

// Waits for a key or mouse action that acts; false for ESC.
bool act_on_next_input(TovaskState& state) {
  for (;;) {
    const ListInput input = read_list_input(state);
    if (!input.from_key) {
      if (apply_mouse(state.picker, FIRST_LIST_ROW, state.areas.area_count, input)) return true;
    } else if (input.key == Key::Esc) {
      return false;
    } else if (act_on_key(state, input.key)) {
      return true;
    }
  }
}

}  // namespace

void area_picker(TovaskState& state) {
  state.picker.top = 1;
  do {
    draw_area_picker(state);
  } while (act_on_next_input(state));
}

}  // namespace qx::tovask
