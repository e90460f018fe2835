// A crash at every file operation of a move or a pack, then a start of tovask.
// The crashed run is a forked child whose file system ends the process at
// operation N (as QX_FAULT=N:crash does); tovask then starts in this process on
// the same tree, finishes or undoes what its journal shows, and the tree is
// checked for anything lost (move_scenarios.h).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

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

// The job in a child that crashes at operation `crash_at`; its exit status.
int run_in_child(MoveBbs& bbs, const Scenario& scenario, uint64_t crash_at) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 1;
    try {
      bbs.restart(FaultPlan{FaultPlan::Mode::crash, crash_at, 0, {}});
      scenario.run(bbs);
      code = 0;
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

void sweep(const Scenario& scenario, uint64_t shard) {
  const MemoryTempDirectory memory;
  const uint64_t count = count_operations(scenario);
  ASSERT_GT(count, 20u);
  uint64_t tried = 0;
  for (uint64_t n = 1 + shard; n <= count; n += SHARDS) {
    ++tried;
    MoveBbs bbs;
    if (scenario.prepare) scenario.prepare(bbs);
    const Before before = take_before(bbs);
    ASSERT_EQ(run_in_child(bbs, scenario, n), FAULT_CRASH_EXIT_CODE) << "operation " << n;
    start_again(bbs);
    check_nothing_lost(bbs, scenario, before, "crash at operation " + std::to_string(n));
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %llu of %llu crash points tried in this shard\n", scenario.name,
              static_cast<unsigned long long>(tried), static_cast<unsigned long long>(count));
}

class CrashSweepShard : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CrashSweepShard, SameDriveMoveOfThreeFilesOneExisting) {
  sweep(same_drive_move(), GetParam());
}

TEST_P(CrashSweepShard, CopyMoveToAnotherFileSystem) {
  sweep(copy_move(), GetParam());
}

TEST_P(CrashSweepShard, MarkedFilesRun) {
  sweep(marked_run(), GetParam());
}

TEST_P(CrashSweepShard, PackOfAnAreaWithDeletedRecords) {
  sweep(pack_with_deleted(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSweepShard, ::testing::Range<uint64_t>(0, SHARDS));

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
