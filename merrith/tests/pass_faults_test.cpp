// A file operation that fails anywhere in a run, a pass included, stops the
// program with its code and leaves every record of Files.QX either as it was or
// with its new value: never torn, never another record's bytes.
#include <gtest/gtest.h>

#include "merrith/merrith.h"
#include "merrith/tests/group_change_run.h"
#include "platform/files/run_time_error.h"

namespace qx::merrith::testing {
namespace {

struct SweepResult {
  bool finished = false;          // the run got past the last operation
  bool stopped_mid_pass = false;  // some tagged areas new, some old
};

// One run of the group change with operation n failing.
SweepResult run_with_fault(FaultPlan::Mode mode, uint64_t n) {
  BbsFixture bbs(FaultPlan{mode, n, DOS_DISK_WRITE_ERROR, {}});
  const std::vector<AreaRecord> old_areas = busy_areas(GROUP_CHANGE_AREAS);
  bbs.write_areas(old_areas);

  ScriptedConsole console;
  add_group_change_keys(console);
  SweepResult result;
  try {
    EXPECT_EQ(run_merrith(console, bbs.process), 0);
    result.finished = true;
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_DISK_WRITE_ERROR) << error.where;
  }

  const int changed = changed_records(bbs, old_areas, "failing operation " + std::to_string(n));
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
