// The list screen: the positions around the fixed bar, and the key loop that
// edits the list.
#pragma once

#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// The twenty list lines from the list window (clamped here).
void draw_slot_list(Console& console, PallidorState& state);
// The list screen's key loop; returns on ESC.
void edit_area_list(Console& console, PallidorState& state, FileSystem& files);

}  // namespace qx::pallidor
