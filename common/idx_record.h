// One 41-byte record of an area's IDX file. Nothing in it is interpreted: it is
// copied whole, and erased by writing 41 zero bytes over it.
#pragma once

#include <array>
#include <cstdint>

namespace qx {

inline constexpr size_t IDX_RECORD_SIZE = 41;

struct IdxRecord {
  std::array<uint8_t, IDX_RECORD_SIZE> bytes{};
  bool operator==(const IdxRecord&) const = default;
};

}  // namespace qx
