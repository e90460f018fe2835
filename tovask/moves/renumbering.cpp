/*
 * Finds a record's number after a pack by binary search in the ascending list of dropped numbers.
 */
#include "tovask/moves/renumbering.h"

#include <algorithm>

namespace qx::tovask {

std::optional<RecordNumber> Renumbering::new_number(RecordNumber old) const {
  const uint32_t number = value_of(old);
  const auto before = std::lower_bound(dropped_.begin(), dropped_.end(), number);
  if (before != dropped_.end() && *before == number) return std::nullopt;
  // With 3 and 7 dropped, record 8 has two dropped before it and becomes 6.
  return RecordNumber{number - static_cast<uint32_t>(before - dropped_.begin())};
}

}  // namespace qx::tovask
