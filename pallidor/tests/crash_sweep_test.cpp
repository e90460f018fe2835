// A crash at every file operation of a run that deletes an area and saves a
// real reordering, and of a run that deletes an area and answers N; then a
// normal start and the check of fault_sweep.h. The same for a crash in the start
// that finishes a journal a crash of the save left.
#include <gtest/gtest.h>

#include "pallidor/tests/fault_sweep.h"

namespace qx::pallidor::testing {
namespace {

FaultPlan crash_at(uint64_t n) {
  return {FaultPlan::Mode::crash, n, 0, {}};
}

bool crashed(int exit_code) {
  return exit_code == FAULT_CRASH_EXIT_CODE;
}

// The crash points are dealt out to a few shards, each a test of its own, so
// that ctest can run them side by side.
class CrashSweepShard : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CrashSweepShard, DeleteAndReorderThenSave) {
  sweep(delete_and_reorder(), GetParam(), crash_at, crashed);
}

TEST_P(CrashSweepShard, DeleteThenLeaveWithoutSaving) {
  sweep(delete_and_leave(), GetParam(), crash_at, crashed);
}

TEST_P(CrashSweepShard, TheStartThatFinishesTheJournalCrashes) {
  sweep_recovery(delete_and_reorder(), GetParam(), crash_at, crashed);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSweepShard, ::testing::Range<uint64_t>(0, SWEEP_SHARDS));

// Without a crash the scenario ends as planned, in the child as in the parent.
TEST(CrashSweep, ScenarioWithoutCrashSaves) {
  const Scenario scenario = delete_and_reorder();
  PallidorBbs bbs;
  bbs.write_areas(old_order());
  ASSERT_EQ(run_in_child(bbs, scenario, {}), 0);
  EXPECT_EQ(bbs.area_names(), scenario.new_order);
  check_tree(bbs, scenario, "no fault");
}

}  // namespace
}  // namespace qx::pallidor::testing
