// HDR and IDX record operations: each opens its file, works on one record through
// the working storage, and closes the file again.
#include "common/file_database.h"

#include <optional>
#include <span>
#include <utility>

#include "platform/run_time_error.h"

namespace qx {

namespace {

constexpr int MESSAGE_MS = 2000;

uint32_t record_size_of(DatabaseKind kind) {
  return kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
}

// The HDR or IDX file; when it cannot be opened the operator gets "Error
// Reading HDR" (or IDX) with a beep where the cursor stands, for two seconds.
std::optional<DosFile> open_record_file(FileDatabase& db, DatabaseKind kind, int area) {
  DosResult<DosFile> opened = db.files.open(db.name_of(kind, area), record_size_of(kind));
  if (opened.ok()) return std::move(opened.value);
  db.console.write("Error Reading " + std::string(kind_text(kind)) + "\a");
  db.console.delay(MESSAGE_MS);
  return std::nullopt;
}

// Record numbers are 1-based; record 0 does not exist, so reaching for it is a
// read past the start, reported like one past the end.
void seek_record(DosFile& file, uint16_t record) {
  check(record == 0 ? DOS_READ_PAST_END : file.seek(record - 1u), "seek " + file.dos_path());
}

void close_checked(DosFile& file) {
  const std::string path = file.dos_path();
  check(file.close(), "close " + path);
}

// Writes `bytes` as record r of the area's file, r = 0 after the last whole
// record (at the true end, also past 65535 records, so nothing is overwritten).
RecordOutcome write_working_record(FileDatabase& db, DatabaseKind kind, int area,
                                   uint16_t record, std::span<const uint8_t> bytes,
                                   bool& ready) {
  if (!ready) return RecordOutcome::not_read;
  std::optional<DosFile> file = open_record_file(db, kind, area);
  if (!file) return RecordOutcome::not_opened;
  if (record == 0) {
    const DosResult<uint64_t> count = file->size_in_records();
    check(count.code, "size " + file->dos_path());
    check(file->seek(count.value), "seek " + file->dos_path());
  } else {
    seek_record(*file, record);
  }
  check(file->write_record(bytes), "write " + file->dos_path());
  close_checked(*file);
  ready = false;
  return RecordOutcome::done;
}

}  // namespace

FileDatabase::FileDatabase(FileSystem& file_system, Console& screen_console,
                           std::string base_path)
    : files(file_system),
      console(screen_console),
      file_base_path(std::move(base_path)),
      description_buffer(DESCRIPTION_BUFFER_SIZE, 0) {}

RecordOutcome mark_record(FileDatabase& db, int area, uint16_t record, uint8_t flag,
                          bool restore_buffer) {
  db.hdr_ready_ = false;
  std::optional<DosFile> file = open_record_file(db, DatabaseKind::hdr, area);
  if (!file) return RecordOutcome::not_opened;
  seek_record(*file, record);
  check(file->read_record(db.working_hdr.bytes), "read " + file->dos_path());
  const uint8_t old_flags = db.working_hdr.flags();
  db.working_hdr.set_flags(old_flags | flag);
  seek_record(*file, record);
  check(file->write_record(db.working_hdr.bytes), "write " + file->dos_path());
  if (restore_buffer) db.working_hdr.set_flags(old_flags);
  close_checked(*file);
  db.hdr_ready_ = true;
  return RecordOutcome::done;
}

RecordOutcome mark_record_deleted(FileDatabase& db, int area, uint16_t record) {
  return mark_record(db, area, record, FILE_DELETED, true);
}

RecordOutcome mark_record_not_available(FileDatabase& db, int area, uint16_t record) {
  return mark_record(db, area, record, FILE_NOT_AVAILABLE, false);
}

RecordOutcome write_hdr_record(FileDatabase& db, int area, uint16_t record) {
  return write_working_record(db, DatabaseKind::hdr, area, record, db.working_hdr.bytes,
                              db.hdr_ready_);
}

RecordOutcome take_idx_record(FileDatabase& db, int area, uint16_t record) {
  db.idx_ready_ = false;
  std::optional<DosFile> file = open_record_file(db, DatabaseKind::idx, area);
  if (!file) return RecordOutcome::not_opened;
  seek_record(*file, record);
  check(file->read_record(db.working_idx.bytes), "read " + file->dos_path());
  seek_record(*file, record);
  check(file->write_record(IdxRecord{}.bytes), "write " + file->dos_path());
  close_checked(*file);
  db.idx_ready_ = true;
  return RecordOutcome::done;
}

RecordOutcome write_idx_record(FileDatabase& db, int area, uint16_t record) {
  return write_working_record(db, DatabaseKind::idx, area, record, db.working_idx.bytes,
                              db.idx_ready_);
}

}  // namespace qx
