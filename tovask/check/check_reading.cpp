#include "tovask/check/check_reading.h"

#include <chrono>
#include <thread>
#include <utility>

namespace qx::tovask {

namespace {

// Looks at a pair that disagrees, and the pause between two of them: longer
// than a node takes between its two appends, short beside a whole check.
constexpr int PAIR_LOOKS = 4;
constexpr std::chrono::milliseconds BETWEEN_LOOKS{1};

// The file's first `size` bytes (fewer when it shrank meanwhile).
DosResult<bool> read_up_to(DosFile& file, std::vector<uint8_t>& bytes, uint64_t size,
                           uint64_t max_bytes) {
  if (size > max_bytes) return {file.close(), true};
  bytes.resize(size);
  const DosResult<size_t> read = file.block_read(bytes);
  if (!read.ok()) return {read.code, false};
  bytes.resize(read.value);
  return {file.close(), false};
}

DosResult<bool> read_into(DosFile& file, std::vector<uint8_t>& bytes, uint64_t max_bytes) {
  const DosResult<uint64_t> size = file.size_in_records();
  if (!size.ok()) return {size.code, false};
  return read_up_to(file, bytes, size.value, max_bytes);
}

DosResult<bool> kept(DosResult<bool> result, std::vector<uint8_t>& bytes) {
  if (result.code != DOS_OK || result.value) bytes.clear();
  return result;
}

bool agree(uint64_t first_size, size_t first_record, uint64_t second_size, size_t second_record) {
  return first_size % first_record == 0 && second_size % second_record == 0 &&
         first_size / first_record == second_size / second_record;
}

struct PairSizes {
  DosCode first_code = DOS_OK;  // a size that could not be taken
  DosCode second_code = DOS_OK;
  uint64_t first = 0;
  uint64_t second = 0;
};

// The first file's size before and after the second's: when it stayed, the
// two sizes are those of one moment.
PairSizes measure_together(DosFile& first, const PairedFile& first_kind, DosFile& second,
                           const PairedFile& second_kind) {
  PairSizes sizes;
  for (int look = 1;; ++look) {
    const DosResult<uint64_t> before = first.size_in_records();
    const DosResult<uint64_t> other = second.size_in_records();
    const DosResult<uint64_t> after = first.size_in_records();
    if (!before.ok() || !after.ok() || !other.ok()) {
      return {before.ok() ? after.code : before.code, other.code};
    }
    sizes = {DOS_OK, DOS_OK, after.value, other.value};
    const bool together = before.value == after.value &&
                          agree(after.value, first_kind.record_size, other.value, second_kind.record_size);
    if (together || look == PAIR_LOOKS) return sizes;
    std::this_thread::sleep_for(BETWEEN_LOOKS);
  }
}

}  // namespace

DosResult<bool> read_whole_file(FileSystem& files, std::string_view path,
                                std::vector<uint8_t>& bytes, uint64_t max_bytes) {
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  return kept(opened.ok() ? read_into(opened.value, bytes, max_bytes)
                          : DosResult<bool>{opened.code, false},
              bytes);
}

PairRead read_record_pair(FileSystem& files, const PairedFile& first, const PairedFile& second) {
  DosResult<DosFile> first_file = files.open(first.path, 1, FileAccess::read_only);
  DosResult<DosFile> second_file = files.open(second.path, 1, FileAccess::read_only);
  const auto alone = [](DosResult<DosFile>& opened, const PairedFile& file) {
    return kept(opened.ok() ? read_into(opened.value, file.bytes, file.max_bytes)
                            : DosResult<bool>{opened.code, false},
                file.bytes);
  };
  // Without both there is no pair to measure.
  if (!first_file.ok() || !second_file.ok()) return {alone(first_file, first), alone(second_file, second)};
  const PairSizes sizes = measure_together(first_file.value, first, second_file.value, second);
  if (sizes.first_code != DOS_OK || sizes.second_code != DOS_OK) {
    // The one measured alone, the other with its code.
    return {sizes.first_code != DOS_OK ? kept({sizes.first_code, false}, first.bytes)
                                       : alone(first_file, first),
            sizes.second_code != DOS_OK ? kept({sizes.second_code, false}, second.bytes)
                                        : alone(second_file, second)};
  }
  return {kept(read_up_to(first_file.value, first.bytes, sizes.first, first.max_bytes), first.bytes),
          kept(read_up_to(second_file.value, second.bytes, sizes.second, second.max_bytes), second.bytes)};
}

}  // namespace qx::tovask
