// Descriptions in an area's TXT file: running text, each description ending with
// its first zero byte. Descriptions are only ever appended, never rewritten.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "common/file_database.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx {

namespace {

uint64_t file_size(DosFile& file) {
  const DosResult<uint64_t> size = file.size_in_records();
  check(size.code, "size", file.dos_path());
  return size.value;
}

// The area's TXT file for single bytes; when it cannot be opened, `failure`
// says why.
std::optional<DosFile> open_txt_file(FileDatabase& db, AreaNumber area, RecordResult& failure) {
  const std::string path = db.name_of(DatabaseKind::txt, area);
  DosResult<DosFile> opened = db.files.open(path, 1);
  if (opened.ok()) return std::move(opened.value);
  failure = RecordResult{RecordOutcome::not_opened, DatabaseKind::txt, opened.code, path};
  return std::nullopt;
}

// The description at `offset` into the buffer, with its length; an offset at
// or past the file's `size` gives an empty one.
void fill_description(FileDatabase& db, DosFile& file, uint64_t size, uint32_t offset) {
  size_t read = 0;
  if (offset < size) {
    check(file.seek(offset), "seek", file.dos_path());
    const DosResult<size_t> got = file.block_read(db.description_buffer);
    check(got.code, "read", file.dos_path());
    read = got.value;
  }
  // Only what the read did not fill is emptied: a search reads a thousand.
  std::fill(db.description_buffer.begin() + static_cast<std::ptrdiff_t>(read),
            db.description_buffer.end(), uint8_t{0});
  const auto* zero = static_cast<const uint8_t*>(
      std::memchr(db.description_buffer.data(), 0, db.description_buffer.size()));
  db.description_length = zero == nullptr
                              ? static_cast<uint16_t>(db.description_buffer.size())
                              : static_cast<uint16_t>(zero - db.description_buffer.data() + 1);
}

}  // namespace

RecordResult read_description(FileDatabase& db, AreaNumber area, uint32_t offset) {
  db.description_ready_ = false;
  RecordResult result{RecordOutcome::done, DatabaseKind::txt, DOS_OK, {}};
  std::optional<DosFile> opened = open_txt_file(db, area, result);
  if (!opened) return result;
  DosFile& file = *opened;
  fill_description(db, file, file_size(file), offset);
  close_checked(file);
  db.description_ready_ = true;
  return result;
}

RecordResult DescriptionReader::read(uint32_t offset) {
  db_.description_ready_ = false;
  RecordResult result{RecordOutcome::done, DatabaseKind::txt, DOS_OK, {}};
  if (!file_) {
    file_ = open_txt_file(db_, area_, result);
    if (!file_) return result;
    size_ = file_size(*file_);
  }
  fill_description(db_, *file_, size_, offset);
  db_.description_ready_ = true;
  return result;
}

RecordResult append_text(FileDatabase& db, AreaNumber area, std::span<const uint8_t> bytes) {
  RecordResult result{RecordOutcome::done, DatabaseKind::txt, DOS_OK, {}};
  std::optional<DosFile> opened = open_txt_file(db, area, result);
  if (!opened) return result;
  DosFile& file = *opened;
  const std::string path = file.dos_path();
  const RecordResult full{RecordOutcome::full, DatabaseKind::txt, DOS_DISK_WRITE_ERROR, path};
  const uint64_t size = file_size(file);
  if (!fits_below_offset_limit(size, bytes.size())) return full;
  const DosCode locked = file.lock_range(size, 0, RECORD_LOCK_WAIT);
  if (locked == DOS_LOCK_VIOLATION) {
    return RecordResult{RecordOutcome::busy, DatabaseKind::txt, locked, path};
  }
  check(locked, "lock", path);
  const DosResult<DosFile::Appended> appended = file.append(bytes);
  check(appended.code, "write", path);
  const uint64_t at = appended.value.at;
  const bool whole = appended.value.written == bytes.size();
  if (!whole || !fits_below_offset_limit(at, bytes.size())) {
    // No byte of it may stay where a later append's offset could point, and
    // it goes only while it is the last thing in the file.
    if (appended.value.written > 0 && file_size(file) == at + appended.value.written &&
        file.seek(at) == DOS_OK) {
      (void)file.truncate();
    }
    if (!whole) throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + path};
    return full;  // the BBS's appends took it past the limit meanwhile
  }
  close_checked(file);
  result.landed = at;
  return result;
}

RecordResult append_description(FileDatabase& db, AreaNumber area) {
  if (!db.hdr_ready_ || !db.description_ready_) {
    return RecordResult{RecordOutcome::not_read, DatabaseKind::txt, DOS_OK, {}};
  }
  // The length is a public field: never let it reach past the buffer.
  const size_t length = std::min<size_t>(db.description_length, db.description_buffer.size());
  const RecordResult result =
      append_text(db, area, std::span<const uint8_t>(db.description_buffer).first(length));
  if (!result.done()) return result;
  db.working_hdr.set_description_offset(static_cast<uint32_t>(result.landed));
  db.description_ready_ = false;
  return result;
}

bool fits_below_offset_limit(uint64_t at, uint64_t length) {
  return at + length <= uint64_t{std::numeric_limits<uint32_t>::max()} + 1;
}

}  // namespace qx
