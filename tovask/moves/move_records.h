// The database side of a file move, or of a batch of them, as the journal sees
// it: what is taken down before the files leave (the source records, the
// target's sizes), how the database steps are undone or finished from that,
// and the flush that makes the steps last.
//
// The BBS stays online, so the target's files may have grown by uploads since
// the journal took their sizes. Undoing never cuts a file back to a size:
// tovask's own records are found past the sizes by their bytes (the journal
// holds them), and go only while they are still the last ones; otherwise they
// are marked deleted and their IDX records zeroed, for the next pack. A
// record that is not provably the batch's own is never touched.
#pragma once

#include <span>

#include "common/file_database.h"
#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Reads the source's HDR and IDX record of each move and the sizes of the
// target's three files into `moves` (one source and target for all), each
// file opened once, for writing, as the database step will open it. When a
// file cannot be opened, the target's HDR and IDX are not whole records in
// step, or the target's TXT file cannot take the first file's description
// within its 32-bit offsets (full), the result says which (and nothing was
// changed); another damaged file is a run-time stop.
RecordResult capture_move_records(BbsFiles& bbs, std::span<FileMove> moves);

// Whether the source's record of `move` is the one the journal holds: its
// bytes but for the deleted mark and the download count (the BBS counts
// downloads), and its IDX record as the journal holds it or zeroed (wholly or
// in part).
bool source_is_journals(BbsFiles& bbs, const FileMove& move);

// How the target's records of a move are undone: removed while they are the
// last ones, or never cut (a file found in neither directory).
enum class Undo { cut_when_last, never_cut };

// Undoes the database steps of `moves`, the last first: the target's records
// that are provably the move's own go (or are marked deleted), its
// description with the HDR record when it is the TXT file's last bytes, and
// each source record gets back its deleted mark and IDX record as the
// journal holds them. Flushes the five files. Running it twice does no harm.
void restore_move_records(BbsFiles& bbs, std::span<const FileMove> moves,
                          Undo undo = Undo::cut_when_last);

// For a move whose file is in the target: true when its step is whole (the
// target holds its live record), after a move of IDX records that a stop
// cut short is finished and the source's records are marked; false when the
// step is to be done again (nothing of it is in the target's HDR file).
bool finish_move_records(BbsFiles& bbs, const FileMove& move);

// The size of an area's database file in its records (TXT in bytes); a file
// that cannot be measured is a run-time stop.
uint64_t database_size(BbsFiles& bbs, DatabaseKind kind, AreaNumber area);

// Flushes the five files a database step changed, so the journal may move on.
void flush_move_records(BbsFiles& bbs, const FileMove& move);

}  // namespace qx::tovask
