/*
 * Reads a whole file into the caller's buffer with one block read: the outer function opens the
 * file and empties the buffer after any failure, so the inner one may return early at any step.
 */
#include "tovask/check/check_reading.h"

namespace qx::tovask {

namespace {

DosResult<bool> read_into(DosFile& file, std::vector<uint8_t>& bytes, uint64_t max_bytes) {
  const DosResult<uint64_t> size = file.size_in_records();
  if (!size.ok()) return {size.code, false};
  // Compared before the buffer grows, so a file over the limit takes no memory; one of exactly
  // max_bytes is still read.
  if (size.value > max_bytes) return {file.close(), true};
  bytes.resize(size.value);
  const DosResult<size_t> read = file.block_read(bytes);
  if (!read.ok()) return {read.code, false};
  // A file that shrank since its size was taken is read as it now is.
  bytes.resize(read.value);
  // A failed close counts as a failed read: its code makes the caller empty the bytes.
  return {file.close(), false};
}

}  // namespace

DosResult<bool> read_whole_file(FileSystem& files, std::string_view path,
                                std::vector<uint8_t>& bytes, uint64_t max_bytes) {
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  const DosResult<bool> result =
      opened.ok() ? read_into(opened.value, bytes, max_bytes) : DosResult<bool>{opened.code, false};
  if (result.code != DOS_OK || result.value) bytes.clear();
  return result;
}

}  // namespace qx::tovask
