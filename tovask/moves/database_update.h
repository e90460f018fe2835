// The database step of a move: the moved file's HDR record, IDX record and
// description follow it from the source area's database to the target's, and
// the source keeps its records only as a deleted HDR record and a zeroed IDX
// record until the pack at the end of the run.
#pragma once

#include "common/file_database.h"
#include "common/numbers.h"

namespace qx::tovask {

// The seven steps, drawing nothing. Stops at the first file that cannot be
// opened and returns which; the caller undoes the step from the journal.
RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record);

}  // namespace qx::tovask
