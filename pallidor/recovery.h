// The start's recovery: what is done with a journal (journal.h) that a run left
// behind when it did not end as it should.
#pragma once

#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// Finishes a run that a crash or a stop interrupted, when Files.JNL is there, and
// tells the operator what was done. False when there was nothing to finish.
bool recover_interrupted_run(Console& console, PallidorState& state, FileSystem& files);

}  // namespace qx::pallidor
