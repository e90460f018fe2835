#include "tovask/moves/database_update.h"

namespace qx::tovask {

RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record) {
  const int s = value_of(source);
  const int t = value_of(target);
  const uint32_t r = value_of(record);
  if (RecordResult result = mark_record_deleted(db, s, r); !result.done()) return result;
  if (RecordResult result = read_description(db, s, db.working_hdr.description_offset());
      !result.done()) {
    return result;
  }
  if (RecordResult result = take_idx_record(db, s, r); !result.done()) return result;
  if (RecordResult result = append_description(db, t); !result.done()) return result;
  if (RecordResult result = write_hdr_record(db, t, 0); !result.done()) return result;
  return write_idx_record(db, t, 0);
}

}  // namespace qx::tovask
