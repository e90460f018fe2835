// Giving a moved file back to its source directory: used when a move's
// database step cannot be completed, and by the recovery of a move that was
// being given back (finish_moves.h).
#pragma once

#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Puts the file of a move journalled as "returning" back into the source
// directory: a rename, or a copy when the rename fails. The file went forward
// whole, so a name at the source as well is a copy back cut short. Can run
// again after a crash; a file already back is left as it is.
void return_file(BbsFiles& bbs, const FileMove& move);

}  // namespace qx::tovask
