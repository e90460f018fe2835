// ENTER in the file list: giving the file under the bar an area of its own (its
// individual area, moved with Alt-M), or taking it away with 0 or an empty field.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Asks for the area number in the MoveTo column of the bar's row until one is
// accepted. Refused, each with its message on row 25 and a key: a number that is
// no area, the list's own area, a CD-ROM area, and an area whose drive has less
// free space than what is already marked for it plus ROOM_MARGIN. An accepted
// number moves the bar one row the way the last movement key went.
void mark_individual_area(TovaskState& state);

}  // namespace qx::tovask
