// The area picker, tovask's main screen: the areas around a fixed bar, the tag
// totals and the free space of the bar's drive; ENTER opens an area's file list
// or moves the tagged files there, P packs, F finds, C clears the tags.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Runs until ESC.
void area_picker(TovaskState& state);

}  // namespace qx::tovask
