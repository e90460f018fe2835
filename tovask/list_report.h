// The area listing of /LIST: every named area of FILES.QX with its number, in
// Tovask.Lst in the current directory.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

void write_area_listing(TovaskState& state);

}  // namespace qx::tovask
