// Which record became which in a pack: the records it dropped, in order. A
// kept record moves up by the number of dropped records before it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/numbers.h"

namespace qx::tovask {

class Renumbering {
 public:
  // Records are dropped in ascending order, as the pack passes them.
  void drop(RecordNumber record) { dropped_.push_back(value_of(record)); }
  // The record's number after the pack; none for a dropped record.
  std::optional<RecordNumber> new_number(RecordNumber old) const;
  uint64_t dropped_count() const { return dropped_.size(); }

 private:
  std::vector<uint32_t> dropped_;
};

}  // namespace qx::tovask
