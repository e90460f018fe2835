// The shape of every list screen of the programs: a picture drawn from the
// state, the movement keys of its list window, and a table of the other keys.
// Each key acts on the state and says what the screen does next; a key that
// does nothing leaves the picture as it is, so the screen is not drawn again.
#pragma once

#include <span>

#include "platform/console/keys.h"

namespace qx {

enum class KeyOutcome {
  ignored,  // the key does nothing: no redraw
  redraw,
  leave,
};

template <typename State>
struct ListKey {
  Key key;
  KeyOutcome (*act)(State&);
  // The key does nothing while the list has no row.
  bool needs_a_row = false;
};

// A key that acts and then has the picture drawn again.
template <auto action>
KeyOutcome redrawn(auto& state) {
  action(state);
  return KeyOutcome::redraw;
}

template <typename State>
struct ListScreen {
  void (*draw)(State&);
  // True when `key` is a movement key that moved the list (ListWindow::move_by).
  bool (*move)(State&, Key);
  std::span<const ListKey<State>> keys;
  bool (*has_rows)(const State&);

  KeyOutcome act_on_key(State& state, Key key) const {
    for (const ListKey<State>& entry : keys) {
      if (entry.key != key) continue;
      if (entry.needs_a_row && !has_rows(state)) return KeyOutcome::ignored;
      return entry.act(state);
    }
    return move(state, key) ? KeyOutcome::redraw : KeyOutcome::ignored;
  }

  // The picture, then inputs until one acts, over and over until one leaves.
  // `next_input` reads an input and gives its outcome: a key's through
  // act_on_key, or one of the screen's own for the mouse.
  template <typename NextInput>
  void run(State& state, NextInput next_input) const {
    for (;;) {
      draw(state);
      KeyOutcome outcome = KeyOutcome::ignored;
      while (outcome == KeyOutcome::ignored) outcome = next_input(state);
      if (outcome == KeyOutcome::leave) return;
    }
  }
};

}  // namespace qx
