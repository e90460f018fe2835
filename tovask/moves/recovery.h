// What a start of tovask does with a journal (move_journal.h) left by a run
// that did not end as it should: a crash, a power cut or a run-time stop.
//
//   a move, "moving"     the file still in the source directory (a copy that
//                        did not finish): the target's partial copy goes and
//                        the source records are written back as they were.
//                        The file only in the target: the database step is
//                        undone and done again, whole.
//   a move, "returning"  the file is given back (give_back.h) to the end.
//   a pack, "packing"    the working files go; the database is as it was.
//   a pack, "publishing" the working files still there are published.
//
// The operator reads one line saying what was done; then the journal goes.
// A journal that is damaged, or stale (journal_checks.h), is left in place: the
// start says so in one line and stops before it writes anything.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

// True when a journal was found and dealt with.
bool recover_interrupted_job(TovaskState& state);

}  // namespace qx::tovask
