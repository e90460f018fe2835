// The database side of a file move, or of a batch of them, as the journal sees
// it: what is taken down before the files leave (the source records, the
// target's sizes), how the database steps are undone from that, and the flush
// that makes the steps last.
#pragma once

#include <span>

#include "common/file_database.h"
#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Reads the source's HDR and IDX record of each move and the sizes of the
// target's three files into `moves` (one source and target for all), each
// file opened once, for writing, as the database step will open it. When a file cannot be opened, or the target's
// HDR and IDX are not whole records in step, the result says which (and
// nothing was changed); another damaged file is a run-time stop.
RecordResult capture_move_records(BbsFiles& bbs, std::span<FileMove> moves);

// Writes the source records of every move back as the journal holds them, cuts
// the target's files back to their sizes before the first database step, and
// flushes all five.
// A file is opened for writing only when it must change, so a file made
// read-only since does not keep a start from undoing a move that left it as it
// was. Running it twice does no harm.
void restore_move_records(BbsFiles& bbs, std::span<const FileMove> moves);

// The size of an area's database file in its records (TXT in bytes); a file
// that cannot be measured is a run-time stop.
uint64_t database_size(BbsFiles& bbs, DatabaseKind kind, AreaNumber area);

// Flushes the five files a database step changed, so the journal may move on.
void flush_move_records(BbsFiles& bbs, const FileMove& move);

}  // namespace qx::tovask
