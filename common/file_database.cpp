// HDR and IDX record operations: each opens its file, works on one record through
// the working storage, and closes the file again.
//
// The BBS stays online meanwhile: its nodes append uploads and rewrite records
// (a download count) without knowing of us. So an append goes where the end is
// at the moment of the write (O_APPEND) and says where it landed, and a change
// to a record writes only the bytes it changes. Each write takes a byte-range
// lock on what it writes (the record, or the end of the file), which a node in
// a DOS emulator that maps its record locks onto ours waits for, and we for it.
#include "common/file_database.h"

#include <algorithm>
#include <optional>
#include <vector>
#include <span>
#include <thread>
#include <utility>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx {

namespace {

uint32_t record_size_of(DatabaseKind kind) {
  return kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
}

// The HDR or IDX file, its positions in bytes; when it cannot be opened,
// `failure` says which and why.
std::optional<DosFile> open_record_file(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                        RecordResult& failure) {
  const std::string path = db.name_of(kind, area);
  DosResult<DosFile> opened = db.files.open(path, 1);
  if (opened.ok()) return std::move(opened.value);
  failure = RecordResult{RecordOutcome::not_opened, kind, opened.code, path};
  return std::nullopt;
}

uint64_t file_bytes(DosFile& file) {
  const DosResult<uint64_t> size = file.size_in_records();
  check(size.code, "size", file.dos_path());
  return size.value;
}

// A lock on [offset, offset + length) (length 0: to the end and past it);
// false, with `failure` saying so, when the BBS held it past the wait.
bool lock_or_busy(DosFile& file, DatabaseKind kind, uint64_t offset, uint64_t length,
                  RecordResult& failure) {
  const DosCode code = file.lock_range(offset, length, RECORD_LOCK_WAIT);
  if (code == DOS_LOCK_VIOLATION) {
    failure = RecordResult{RecordOutcome::busy, kind, code, file.dos_path()};
    return false;
  }
  check(code, "lock", file.dos_path());
  return true;
}

// One record of an HDR or IDX file, open and locked for as long as it lives.
// Record numbers are 1-based; record 0 does not exist, so reaching for it is a
// read past the start, reported like one past the end.
struct LockedRecord {
  DosFile file;
  uint64_t start = 0;  // the record's first byte

  void read(std::span<uint8_t> bytes) {
    check(file.seek(start), "seek", file.dos_path());
    check(file.read_record(bytes), "read", file.dos_path());
  }
  // `bytes` at `field` bytes into the record, and nothing else of it.
  void write(size_t field, std::span<const uint8_t> bytes) {
    check(file.seek(start + field), "seek", file.dos_path());
    check(file.write_record(bytes), "write", file.dos_path());
  }
};

std::optional<LockedRecord> lock_record(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                        RecordNumber record, RecordResult& failure) {
  std::optional<DosFile> file = open_record_file(db, kind, area, failure);
  if (!file) return std::nullopt;
  check(record == RecordNumber::none ? DOS_READ_PAST_END : DOS_OK, "seek", file->dos_path());
  const uint64_t start = (value_of(record) - 1u) * uint64_t{record_size_of(kind)};
  if (!lock_or_busy(*file, kind, start, record_size_of(kind), failure)) return std::nullopt;
  return LockedRecord{std::move(*file), start};
}

// `bytes` as a new record after the last whole one: a partial record there is
// cut off first, so the new one starts where a record starts.
RecordResult append_record(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                           std::span<const uint8_t> bytes) {
  RecordResult result{RecordOutcome::done, kind, DOS_OK, {}};
  std::optional<DosFile> file = open_record_file(db, kind, area, result);
  if (!file) return result;
  const std::string path = file->dos_path();
  const uint64_t size = file_bytes(*file);
  if (!lock_or_busy(*file, kind, size, 0, result)) return result;
  if (size % bytes.size() != 0) {
    check(file->seek(size - size % bytes.size()), "seek", path);
    check(file->truncate(), "write", path);
  }
  const DosResult<DosFile::Appended> appended = file->append(bytes);
  check(appended.code, "write", path);
  if (appended.value.written != bytes.size() || appended.value.at % bytes.size() != 0) {
    // Cut back while it is the last thing in the file: a stump at the end
    // would put every later record out of step.
    if (appended.value.written > 0 &&
        file_bytes(*file) == appended.value.at + appended.value.written &&
        file->seek(appended.value.at) == DOS_OK) {
      (void)file->truncate();
    }
    throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + path};
  }
  close_checked(*file);
  result.landed = appended.value.at / bytes.size() + 1;
  return result;
}

// Writes `bytes` as record r of the area's file, r = 0 after the last whole
// record (at the true end, also past 65535 records, so nothing is overwritten).
RecordResult write_working_record(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                  RecordNumber record, std::span<const uint8_t> bytes,
                                  bool& ready) {
  if (!ready) return RecordResult{RecordOutcome::not_read, kind, DOS_OK, {}};
  RecordResult result{RecordOutcome::done, kind, DOS_OK, {}};
  if (record == RecordNumber::none) {
    result = append_record(db, kind, area, bytes);
  } else if (std::optional<LockedRecord> locked = lock_record(db, kind, area, record, result)) {
    locked->write(0, bytes);
    close_checked(locked->file);
  }
  if (result.done()) ready = false;
  return result;
}

// `bytes` at `field` of record r, nothing else of the record.
RecordResult write_field(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                         RecordNumber record, size_t field, std::span<const uint8_t> bytes) {
  RecordResult result{RecordOutcome::done, kind, DOS_OK, {}};
  std::optional<LockedRecord> locked = lock_record(db, kind, area, record, result);
  if (!locked) return result;
  locked->write(field, bytes);
  close_checked(locked->file);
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
  std::optional<LockedRecord> locked = lock_record(db, DatabaseKind::hdr, area, record, result);
  if (!locked) return result;
  locked->read(db.working_hdr.bytes);
  const uint8_t old_flags = db.working_hdr.flags();
  const uint8_t new_flags = old_flags | flag;
  locked->write(FLAGS_AT, std::span(&new_flags, 1));
  if (!restore_buffer) db.working_hdr.set_flags(new_flags);
  close_checked(locked->file);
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
  std::optional<LockedRecord> locked = lock_record(db, DatabaseKind::idx, area, record, result);
  if (!locked) return result;
  locked->read(db.working_idx.bytes);
  locked->write(0, IdxRecord{}.bytes);
  close_checked(locked->file);
  db.idx_ready_ = true;
  return result;
}

RecordResult write_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record) {
  return write_working_record(db, DatabaseKind::idx, area, record, db.working_idx.bytes,
                              db.idx_ready_);
}

RecordResult move_idx_record(FileDatabase& db, AreaNumber area, RecordNumber ours,
                             RecordNumber place) {
  RecordResult result{RecordOutcome::done, DatabaseKind::idx, DOS_OK, {}};
  std::optional<DosFile> file = open_record_file(db, DatabaseKind::idx, area, result);
  if (!file) return result;
  check(ours == RecordNumber::none || place == RecordNumber::none ? DOS_READ_PAST_END : DOS_OK,
        "seek", file->dos_path());
  const uint64_t low = std::min(value_of(ours), value_of(place)) - 1u;
  const uint64_t high = std::max(value_of(ours), value_of(place)) - 1u;
  if (!lock_or_busy(*file, DatabaseKind::idx, low * IDX_RECORD_SIZE,
                    (high - low + 1) * IDX_RECORD_SIZE, result)) {
    return result;
  }
  // The node appends its IDX record a moment after its HDR record.
  const auto until = std::chrono::steady_clock::now() + RECORD_LOCK_WAIT;
  while (file_bytes(*file) < (high + 1) * IDX_RECORD_SIZE) {
    if (std::chrono::steady_clock::now() >= until) {
      return RecordResult{RecordOutcome::busy, DatabaseKind::idx, DOS_LOCK_VIOLATION,
                          file->dos_path()};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<IdxRecord> segment(high - low + 1);
  check(file->seek(low * IDX_RECORD_SIZE), "seek", file->dos_path());
  for (IdxRecord& record : segment) check(file->read_record(record.bytes), "read", file->dos_path());
  const bool forward = value_of(ours) > value_of(place);
  const IdxRecord own = forward ? segment.back() : segment.front();
  // Each write copies a record onto the one already copied on: a stop leaves
  // one record twice and ours missing, never another's lost.
  const auto write_at = [&](uint64_t k, const IdxRecord& record) {
    check(file->seek(k * IDX_RECORD_SIZE), "seek", file->dos_path());
    check(file->write_record(record.bytes), "write", file->dos_path());
  };
  if (forward) {
    for (uint64_t k = high; k > low; --k) write_at(k, segment[k - 1 - low]);
    write_at(low, own);
  } else {
    for (uint64_t k = low; k < high; ++k) write_at(k, segment[k + 1 - low]);
    write_at(high, own);
  }
  close_checked(*file);
  return result;
}

RecordResult put_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record,
                            const IdxRecord& bytes) {
  if (record == RecordNumber::none) return append_record(db, DatabaseKind::idx, area, bytes.bytes);
  return write_field(db, DatabaseKind::idx, area, record, 0, bytes.bytes);
}

RecordResult put_hdr_flags(FileDatabase& db, AreaNumber area, RecordNumber record,
                           uint8_t flags) {
  return write_field(db, DatabaseKind::hdr, area, record, FLAGS_AT, std::span(&flags, 1));
}

RecordResult append_hdr_record(FileDatabase& db, AreaNumber area, const HdrRecord& record) {
  return append_record(db, DatabaseKind::hdr, area, record.bytes);
}

namespace {

// The bytes [at, at + length) of HDR record r as `carrier` holds them.
RecordResult put_hdr_field(FileDatabase& db, AreaNumber area, RecordNumber record, size_t at,
                           size_t length, const HdrRecord& carrier) {
  return write_field(db, DatabaseKind::hdr, area, record, at,
                     std::span(carrier.bytes).subspan(at, length));
}

}  // namespace

RecordResult put_download_count(FileDatabase& db, AreaNumber area, RecordNumber record,
                                uint16_t count) {
  HdrRecord carrier;
  carrier.set_download_count(count);
  return put_hdr_field(db, area, record, DOWNLOAD_COUNT_AT, 2, carrier);
}

RecordResult put_description_offset(FileDatabase& db, AreaNumber area, RecordNumber record,
                                    uint32_t offset) {
  HdrRecord carrier;
  carrier.set_description_offset(offset);
  return put_hdr_field(db, area, record, DESCRIPTION_OFFSET_AT, 4, carrier);
}

}  // namespace qx
