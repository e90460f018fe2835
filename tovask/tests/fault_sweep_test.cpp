// A crash, a power cut (what was not flushed is lost), one failing file
// operation (codes 5 and 101) and a full disk (the first write from there on
// cut short) at every operation of a move, a copy move, a marked run, a pack,
// a batch of packs, and the jobs for scripts /PACK ALL and /MOVE; then a start of tovask, and
// nothing is lost (move_sweep.h, move_scenarios.h).
#include <gtest/gtest.h>

#include "tovask/tests/move_sweep.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::SweepCase;

class MoveFaultSweep : public ::testing::TestWithParam<SweepCase> {
 protected:
  void sweep_of(Scenario scenario) {
    MoveSweep job(std::move(scenario));
    qx::testing::sweep(job, GetParam(), 20);
  }
};

TEST_P(MoveFaultSweep, SameDriveMoveOfThreeFilesOneExisting) {
  sweep_of(same_drive_move());
}

TEST_P(MoveFaultSweep, CopyMoveToAnotherFileSystem) {
  sweep_of(copy_move());
}

TEST_P(MoveFaultSweep, MarkedFilesRun) {
  sweep_of(marked_run());
}

TEST_P(MoveFaultSweep, PackOfAnAreaWithDeletedRecords) {
  sweep_of(pack_with_deleted());
}

TEST_P(MoveFaultSweep, BatchOfPacksOfTwoAreas) {
  sweep_of(pack_batch());
}

TEST_P(MoveFaultSweep, PackAllFromAScript) {
  sweep_of(pack_all_script());
}

TEST_P(MoveFaultSweep, MoveOfTwoFilesToAnotherFileSystemFromAScript) {
  sweep_of(move_script());
}

INSTANTIATE_TEST_SUITE_P(EndedRun, MoveFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::ending_faults(),
                                                                      3)),
                         qx::testing::sweep_case_name);

INSTANTIATE_TEST_SUITE_P(FailingOperation, MoveFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::failing_faults(),
                                                                      2)),
                         qx::testing::sweep_case_name);

// Without a fault each job ends as planned in a child too, and the check holds.
TEST(MoveFaultSweepChild, EveryScenarioWithoutAFaultKeepsEverything) {
  for (const Scenario& scenario : {same_drive_move(), copy_move(), marked_run(),
                                   pack_with_deleted(), pack_batch(), pack_all_script(),
                                   move_script()}) {
    MoveSweep job(scenario);
    job.prepare();
    ASSERT_EQ(qx::testing::run_in_child(job, {}), 0) << job.name();
    job.check("no fault");
  }
}

}  // namespace
}  // namespace qx::tovask::testing
