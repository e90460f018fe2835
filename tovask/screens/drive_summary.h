// The per-drive summary ("!" in the file list, and before each file of a run of
// files with individual areas), and the "Hit Any Key" wait on the message row.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// Recounts the tag totals and fills the screen with one row per drive in use:
// files and kilobytes given an individual area on it, and its free space.
void show_drive_summary(TovaskState& state);

// "Hit Any Key : " on the message row in white on red, a key, then the row cleared.
void wait_key_on_message_row(TovaskState& state);

}  // namespace qx::tovask
