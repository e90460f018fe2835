/*
 * Turns the raw bytes of FILES.QX into the list of areas that the rest of the check walks. The
 * file is read whole, its size is judged first, and then each complete record is copied out and
 * kept if it is in use. Oddities of size become findings for the whole base and do not stop the
 * read, so the caller still gets the areas that can be told.
 */
#include "tovask/check/check_areas.h"

#include <algorithm>

#include "common/area_record.h"
#include "common/database_names.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_reading.h"
#include "tovask/tables/bbs_files.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// The areas whose HDR file is under the file base; a directory that cannot be
// read holds none that the check can tell (the left-overs' check reports it).
size_t areas_with_databases(FileSystem& files, const std::string& file_base_path) {
  const std::string_view kind = kind_text(DatabaseKind::hdr);
  const std::string extension = std::string(".").append(kind);
  const std::string pattern =
      std::string(file_base_path).append(kind).append("\\FDB*").append(extension);
  const DosResult<std::vector<std::string>> names =
      names_matching(files, pattern, ATTR_HIDDEN | ATTR_SYSTEM);
  return static_cast<size_t>(std::ranges::count_if(names.value, [&](const std::string& name) {
    // The star in the pattern matches any text, so a file counts only when its upper-cased name
    // yields an area number.
    return number_of_database_entry(dos_upper(name), extension).has_value();
  }));
}

}  // namespace

std::vector<CheckedArea> read_named_areas(FileSystem& files, const std::string& area_file,
                                          const std::string& file_base_path, CheckReport& report) {
  std::vector<uint8_t> bytes;
  // Comes before the test for an empty file, so a failed read is not taken for a list of no areas.
  check(read_whole_file(files, area_file, bytes).code, std::string("read ").append(area_file));
  if (bytes.empty()) {
    if (const size_t areas = areas_with_databases(files, file_base_path); areas > 0) {
      report.problem(WHOLE_BASE, area_file,
                     std::string("empty (0 bytes) beside the databases of ")
                         .append(counted(areas, "area"))
                         .append(": the BBS sees no area; put back the area list (pallidor keeps "
                                 "the one before its last save as Files.Old)"));
    }
  }
  // Division drops a cut record: 400 bytes hold 2 records of 168, and the 64 bytes left over are
  // reported below.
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
    // Skipped records still advance n, so an area's number is its place in the file: the third
    // record is area 3 even when the second is unused.
    if (record.is_unused()) continue;
    const std::string path = record.file_path();
    // An empty path stays empty; a backslash added to it would look like a real directory.
    areas.push_back({static_cast<int>(n + 1),
                     path.empty() ? path : with_trailing_backslash(path, PATH_CAPACITY)});
  }
  return areas;
}

}  // namespace qx::tovask
