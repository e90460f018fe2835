// Sequential record reading with the partial-record check.
#include "common/record_file.h"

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

}  // namespace qx
