// Giving a moved file back to its source area: used when a move's database step
// cannot be completed, and by the recovery of a move that was being given back.
#pragma once

#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Journals the move as "returning", puts the file back into the source
// directory (a rename, or a copy when the rename fails) and writes the source
// records back as they were, with the target's files cut back. Every step can
// run again after a crash.
void give_file_back(BbsFiles& bbs, FileMove move);

}  // namespace qx::tovask
