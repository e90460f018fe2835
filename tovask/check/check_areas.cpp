#include "tovask/check/check_areas.h"

#include <algorithm>

#include "common/area_record.h"
#include "platform/files/dos_path.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_reading.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

std::vector<CheckedArea> read_named_areas(FileSystem& files, const std::string& area_file,
                                          CheckReport& report) {
  std::vector<uint8_t> bytes;
  check(read_whole_file(files, area_file, bytes).code, std::string("read ").append(area_file));
  const size_t whole = bytes.size() / AREA_RECORD_SIZE;
  if (const size_t tail = bytes.size() % AREA_RECORD_SIZE) {
    report.problem(WHOLE_BASE, area_file,
                   std::to_string(tail)
                       .append(" bytes after record ")
                       .append(std::to_string(whole))
                       .append(": not a whole number of ")
                       .append(std::to_string(AREA_RECORD_SIZE))
                       .append("-byte records"));
  }
  std::vector<CheckedArea> areas;
  AreaRecord record;
  for (size_t n = 0; n < whole; ++n) {
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(n * AREA_RECORD_SIZE);
    std::copy(start, start + AREA_RECORD_SIZE, record.bytes.begin());
    if (record.is_unused()) continue;
    const std::string path = record.file_path();
    areas.push_back({static_cast<int>(n + 1),
                     path.empty() ? path : with_trailing_backslash(path, PATH_CAPACITY)});
  }
  return areas;
}

}  // namespace qx::tovask
