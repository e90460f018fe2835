// The movement keys of the lists, one table for all of them.
#include "platform/console/list_window.h"

namespace qx {

namespace {

// Maps a movement key to one ListWindow operation through a table that also holds the resulting
// direction. move_by runs the operation, then records the direction, and returns whether the key
// was a movement key.
enum class Move { up, down, page_up, page_down, first, last };

struct MovementKey {
  Key key;
  Move move;
  bool moving_up;
};

// Home is marked as moving down and End as moving up: from either end of a list, that is the way
// back into it.
constexpr MovementKey MOVEMENT_KEYS[] = {
    {Key::Up, Move::up, true},        {Key::Down, Move::down, false},
    {Key::PgUp, Move::page_up, true}, {Key::PgDn, Move::page_down, false},
    {Key::Home, Move::first, false},  {Key::End, Move::last, true},
};

}  // namespace

bool ListWindow::move_by(Key key, int last_row) {
  for (const MovementKey& movement : MOVEMENT_KEYS) {
    if (movement.key != key) continue;
    switch (movement.move) {
      case Move::up:
        move(-1);
        break;
      case Move::down:
        move(1);
        break;
      case Move::page_up:
        page_up();
        break;
      case Move::page_down:
        page_down();
        break;
      case Move::first:
        to_first();
        break;
      case Move::last:
        to_last(last_row);
        break;
    }
    moving_up = movement.moving_up;
    return true;
  }
  // For other keys moving_up keeps its earlier value.
  return false;
}

}  // namespace qx
