#include "tovask/check_reading.h"

namespace qx::tovask {

DosResult<std::vector<uint8_t>> read_whole_file(FileSystem& files, std::string_view path) {
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  if (!opened.ok()) return {opened.code, {}};
  DosFile& file = opened.value;
  const DosResult<uint64_t> size = file.size_in_records();
  if (!size.ok()) return {size.code, {}};
  std::vector<uint8_t> bytes(size.value);
  const DosResult<size_t> read = file.block_read(bytes);
  if (!read.ok()) return {read.code, {}};
  // A file that shrank since its size was taken is read as it now is.
  bytes.resize(read.value);
  if (const DosCode closed = file.close()) return {closed, {}};
  return {DOS_OK, std::move(bytes)};
}

}  // namespace qx::tovask
