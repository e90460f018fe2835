// What the area picker's keys do besides moving the bar: ENTER (open the bar's
// area, show the held list again, or move the tagged files there), C (clear the
// tags), F (find an area below the bar), P (pack the bar's area) and F1 (help).
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

void choose_area(TovaskState& state);
void ask_clear_tags(TovaskState& state);
void find_area(TovaskState& state);
void pack_bar_area(TovaskState& state);
void show_picker_help(TovaskState& state);

}  // namespace qx::tovask
