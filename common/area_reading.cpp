#include "common/area_reading.h"

#include <algorithm>
#include <string>

#include "common/area_file.h"
#include "common/record_file.h"
#include "platform/files/checked_steps.h"

namespace qx {

namespace {

// 32 KB a read: a program that has just started touches every page of a
// buffer for the first time, and a fault per page costs more than the few
// reads more that the 168 KB of a thousand areas take in blocks this size.
constexpr size_t AREAS_READ_AT_ONCE = 195;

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
  RecordBlockReader reader(file, AREA_RECORD_SIZE, AREAS_READ_AT_ONCE);
  for (int area = 1;; ++area) {
    const std::span<const uint8_t> bytes = reader.next();
    if (bytes.empty()) break;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    if (!each(AreaRead{area, total, record})) break;
  }
  close_checked(file);
}

}  // namespace qx
