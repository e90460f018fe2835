// Files with the same contents in two areas (tovask /CHECK --duplicates): an
// upload kept twice takes its room twice. Only sizes are known while the areas
// are read (the directory listing gives them); once all are read, only the
// files whose size another area's file has too are opened: each is read once
// for a digest of its contents, and files whose digests agree are compared
// byte by byte, so a note never rests on a digest alone. Empty files are left
// out (each is a problem of its own).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_names.h"
#include "tovask/check/check_report.h"

namespace qx::tovask {

class DuplicateContents {
 public:
  // A file that a record of the area names first; `name` as the record spells
  // it, so that opening it finds the file the directory lookup found.
  void add(uint64_t size, std::string_view name, int area, uint64_t record);
  // A note for each file whose contents a file of an earlier area has, naming
  // the first such file; a problem for a file that cannot be read. `read`
  // (when there is one) hears the bytes read of those to read, after each file.
  using BytesRead = std::function<void(uint64_t done, uint64_t total)>;
  void report(FileSystem& files, const std::vector<CheckedArea>& areas, CheckReport& report,
              const BytesRead& read = {});

 private:
  struct Sized {
    uint64_t size;
    PackedName name;
    uint32_t area;
    uint16_t record;  // an HDR file holds at most 65535 records
  };
  std::vector<Sized> sized_;
};

}  // namespace qx::tovask
