// The edits of the area list, on the list alone: cut, paste, insert, remove and
// the put-back of a cut area. Every edit keeps the 1000 positions packed.
#pragma once

#include "pallidor/pallidor_state.h"

namespace qx::pallidor {

// Cut: only with an empty cut_buffer and a named area at the position. The
// following positions move up by one.
bool cut_area(PallidorState& state, int position);
// Paste: only with an area in cut_buffer, and never while position 1000 holds an
// area (it would fall off the list).
bool paste_area(PallidorState& state, int position);
// Insert a blank area at the position; refused while position 1000 holds an area.
bool insert_blank_area(PallidorState& state, int position);
// Take the position out; the following positions move up, 1000 becomes blank.
void remove_area(PallidorState& state, int position);

// The highest position with a named area, 0 when there is none.
int highest_named_position(const PallidorState& state);
// What a save writes: the highest named position, 1 when there is none, and all
// of MAX_AREAS when FILES.QX holds records behind area MAX_AREAS.
int last_used_position(const PallidorState& state);

// An area still in cut_buffer goes to the position behind the last named one
// (to position 1000 when blanks filled the list up to there); returns that
// position, or 0 when the buffer was empty.
int put_back_cut_area(PallidorState& state);

}  // namespace qx::pallidor
