// The area picker's picture: title row 1, twenty areas around the bar fixed on
// row 12, the key line, the tag totals with the free space of the bar's drive,
// and the ENTER prompt with the bar's area name.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Clamps the list first, so the bar stands on an area (on row 0 with no areas).
void draw_area_picker(TovaskState& state);

}  // namespace qx::tovask
