// The database side of one file move as the journal sees it: what is taken
// down before the file leaves (the source records, the target's sizes), how the
// database step is undone from that, and the flush that makes the step last.
#pragma once

#include "common/file_database.h"
#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Reads the source's HDR and IDX record of the move and the sizes of the
// target's three files into `move`, each file opened for writing as the
// database step will open it. When a file cannot be opened, or the target's
// HDR and IDX are not whole records in step, the result says which (and
// nothing was changed); another damaged file is a run-time stop.
RecordResult capture_move_records(BbsFiles& bbs, FileMove& move);

// Writes the source records back as the journal holds them, cuts the target's
// files back to their sizes before the database step, and flushes all five.
// A file is opened for writing only when it must change, so a file made
// read-only since does not keep a start from undoing a move that left it as it
// was. Running it twice does no harm.
void restore_move_records(BbsFiles& bbs, const FileMove& move);

// Flushes the five files a database step changed, so the journal may move on.
void flush_move_records(BbsFiles& bbs, const FileMove& move);

}  // namespace qx::tovask
