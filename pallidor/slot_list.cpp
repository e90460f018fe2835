// Slot moves within the fixed list of 1000 positions. Positions are 1-based;
// index 0 of area_slots is never used.
#include "pallidor/slot_list.h"

#include <algorithm>

namespace qx::pallidor {
namespace {

auto slot_iterator(PallidorState& state, int position) {
  return state.area_slots.begin() + position;
}

// Moves position .. 999 down by one; position 1000 falls off.
void open_gap(PallidorState& state, int position) {
  std::move_backward(slot_iterator(state, position), slot_iterator(state, MAX_AREAS),
                     state.area_slots.end());
}

bool last_position_taken(const PallidorState& state) {
  return state.area_slots[MAX_AREAS].has_name();
}

}  // namespace

bool cut_area(PallidorState& state, int position) {
  if (state.cut_buffer.has_name() || !state.area_slots[position].has_name()) return false;
  state.cut_buffer = state.area_slots[position];
  remove_area(state, position);
  return true;
}

bool paste_area(PallidorState& state, int position) {
  if (!state.cut_buffer.has_name() || last_position_taken(state)) return false;
  open_gap(state, position);
  state.area_slots[position] = state.cut_buffer;
  state.cut_buffer = AreaSlot{};
  return true;
}

bool insert_blank_area(PallidorState& state, int position) {
  if (last_position_taken(state)) return false;
  open_gap(state, position);
  state.area_slots[position] = AreaSlot{};
  return true;
}

void remove_area(PallidorState& state, int position) {
  std::move(slot_iterator(state, position + 1), state.area_slots.end(),
            slot_iterator(state, position));
  state.area_slots[MAX_AREAS] = AreaSlot{};
}

int highest_named_position(const PallidorState& state) {
  for (int position = MAX_AREAS; position >= 1; --position) {
    if (state.area_slots[position].has_name()) return position;
  }
  return 0;
}

int last_used_position(const PallidorState& state) {
  if (state.extra_records > 0) return MAX_AREAS;
  return std::max(1, highest_named_position(state));
}

int put_back_cut_area(PallidorState& state) {
  if (!state.cut_buffer.has_name()) return 0;
  int position = highest_named_position(state) + 1;
  if (position > MAX_AREAS) {
    // Blank areas inserted after the cut filled the list to its end. The list
    // and the buffer hold at most 1000 areas of FILES.QX in 1001 places, so a
    // blank of this run (old number 0) exists: the last of them gives way, never
    // an unused area, whose record must stay, and the area goes to the end.
    int blank = MAX_AREAS;
    while (state.area_slots[blank].old_number != AreaNumber::none) --blank;
    remove_area(state, blank);
    position = MAX_AREAS;
  }
  open_gap(state, position);
  state.area_slots[position] = state.cut_buffer;
  state.cut_buffer = AreaSlot{};
  return position;
}

}  // namespace qx::pallidor
