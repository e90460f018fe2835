// tovask, the area file transfer program: the operator picks an area, tags files
// in its list and moves them to another area, packs area databases, and with
// /LIST writes a listing of all areas.
#pragma once

#include "platform/console/console.h"
#include "platform/files/process.h"

namespace qx::tovask {

// The whole program: start-up, the area picker until ESC (or the listing with
// /LIST), the title rows left on the screen; returns the exit code (0). A failed
// file operation ends it with a RunTimeError.
int run_tovask(Console& console, Process& process);

struct TovaskState;
// The same on a state made by the caller (a test that stands in free space).
int run_tovask_on(TovaskState& state);

}  // namespace qx::tovask
