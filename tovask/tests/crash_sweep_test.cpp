// A crash or a power cut at every file operation of a move or a pack, then a
// start of tovask. The stopped run is a forked child whose file system ends the
// process at operation N (as QX_FAULT=N:crash does; with N:powercut everything
// not flushed is lost first); tovask then starts in this process on the same
// tree, finishes or undoes what its journal shows, and the tree is checked for
// anything lost (move_scenarios.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "tests/support/child_run.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

uint64_t count_operations(const Scenario& scenario) {
  MoveBbs bbs;
  if (scenario.prepare) scenario.prepare(bbs);
  scenario.run(bbs);
  return bbs.files->operation_count();
}

// The job in a child stopped by `stop` (a crash or a power cut) at operation
// `stop_at`; its exit status.
int run_in_child(MoveBbs& bbs, const Scenario& scenario, uint64_t stop_at,
                 FaultPlan::Mode stop = FaultPlan::Mode::crash) {
  return qx::testing::exit_code_in_child(
      [&] {
        bbs.restart(FaultPlan{stop, stop_at, 0, {}});
        scenario.run(bbs);
        return 0;
      },
      2);
}

// tovask started again: what it says, then ESC in the picker.
void start_again(MoveBbs& bbs) {
  bbs.restart();
  const bool journal_left = bbs.exists("C:\\QX\\Files.MVJ");
  if (journal_left) bbs.console.add({'x'});
  bbs.console.add({Key::Esc});
  const size_t first = bbs.console.items_taken();
  ASSERT_EQ(run_tovask(bbs.console, *bbs.process), 0);
  if (journal_left) {
    EXPECT_TRUE(bbs.console.screen_at_key(first).find("The Last Run Did Not End Normally"));
  }
}

constexpr uint64_t SHARDS = 3;

void sweep(const Scenario& scenario, FaultPlan::Mode stop, uint64_t shard) {
  const std::string what = stop == FaultPlan::Mode::power_cut ? "power cut" : "crash";
  const MemoryTempDirectory memory;
  const uint64_t count = count_operations(scenario);
  ASSERT_GT(count, 20u);
  uint64_t tried = 0;
  for (uint64_t n = 1 + shard; n <= count; n += SHARDS) {
    ++tried;
    MoveBbs bbs;
    if (scenario.prepare) scenario.prepare(bbs);
    const Before before = take_before(bbs);
    ASSERT_EQ(run_in_child(bbs, scenario, n, stop), FAULT_CRASH_EXIT_CODE) << "operation " << n;
    start_again(bbs);
    check_nothing_lost(bbs, scenario, before, what + " at operation " + std::to_string(n));
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %llu of %llu %s points tried in this shard\n", scenario.name,
              static_cast<unsigned long long>(tried), static_cast<unsigned long long>(count),
              what.c_str());
}

class CrashSweepShard
    : public ::testing::TestWithParam<std::tuple<FaultPlan::Mode, uint64_t>> {
 protected:
  void sweep_of(const Scenario& scenario) {
    sweep(scenario, std::get<0>(GetParam()), std::get<1>(GetParam()));
  }
};

TEST_P(CrashSweepShard, SameDriveMoveOfThreeFilesOneExisting) {
  sweep_of(same_drive_move());
}

TEST_P(CrashSweepShard, CopyMoveToAnotherFileSystem) {
  sweep_of(copy_move());
}

TEST_P(CrashSweepShard, MarkedFilesRun) {
  sweep_of(marked_run());
}

TEST_P(CrashSweepShard, PackOfAnAreaWithDeletedRecords) {
  sweep_of(pack_with_deleted());
}

INSTANTIATE_TEST_SUITE_P(
    Shards, CrashSweepShard,
    ::testing::Combine(::testing::Values(FaultPlan::Mode::crash, FaultPlan::Mode::power_cut),
                       ::testing::Range<uint64_t>(0, SHARDS)),
    [](const ::testing::TestParamInfo<CrashSweepShard::ParamType>& shard_info) {
      return std::string(std::get<0>(shard_info.param) == FaultPlan::Mode::crash ? "crash" : "powercut") +
             "_shard" + std::to_string(std::get<1>(shard_info.param));
    });

// Without a crash each job ends as planned, and the check holds.
TEST(CrashSweep, EveryScenarioWithoutCrashKeepsEverything) {
  for (const Scenario& scenario :
       {same_drive_move(), copy_move(), marked_run(), pack_with_deleted()}) {
    MoveBbs bbs;
    if (scenario.prepare) scenario.prepare(bbs);
    const Before before = take_before(bbs);
    ASSERT_EQ(run_in_child(bbs, scenario, 0), 0) << scenario.name;
    check_nothing_lost(bbs, scenario, before, "no crash");
  }
}

}  // namespace
}  // namespace qx::tovask::testing
