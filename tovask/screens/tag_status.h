// The tagged line of the file list.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// "    Tagged : " with the count and the kilobytes on row 14, the individual
// areas counted again.
void show_tag_status(TovaskState& state);

}  // namespace qx::tovask
