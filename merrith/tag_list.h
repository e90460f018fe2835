// The tag list: the screen on which areas are tagged, and from which the change
// menu is opened.
#pragma once

#include "merrith/state.h"

namespace qx::merrith {

// The tag screen's key loop; returns on ESC.
void run_tag_list(MerrithState& state);

}  // namespace qx::merrith
