// Sequential record reading with the partial-record check.
#include "common/record_file.h"

#include <algorithm>

#include "platform/files/run_time_error.h"

namespace qx {

bool read_next_record(DosFile& file, std::span<uint8_t> record) {
  const std::string where = "read " + file.dos_path();
  const DosResult<bool> at_end = file.eof();
  check(at_end.code, where);
  if (!at_end.value) {
    check(file.read_record(record), where);
    return true;
  }
  // No whole record is left; any byte still there is the stump of one.
  uint8_t probe = 0;
  const DosResult<size_t> tail = file.block_read(std::span<uint8_t>(&probe, 1));
  check(tail.code, where);
  check(tail.value == 0 ? DOS_OK : DOS_READ_PAST_END, where);
  return false;
}

RecordBlockReader::RecordBlockReader(DosFile& file, size_t record_size, size_t block_records)
    : file_(file),
      record_size_(record_size),
      block_(std::make_unique_for_overwrite<uint8_t[]>(record_size * block_records)),
      block_size_(record_size * block_records) {}

std::span<const uint8_t> RecordBlockReader::next() {
  while (filled_ - used_ < record_size_) {
    // Keep the start of a record cut by the block's end, then read on.
    std::copy(block_.get() + used_, block_.get() + filled_, block_.get());
    filled_ -= used_;
    used_ = 0;
    const DosResult<size_t> got =
        file_.block_read(std::span(block_.get() + filled_, block_size_ - filled_));
    check(got.code, "read", file_.dos_path());
    if (got.value == 0) {
      check(filled_ == 0 ? DOS_OK : DOS_READ_PAST_END, "read", file_.dos_path());
      return {};
    }
    filled_ += got.value;
  }
  const auto record = std::span<const uint8_t>(block_.get() + used_, record_size_);
  used_ += record_size_;
  return record;
}

}  // namespace qx
