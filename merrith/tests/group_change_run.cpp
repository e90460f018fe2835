// The group change of the fault sweeps and its check.
#include "merrith/tests/group_change_run.h"

#include <algorithm>

namespace qx::merrith::testing {
namespace {

// Area numbers from 1, ascending, because tag_keys only moves the bar down.
const std::vector<int> TAGGED = {2, 4, 7};

}  // namespace

void add_group_change_keys(ScriptedConsole& console) {
  console.add(tag_keys(TAGGED));
  // Enter ends the typed group number; the two Esc keys then leave the menu and the list.
  console.add({'C', 'A', keys(std::to_string(NEW_GROUP) + "\r"), Key::Esc, Key::Esc});
}

int changed_records(const BbsFixture& bbs, const std::vector<AreaRecord>& old_areas,
                    const std::string& point) {
  const Bytes file = bbs.read("Files.QX");
  EXPECT_EQ(file.size(), old_areas.size() * AREA_RECORD_SIZE) << point;
  const std::vector<AreaRecord> written = bbs.read_areas();
  int changed = 0;
  // Both bounds are checked, so a file of the wrong length is reported by the size check above
  // without reading past either list.
  for (size_t i = 0; i < written.size() && i < old_areas.size(); ++i) {
    AreaRecord changed_area = old_areas[i];
    changed_area.set_group_number(NEW_GROUP);
    const bool is_tagged = std::ranges::find(TAGGED, static_cast<int>(i + 1)) != TAGGED.end();
    // Whole records are compared: a tagged one with the new group and any other byte changed falls
    // through and fails below.
    if (is_tagged && written[i] == changed_area) {
      ++changed;
    } else {
      EXPECT_EQ(written[i], old_areas[i]) << "area " << i + 1 << ", " << point;
    }
  }
  return changed;
}

}  // namespace qx::merrith::testing
