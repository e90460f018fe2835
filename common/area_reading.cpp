#include "common/area_reading.h"

#include <string>

#include "common/area_file.h"
#include "platform/files/checked_steps.h"

namespace qx {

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
  for (int area = 1; read_next_area_record(file, record); ++area) {
    if (!each(AreaRead{area, total, record})) break;
  }
  close_checked(file);
}

}  // namespace qx
