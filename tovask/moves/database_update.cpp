/*
 * Carries one file's records from the source database to the target's, passing the data from step
 * to step inside db and returning the first result that is not done, with the earlier steps left
 * in place.
 */
#include "tovask/moves/database_update.h"

namespace qx::tovask {

RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record) {
  if (RecordResult result = mark_record_deleted(db, source, record); !result.done()) return result;
  // The offset is read from db.working_hdr, which must hold this file's record by now.
  if (RecordResult result = read_description(db, source, db.working_hdr.description_offset());
      !result.done()) {
    return result;
  }
  if (RecordResult result = take_idx_record(db, source, record); !result.done()) return result;
  if (RecordResult result = append_description(db, target); !result.done()) return result;
  // RecordNumber::none: after the last whole record.
  if (RecordResult result = write_hdr_record(db, target, RecordNumber::none); !result.done()) {
    return result;
  }
  return write_idx_record(db, target, RecordNumber::none);
}

}  // namespace qx::tovask
