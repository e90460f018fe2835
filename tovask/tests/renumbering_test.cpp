// Which record a pack made of which: records 2 and 4 of five dropped.
#include "tovask/moves/renumbering.h"

#include <gtest/gtest.h>

namespace qx::tovask::testing {
namespace {

TEST(Renumbering, KeptRecordsMoveUpByTheDroppedOnesBeforeThem) {
  Renumbering renumbering;
  // Both numbers are those of the old file: the second drop is still called 4, although record 4
  // is by then the third one left.
  renumbering.drop(RecordNumber{2});
  renumbering.drop(RecordNumber{4});
  // Record 5 has two dropped ones before it and becomes 5 - 2 = 3. 70000 lies past 65535, so a
  // number cut to 16 bits would show here.
  const std::vector<std::pair<uint32_t, std::optional<uint32_t>>> cases = {
      {1, 1}, {2, std::nullopt}, {3, 2}, {4, std::nullopt}, {5, 3}, {70000, 69998}};
  for (const auto& [old, expected] : cases) {
    const std::optional<RecordNumber> got = renumbering.new_number(RecordNumber{old});
    const std::optional<uint32_t> number =
        got ? std::optional<uint32_t>(value_of(*got)) : std::nullopt;
    EXPECT_EQ(number, expected) << old;
  }
}

TEST(Renumbering, NothingDroppedKeepsEveryNumber) {
  const Renumbering renumbering;
  EXPECT_EQ(renumbering.new_number(RecordNumber{7}), RecordNumber{7});
}

}  // namespace
}  // namespace qx::tovask::testing
