// A power cut at every file operation of a run that deletes an area and saves a
// real reordering, and of a run that deletes an area and answers N: what was
// not flushed is lost (QX_FAULT=N:powercut); then a normal start and the check
// of fault_sweep.h; and a power cut in the start that finishes a journal a
// crash of the save left.
#include <gtest/gtest.h>

#include "pallidor/tests/fault_sweep.h"

namespace qx::pallidor::testing {
namespace {

FaultPlan power_cut_at(uint64_t n) {
  return {FaultPlan::Mode::power_cut, n, 0, {}};
}

bool cut(int exit_code) {
  return exit_code == FAULT_CRASH_EXIT_CODE;
}

class PowerCutSweepShard : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PowerCutSweepShard, DeleteAndReorderThenSave) {
  sweep(delete_and_reorder(), GetParam(), power_cut_at, cut);
}

TEST_P(PowerCutSweepShard, DeleteThenLeaveWithoutSaving) {
  sweep(delete_and_leave(), GetParam(), power_cut_at, cut);
}

TEST_P(PowerCutSweepShard, TheStartThatFinishesTheJournalLosesPower) {
  sweep_recovery(delete_and_reorder(), GetParam(), power_cut_at, cut);
}

INSTANTIATE_TEST_SUITE_P(Shards, PowerCutSweepShard, ::testing::Range<uint64_t>(0, SWEEP_SHARDS));

}  // namespace
}  // namespace qx::pallidor::testing
