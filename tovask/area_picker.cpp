// The area picker's key loop: the list moves under the fixed bar and every key
// that acts redraws the whole screen from the state.
#include "tovask/area_picker.h"

#include "platform/console/key_press.h"
#include "tovask/list_input.h"
#include "tovask/picker_actions.h"
#include "tovask/picker_drawing.h"

namespace qx::tovask {

namespace {

constexpr int FIRST_LIST_ROW = 2;

enum class Move { up, down, page_up, page_down, first, last };

struct MovementKey {
  uint8_t scan_code;
  Move move;
};

constexpr MovementKey MOVEMENT_KEYS[] = {
    {scan::Up, Move::up},       {scan::Down, Move::down}, {scan::PgUp, Move::page_up},
    {scan::PgDn, Move::page_down}, {scan::Home, Move::first}, {scan::End, Move::last},
};

// Past either end, the next drawing's clamp stops the bar on the first or last area.
void apply(ListWindow& list, Move move) {
  switch (move) {
    case Move::up: list.move(-1); break;
    case Move::down: list.move(1); break;
    case Move::page_up: list.page_up(); break;
    case Move::page_down: list.page_down(); break;
    case Move::first: list.to_first(); break;
    case Move::last: list.to_last(MAX_AREAS); break;
  }
}

struct LetterKey {
  uint8_t character;
  void (*action)(TovaskState&);
};

// With no area at all only ESC and F1 act: these need an area under the bar.
constexpr LetterKey AREA_KEYS[] = {
    {key::Enter, choose_area},
    {'C', ask_clear_tags},
    {'F', find_area},
    {'P', pack_bar_area},
};

// Acts on one key; false for a key that does nothing (no redraw then).
bool act_on_key(TovaskState& state, KeyPress key) {
  if (key.is_extended(scan::F1)) {
    show_picker_help(state);
    return true;
  }
  if (state.area_count == 0) return false;
  if (key.extended) {
    for (const MovementKey& movement : MOVEMENT_KEYS) {
      if (movement.scan_code != key.code) continue;
      apply(state.picker, movement.move);
      return true;
    }
    return false;
  }
  for (const LetterKey& letter : AREA_KEYS) {
    if (letter.character != key.code) continue;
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
      if (apply_mouse(state.picker, FIRST_LIST_ROW, state.area_count, input)) return true;
    } else if (input.key.is_plain(key::Esc)) {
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
