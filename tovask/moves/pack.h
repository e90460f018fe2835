// Packing an area's file database: its HDR and IDX files written anew without
// the records marked deleted.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

void pack_database(TovaskState& state, AreaNumber area);

}  // namespace qx::tovask
