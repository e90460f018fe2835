// A crash, a power cut (what was not flushed is lost), one file operation
// failing once with code 5 or 101, and a full disk (the first write from there
// on cut short), at every file operation of a run that deletes an area and
// saves a real reordering, and of a run that deletes an area and answers N. A
// failing operation or a short write either lets the run end normally (the
// failure reported, a refused deletion, a rename done on a second try) or stops
// it with the run-time error line of its code (101 for the full disk); a
// normal start then finishes what the journal says, and the check of
// fault_sweep.h holds. The same for a fault in the start that finishes a
// journal a crash of the save left.
#include <gtest/gtest.h>

#include "pallidor/tests/fault_sweep.h"

namespace qx::pallidor::testing {
namespace {

using qx::testing::SweepCase;

class PallidorFaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(PallidorFaultSweep, DeleteAndReorderThenSave) {
  PallidorSweep job(delete_and_reorder());
  qx::testing::sweep(job, GetParam(), 20);
}

TEST_P(PallidorFaultSweep, DeleteThenLeaveWithoutSaving) {
  PallidorSweep job(delete_and_leave());
  qx::testing::sweep(job, GetParam(), 20);
}

// The start after a crash, which checks the journal against the disk and
// finishes it, meets a fault of its own: after every RECOVERY_STRIDE-th crash
// point of the save dealt to this shard that leaves a journal.
TEST_P(PallidorFaultSweep, TheStartThatFinishesTheJournalOfACrashedSave) {
  const Scenario scenario = delete_and_reorder();
  PallidorSweep save(scenario);
  save.prepare();
  ASSERT_EQ(save.run({}), 0);
  const SweepCase& sweep_case = GetParam();
  int journals = 0;
  for (uint64_t at = 1 + sweep_case.shard; at <= save.operations(); at += RECOVERY_STRIDE) {
    PallidorSweep start(scenario, at);
    start.prepare();
    if (!start.journal_left()) continue;
    ++journals;
    qx::testing::sweep(start, {sweep_case.fault, 0, 1}, 0);
    if (HasFailure()) return;
  }
  EXPECT_GT(journals, 0);
}

INSTANTIATE_TEST_SUITE_P(EndedRun, PallidorFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::ending_faults(),
                                                                      SWEEP_SHARDS)),
                         qx::testing::sweep_case_name);

INSTANTIATE_TEST_SUITE_P(FailingOperation, PallidorFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::failing_faults(),
                                                                      SWEEP_SHARDS)),
                         qx::testing::sweep_case_name);

// Without a fault the scenario ends as planned, in a child as in this process.
TEST(PallidorFaultSweepChild, ScenarioWithoutAFaultSaves) {
  const Scenario scenario = delete_and_reorder();
  PallidorSweep job(scenario);
  job.prepare();
  ASSERT_EQ(qx::testing::run_in_child(job, {}), 0);
  EXPECT_EQ(job.bbs().area_names(), scenario.new_order);
  check_tree(job.bbs(), scenario, "no fault");
}

}  // namespace
}  // namespace qx::pallidor::testing
