// Sequential reading of a file of fixed-size records, shared by FILES.QX and the
// HDR/IDX files: the end of the file ends the loop, but a partial record left
// at the end is a damaged file and stops the program (error 100), rather than
// being passed over as if it were not there.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/files/file_system.h"

namespace qx {

// The next record at the file's position: true when read, false at the end.
bool read_next_record(DosFile& file, std::span<uint8_t> record);

// The same reading a block of records at a time, for a pass over a whole file:
// one read for many records instead of a size query and a read for each.
class RecordBlockReader {
 public:
  RecordBlockReader(DosFile& file, size_t record_size, size_t block_records = 512);
  // The next record, or an empty span at the end; a partial record there
  // stops the program (error 100).
  std::span<const uint8_t> next();

 private:
  DosFile& file_;
  size_t record_size_;
  // Left unset: each byte handed out was read first, and a block's pages are
  // touched only when a read fills them.
  std::unique_ptr<uint8_t[]> block_;
  size_t block_size_;
  size_t filled_ = 0;  // bytes read into block_
  size_t used_ = 0;    // bytes of block_ handed out
};

}  // namespace qx
