#include "tovask/moves/database_update.h"

#include <chrono>
#include <thread>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

// The file's size in bytes, or why it cannot be opened.
RecordResult bytes_in(FileDatabase& db, DatabaseKind kind, AreaNumber area) {
  const std::string path = db.name_of(kind, area);
  DosResult<DosFile> opened = db.files.open(path, 1);
  if (!opened.ok()) return {RecordOutcome::not_opened, kind, opened.code, path};
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, "size", path);
  close_checked(opened.value);
  return {RecordOutcome::done, kind, DOS_OK, path, size.value};
}

// The pair at the end of the target, our IDX record put beside our HDR record
// when a node's append came between them.
RecordResult append_pair(FileDatabase& db, AreaNumber target) {
  if (RecordResult in_step = records_in_step(db, target); !in_step.done()) return in_step;
  if (RecordResult result = append_description(db, target); !result.done()) return result;
  const RecordResult hdr = write_hdr_record(db, target, RecordNumber::none);
  if (!hdr.done()) return hdr;
  const RecordResult idx = write_idx_record(db, target, RecordNumber::none);
  if (!idx.done()) return idx;
  if (idx.landed != hdr.landed) {
    const RecordResult exchanged =
        exchange_idx_records(db, target, RecordNumber{static_cast<uint32_t>(idx.landed)},
                             RecordNumber{static_cast<uint32_t>(hdr.landed)});
    if (!exchanged.done()) return exchanged;
  }
  return hdr;
}

}  // namespace

RecordResult records_in_step(FileDatabase& db, AreaNumber area) {
  const auto until = std::chrono::steady_clock::now() + RECORD_LOCK_WAIT;
  for (;;) {
    const RecordResult hdr = bytes_in(db, DatabaseKind::hdr, area);
    if (!hdr.done()) return hdr;
    const RecordResult idx = bytes_in(db, DatabaseKind::idx, area);
    if (!idx.done()) return idx;
    for (const RecordResult* file : {&hdr, &idx}) {
      const uint64_t record_size = file->kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
      // Records appended behind a partial one would be read out of step.
      if (file->landed % record_size != 0) {
        return {RecordOutcome::not_opened, file->kind, DOS_READ_PAST_END, file->path};
      }
    }
    const uint64_t records = hdr.landed / HDR_RECORD_SIZE;
    if (records == idx.landed / IDX_RECORD_SIZE) return {RecordOutcome::done, DatabaseKind::hdr, DOS_OK, {}, records};
    if (std::chrono::steady_clock::now() >= until) {
      return {RecordOutcome::busy, DatabaseKind::idx, DOS_LOCK_VIOLATION, idx.path};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record) {
  if (RecordResult result = mark_record_deleted(db, source, record); !result.done()) return result;
  if (RecordResult result = read_description(db, source, db.working_hdr.description_offset());
      !result.done()) {
    return result;
  }
  if (RecordResult result = take_idx_record(db, source, record); !result.done()) return result;
  const uint16_t count = db.working_hdr.download_count();
  const RecordResult appended = append_pair(db, target);
  if (!appended.done()) return appended;
  // A look at the source record again: a download the BBS counted there
  // since it was read goes with the record, and a node that wrote the whole
  // record back over our mark loses the mark to this one.
  if (RecordResult again = mark_record_deleted(db, source, record); !again.done()) return again;
  if (db.working_hdr.download_count() != count) {
    const RecordResult counted =
        put_download_count(db, target, RecordNumber{static_cast<uint32_t>(appended.landed)},
                           db.working_hdr.download_count());
    if (!counted.done()) return counted;
  }
  return appended;
}

}  // namespace qx::tovask
