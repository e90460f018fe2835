// Reading the area table at start, with a running percentage.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// The title rows, "Reading FILES.QX", then rows 1 to area_count from FILES.QX
// (at most MAX_AREAS; a FILES.QX with more named areas says that only the first
// ones are shown) and the drives in use.
void read_area_table(TovaskState& state);

}  // namespace qx::tovask
