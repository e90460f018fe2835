#include "common/area_reading.h"

#include <algorithm>
#include <string>

#include "common/area_file.h"
#include "common/record_file.h"
#include "platform/files/checked_steps.h"

namespace qx {

namespace {

// Room for the areas of any BBS in one read (672 KB); a larger, damaged file
// is read in blocks of this size.
constexpr uint64_t MAX_AREAS_READ_AT_ONCE = 4096;

}  // namespace

void read_area_records(FileSystem& files, std::string_view path,
                       const std::function<bool(const AreaRead&)>& each,
                       const std::function<void(uint64_t total)>& opened) {
  DosFile file = open_area_file(files, path);
  // The size is a file operation of its own: asked for only when it is shown,
  // so a reader without a percentage makes the same operations as before.
  uint64_t total = 0;
  if (opened) {
    total = area_count(file);
    opened(total);
  }
  AreaRecord record;
  // With the size known, a file of up to MAX_AREAS_READ_AT_ONCE records comes
  // in one read; past that, and without the size, in blocks.
  RecordBlockReader reader =
      opened ? RecordBlockReader(file, AREA_RECORD_SIZE,
                                 std::clamp<uint64_t>(total, 1, MAX_AREAS_READ_AT_ONCE))
             : RecordBlockReader(file, AREA_RECORD_SIZE);
  for (int area = 1;; ++area) {
    const std::span<const uint8_t> bytes = reader.next();
    if (bytes.empty()) break;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    if (!each(AreaRead{area, total, record})) break;
  }
  close_checked(file);
}

}  // namespace qx
