// The database step of a move: the moved file's HDR record, IDX record and
// description follow it from the source area's database to the target's, and
// the source keeps its records only as a deleted HDR record and a zeroed IDX
// record until the pack at the end of the run.
//
// The BBS may be uploading into the target meanwhile, each upload three
// appends (TXT, HDR, IDX) of its own. So the pair is appended only to an HDR
// and IDX of as many whole records, each append lands where the end is at its
// moment and says where, and when a node's upload came between our HDR and
// our IDX append the two IDX records change places, so both pairs stand
// together.
#pragma once

#include "common/file_database.h"
#include "common/numbers.h"

#include <vector>

namespace qx::tovask {

// The seven steps, drawing nothing. Stops at the first file that cannot be
// opened, or that is busy or full, and returns which; the caller undoes the
// step from the journal. Done, `landed` is the target's new HDR record.
RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record);

// The number of records of the area's HDR and IDX files (as `landed`) once
// they are whole and as many: a node's upload between its two appends is
// waited for a moment. Not opened (error 100) when one ends in a partial
// record, or they stay apart longer.
RecordResult records_in_step(FileDatabase& db, AreaNumber area);

// The whole records of the area's HDR or IDX file from position `from` (0 is
// the first record) to its end; a file that cannot be read is a run-time stop.
std::vector<HdrRecord> hdr_records_from(FileDatabase& db, AreaNumber area, uint64_t from);
std::vector<IdxRecord> idx_records_from(FileDatabase& db, AreaNumber area, uint64_t from);

// Whether `found` is the record tovask appended as `own`, but for what the
// BBS or the step change: where its description lies, the download count and
// the deleted mark.
bool is_own_record(const HdrRecord& found, const HdrRecord& own);

// Makes IDX record `position` (from 0) of the area `ours`, beside the HDR
// record there; `idx` holds the file's records from `from` on. Our record
// elsewhere moves there (move_idx_record); a move that a stop cut
// short (the other record twice, ours nowhere) is finished; an IDX append
// that never happened, or that a node's write landed on, is made again.
RecordResult pair_idx_with(FileDatabase& db, AreaNumber area, uint64_t from,
                           const std::vector<IdxRecord>& idx, uint64_t position,
                           const IdxRecord& ours);

// A TXT file that cannot be opened ends the run ("Error 2 Opening ..."); one
// that is busy or full, like any other failure, only keeps the file where it is.
inline bool ends_the_run(const RecordResult& failure) {
  return failure.kind == DatabaseKind::txt && failure.outcome == RecordOutcome::not_opened;
}

}  // namespace qx::tovask
