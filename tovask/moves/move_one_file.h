// One file of a move, the same for every way in: the checks (open, room,
// exists), the rename or the block copy into the target directory, then the
// database step. Each file's move is journalled before the file leaves, so a
// crash at any point is finished or undone at the next start.
#pragma once

#include "tovask/bbs_files.h"
#include "tovask/file_table.h"
#include "tovask/moves/move_job.h"
#include "tovask/moves/move_watcher.h"

namespace qx::tovask {

// The file of `file` from the job's source to its target, its records with it.
// A TXT file that cannot be opened ends the run (Halt) once the watcher was told.
// The journal of a whole move goes without a flush of its directory
// (let_go_of_move_journal): the job ends with the pack of the source, whose
// journal flushes it.
FileMoveReport move_one_file(BbsFiles& bbs, const MoveJob& job, const FileEntry& file,
                             MoveWatcher& watcher);

}  // namespace qx::tovask
