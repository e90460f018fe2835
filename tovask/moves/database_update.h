// The database step of a move: the moved file's HDR record, IDX record and
// description follow it from the source area's database to the target's, and
// the source keeps its records only as a deleted HDR record and a zeroed IDX
// record until the pack at the end of the run.
#pragma once

#include "common/file_database.h"
#include "tovask/tovask_state.h"

namespace qx::tovask {

// The seven steps, with the status on row 24 from column 47. Stops at the first
// file that cannot be opened and returns which; the caller shows it
// (show_record_failure) and undoes the step from the journal.
RecordResult copy_file_database_info(TovaskState& state, AreaNumber source, AreaNumber target,
                                     RecordNumber record);

// "Copying File Database Info..." from column 47 of row 24, where a failure
// message follows it.
void show_database_step(Console& console);

// The steps alone, drawing nothing.
RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record);

// "Error Reading HDR" or "Error Reading IDX" with a beep at the cursor and a
// two-second pause; for a TXT file the line "Error <code> Opening <path>".
void show_record_failure(TovaskState& state, const RecordResult& failure);

}  // namespace qx::tovask
