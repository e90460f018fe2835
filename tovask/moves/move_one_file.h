// One file of a move, the same for both ways in: the checks (open, room,
// exists), the rename or the block copy into the target directory, then the
// database step. Each file's move is journalled before the file leaves, so a
// crash at any point is finished or undone at the next start.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

// What differs between the move of the tagged files and the run of marked files.
struct MoveStyle {
  int target_row = 0;        // area_table row of the target: its drive for the room check
  int unable_colour = 0;     // foreground of "Unable To Open ", left by the caller's line
  bool tagged_move = false;  // after the room warning: the exists check (tagged) or a long pause
};

enum class FileMoveResult { moved, skipped };

// The file of file_table row `row` from source_path to target_path, its records
// from source_area to target_area.
FileMoveResult move_one_file(TovaskState& state, int row, const MoveStyle& style);

// source_path and target_path from the FILES.QX records of source_area and
// target_area, each ending with a backslash.
void read_move_paths(TovaskState& state);

}  // namespace qx::tovask
