// The numbers of the file base, named apart so that they cannot be mixed up: an
// AreaNumber is an area's place in FILES.QX (1 to 1000, also the number in its
// database file names), a RecordNumber a record's place in an HDR or IDX file
// (from 1, counted over used and deleted records alike). A row of a program's
// table is neither and stays a plain int.
#pragma once

#include <cstdint>

namespace qx {

enum class AreaNumber : int { none = 0 };
enum class RecordNumber : uint32_t { none = 0 };

constexpr int value_of(AreaNumber area) {
  return static_cast<int>(area);
}
constexpr uint32_t value_of(RecordNumber record) {
  return static_cast<uint32_t>(record);
}

}  // namespace qx
