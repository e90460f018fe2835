// Moving files out of the loaded area: all tagged files to the area under the
// picker's bar, or each file with an individual area to its own area. Both end
// by packing the source area's database.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// ENTER in the picker with files tagged; the target is the area under the bar.
// True when that is the source area itself: nothing moves and the caller shows
// the list again.
bool move_tagged_files(TovaskState& state);

// Alt-M in the file list, answered Y.
void marked_files_run(TovaskState& state);

}  // namespace qx::tovask
