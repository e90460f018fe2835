// HDR and IDX record operations: each opens its file, works on one record through
// the working storage, and closes the file again.
#include "common/file_database.h"

#include <optional>
#include <span>
#include <utility>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx {

namespace {

uint32_t record_size_of(DatabaseKind kind) {
  return kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
}

// The HDR or IDX file; when it cannot be opened, `failure` says which and why.
std::optional<DosFile> open_record_file(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                        RecordResult& failure) {
  const std::string path = db.name_of(kind, area);
  DosResult<DosFile> opened = db.files.open(path, record_size_of(kind));
  if (opened.ok()) return std::move(opened.value);
  failure = RecordResult{RecordOutcome::not_opened, kind, opened.code, path};
  return std::nullopt;
}

// Record numbers are 1-based; record 0 does not exist, so reaching for it is a
// read past the start, reported like one past the end.
void seek_record(DosFile& file, RecordNumber record) {
  check(record == RecordNumber::none ? DOS_READ_PAST_END : file.seek(value_of(record) - 1u), "seek",
        file.dos_path());
}

// Writes `bytes` as record r of the area's file, r = 0 after the last whole
// record (at the true end, also past 65535 records, so nothing is overwritten).
RecordResult write_working_record(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                  RecordNumber record, std::span<const uint8_t> bytes,
                                  bool& ready) {
  RecordResult result{RecordOutcome::done, kind, DOS_OK, {}};
  if (!ready) return RecordResult{RecordOutcome::not_read, kind, DOS_OK, {}};
  std::optional<DosFile> file = open_record_file(db, kind, area, result);
  if (!file) return result;
  if (record == RecordNumber::none) {
    const DosResult<uint64_t> count = file->size_in_records();
    check(count.code, "size", file->dos_path());
    check(file->seek(count.value), "seek", file->dos_path());
  } else {
    seek_record(*file, record);
  }
  check(file->write_record(bytes), "write", file->dos_path());
  close_checked(*file);
  ready = false;
  return result;
}

}  // namespace

FileDatabase::FileDatabase(FileSystem& file_system, std::string base_path)
    : files(file_system),
      file_base_path(std::move(base_path)),
      description_buffer(DESCRIPTION_BUFFER_SIZE, 0) {}

RecordResult mark_record(FileDatabase& db, AreaNumber area, RecordNumber record, uint8_t flag,
                         bool restore_buffer) {
  db.hdr_ready_ = false;
  RecordResult result{RecordOutcome::done, DatabaseKind::hdr, DOS_OK, {}};
  std::optional<DosFile> file = open_record_file(db, DatabaseKind::hdr, area, result);
  if (!file) return result;
  seek_record(*file, record);
  check(file->read_record(db.working_hdr.bytes), "read", file->dos_path());
  const uint8_t old_flags = db.working_hdr.flags();
  db.working_hdr.set_flags(old_flags | flag);
  seek_record(*file, record);
  check(file->write_record(db.working_hdr.bytes), "write", file->dos_path());
  if (restore_buffer) db.working_hdr.set_flags(old_flags);
  close_checked(*file);
  db.hdr_ready_ = true;
  return result;
}

RecordResult mark_record_deleted(FileDatabase& db, AreaNumber area, RecordNumber record) {
  return mark_record(db, area, record, FILE_DELETED, true);
}

RecordResult mark_record_not_available(FileDatabase& db, AreaNumber area, RecordNumber record) {
  return mark_record(db, area, record, FILE_NOT_AVAILABLE, false);
}

RecordResult write_hdr_record(FileDatabase& db, AreaNumber area, RecordNumber record) {
  return write_working_record(db, DatabaseKind::hdr, area, record, db.working_hdr.bytes,
                              db.hdr_ready_);
}

RecordResult take_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record) {
  db.idx_ready_ = false;
  RecordResult result{RecordOutcome::done, DatabaseKind::idx, DOS_OK, {}};
  std::optional<DosFile> file = open_record_file(db, DatabaseKind::idx, area, result);
  if (!file) return result;
  seek_record(*file, record);
  check(file->read_record(db.working_idx.bytes), "read", file->dos_path());
  seek_record(*file, record);
  check(file->write_record(IdxRecord{}.bytes), "write", file->dos_path());
  close_checked(*file);
  db.idx_ready_ = true;
  return result;
}

RecordResult write_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record) {
  return write_working_record(db, DatabaseKind::idx, area, record, db.working_idx.bytes,
                              db.idx_ready_);
}

}  // namespace qx
