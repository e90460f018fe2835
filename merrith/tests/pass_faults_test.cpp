// A file operation that fails anywhere in a run, a pass included, stops the
// program with its code and leaves every record of Files.QX either as it was or
// with its new value: never torn, never another record's bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "merrith/merrith.h"
#include "merrith/tests/merrith_fixture.h"
#include "platform/run_time_error.h"

namespace qx::merrith::testing {
namespace {

constexpr uint16_t NEW_GROUP = 4711;

struct SweepResult {
  bool finished = false;          // the run got past the last operation
  bool stopped_mid_pass = false;  // some tagged areas new, some old
};

// One run of "tag 2, 4 and 7, change their group" with operation n failing.
SweepResult run_with_fault(FaultPlan::Mode mode, uint64_t n) {
  BbsFixture bbs(FaultPlan{mode, n, DOS_DISK_WRITE_ERROR, {}});
  const std::vector<AreaRecord> old_areas = busy_areas(8);
  bbs.write_areas(old_areas);
  const std::vector<int> tagged = {2, 4, 7};

  ScriptedConsole console;
  add_keys(console, tag_keys(tagged));
  console.add({'C', 'A', keys(std::to_string(NEW_GROUP) + "\r"), Key::Esc, Key::Esc});
  SweepResult result;
  try {
    EXPECT_EQ(run_merrith(console, bbs.process), 0);
    result.finished = true;
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_DISK_WRITE_ERROR) << error.where;
  }

  const Bytes file = bbs.read("Files.QX");
  EXPECT_EQ(file.size(), old_areas.size() * AREA_RECORD_SIZE) << "operation " << n;
  const std::vector<AreaRecord> written = bbs.read_areas();
  int changed = 0;
  for (size_t i = 0; i < written.size(); ++i) {
    AreaRecord changed_area = old_areas[i];
    changed_area.set_group_number(NEW_GROUP);
    const bool is_tagged =
        std::find(tagged.begin(), tagged.end(), static_cast<int>(i + 1)) != tagged.end();
    if (is_tagged && written[i] == changed_area) {
      ++changed;
    } else {
      EXPECT_EQ(written[i], old_areas[i]) << "area " << i + 1 << ", failing operation " << n;
    }
  }
  if (result.finished) {
    EXPECT_EQ(changed, 3);
  }
  result.stopped_mid_pass = changed > 0 && changed < 3;
  return result;
}

TEST(PassFaults, EveryRecordIsOldOrNewWhateverOperationFails) {
  for (FaultPlan::Mode mode : {FaultPlan::Mode::fail_once, FaultPlan::Mode::fail_from}) {
    bool any_mid_pass = false;
    uint64_t n = 1;
    for (;; ++n) {
      ASSERT_LT(n, 200u) << "the run never got past the failing operation";
      const SweepResult result = run_with_fault(mode, n);
      any_mid_pass = any_mid_pass || result.stopped_mid_pass;
      if (result.finished) break;
    }
    EXPECT_TRUE(any_mid_pass) << "no failure fell between two areas of the pass";
    EXPECT_GT(n, 10u) << "the run must take several operations";
  }
}

}  // namespace
}  // namespace qx::merrith::testing
