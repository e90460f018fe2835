// The file list of the loaded area: ten files around a bar fixed on row 7, the
// description of the file under the bar, the area's totals and the tag totals.
// Here files are tagged for a move, given individual areas, searched for, and
// the per-drive summary is shown.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Opens with file_list_top 1 (tags and individual areas as they are in the
// table); returns on ESC, which leaves the list held as loaded_area, or after
// the run of files with individual areas (Alt-M).
void file_list_screen(TovaskState& state);

}  // namespace qx::tovask
