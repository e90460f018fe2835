// Leaving the list: the put-back of a cut area and the save question.
#pragma once

#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// After the list: an area left in the buffer is put back, then the save
// question, then the save or the restore of this run's deletions.
void finish_editing(Console& console, PallidorState& state, FileSystem& files);

}  // namespace qx::pallidor
