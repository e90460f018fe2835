// The tag screen as drawn from the state: the title bar, the list and its bar,
// the column header.
#pragma once

#include "merrith/state.h"

namespace qx::merrith {

// The tag screen from area_rows and the tag list's window (clamped here).
void draw_area_list(MerrithState& state);

}  // namespace qx::merrith
