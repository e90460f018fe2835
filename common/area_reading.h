// Reading FILES.QX from its first record to its end, one record at a time, for a
// start-up that shows its progress: the reader reports each record to the caller,
// which fills its own table and draws its own count or percentage. The file is
// open only while the records are read.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/area_record.h"
#include "platform/files/file_system.h"

namespace qx {

struct AreaRead {
  int area = 0;        // the record's place in the file, from 1
  uint64_t total = 0;  // whole records in the file; 0 when `opened` was not given
  const AreaRecord& record;
};

// Opens the file, tells `opened` (when given) how many records it holds, then
// calls `each` for every record in file order until it returns false or the
// file ends; a false for record n leaves record n + 1 unread. Without `opened`
// the file's size is not asked for. Any failure is a run-time stop, as for
// every FILES.QX operation.
void read_area_records(FileSystem& files, std::string_view path,
                       const std::function<bool(const AreaRead&)>& each,
                       const std::function<void(uint64_t total)>& opened = {});

}  // namespace qx
