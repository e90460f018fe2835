// FILES.QX record access. The file has no header: area n is record n - 1. Any
// failure stops the program through RunTimeError, naming the operation and path.
#include "common/area_file.h"

#include <stdexcept>
#include <string>

#include "common/record_file.h"
#include "platform/files/run_time_error.h"

namespace qx {

namespace {

void seek_area(DosFile& file, int area) {
  if (area < 1) throw std::out_of_range("area numbers start at 1");
  check(file.seek(static_cast<uint64_t>(area - 1)), "seek", file.dos_path());
}

}  // namespace

DosFile open_area_file(FileSystem& files, std::string_view path) {
  DosResult<DosFile> opened = files.open(path, AREA_RECORD_SIZE);
  check(opened.code, "open", path);
  return std::move(opened.value);
}

void read_area_record(DosFile& file, int area, AreaRecord& record) {
  seek_area(file, area);
  check(file.read_record(record.bytes), "read", file.dos_path());
}

void write_area_record(DosFile& file, int area, const AreaRecord& record) {
  seek_area(file, area);
  check(file.write_record(record.bytes), "write", file.dos_path());
}

bool read_next_area_record(DosFile& file, AreaRecord& record) {
  return read_next_record(file, record.bytes);
}

uint64_t area_count(DosFile& file) {
  const DosResult<uint64_t> count = file.size_in_records();
  check(count.code, "size", file.dos_path());
  return count.value;
}

}  // namespace qx
