// A crash, and a power cut (what was not flushed is lost), at every file
// operation of a run that changes the group of three areas. The run is a forked
// child that ends at operation n; then merrith starts normally, and every record
// of FILES.QX is as it was or has its new group.
#include <gtest/gtest.h>

#include "merrith/merrith.h"
#include "merrith/tests/group_change_run.h"
#include "tests/support/child_run.h"

namespace qx::merrith::testing {
namespace {

// The exit code of the group change run in a child with this fault plan.
int run_in_child(BbsFixture& bbs, const FaultPlan& faults) {
  return qx::testing::exit_code_in_child(
      [&] {
        bbs.files.set_fault_plan(faults);
        ScriptedConsole console;
        add_group_change_keys(console);
        return run_merrith(console, bbs.process);
      },
      1);
}

uint64_t count_operations() {
  BbsFixture bbs;
  bbs.write_areas(busy_areas(GROUP_CHANGE_AREAS));
  ScriptedConsole console;
  add_group_change_keys(console);
  EXPECT_EQ(run_merrith(console, bbs.process), 0);
  return bbs.files.operation_count();
}

class EndedRunSweep : public ::testing::TestWithParam<FaultPlan::Mode> {};

TEST_P(EndedRunSweep, EveryRecordIsOldOrNewAfterTheRunEndsAtAnyOperation) {
  const uint64_t count = count_operations();
  ASSERT_GT(count, 10u);
  const std::vector<AreaRecord> old_areas = busy_areas(GROUP_CHANGE_AREAS);
  for (uint64_t n = 1; n <= count; ++n) {
    const std::string point = "run ended at operation " + std::to_string(n);
    BbsFixture bbs;
    bbs.write_areas(old_areas);
    ASSERT_EQ(run_in_child(bbs, {GetParam(), n, 0, {}}), FAULT_CRASH_EXIT_CODE) << point;
    ScriptedConsole console;
    console.add({Key::Esc});
    ASSERT_EQ(run_merrith(console, bbs.process), 0) << point;
    changed_records(bbs, old_areas, point);
    if (HasFailure()) return;
  }
  std::printf("%llu points tried\n", static_cast<unsigned long long>(count));
}

INSTANTIATE_TEST_SUITE_P(CrashAndPowerCut, EndedRunSweep,
                         ::testing::Values(FaultPlan::Mode::crash, FaultPlan::Mode::power_cut),
                         [](const ::testing::TestParamInfo<FaultPlan::Mode>& mode) {
                           return mode.param == FaultPlan::Mode::crash ? "crash" : "power_cut";
                         });

}  // namespace
}  // namespace qx::merrith::testing
