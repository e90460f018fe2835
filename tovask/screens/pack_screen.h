// The pack as the screens run it: the percentage on row 24 from column 40,
// then the held list's rows carried over to the new record numbers. An area
// the BBS kept writing to is left as it was, and row 24 says so until a key.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

void pack_area(TovaskState& state, AreaNumber area);

}  // namespace qx::tovask
