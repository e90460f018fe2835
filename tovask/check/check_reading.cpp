#include "tovask/check/check_reading.h"

namespace qx::tovask {

namespace {

DosCode read_into(DosFile& file, std::vector<uint8_t>& bytes) {
  const DosResult<uint64_t> size = file.size_in_records();
  if (!size.ok()) return size.code;
  bytes.resize(size.value);
  const DosResult<size_t> read = file.block_read(bytes);
  if (!read.ok()) return read.code;
  // A file that shrank since its size was taken is read as it now is.
  bytes.resize(read.value);
  return file.close();
}

}  // namespace

DosCode read_whole_file(FileSystem& files, std::string_view path, std::vector<uint8_t>& bytes) {
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  const DosCode code = opened.ok() ? read_into(opened.value, bytes) : opened.code;
  if (code != DOS_OK) bytes.clear();
  return code;
}

}  // namespace qx::tovask
