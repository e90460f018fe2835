// One failing file operation (QX_FAULT=N:CODE, codes 5 and 101) at every
// operation of a move, a copy move, a marked run and a pack. Each failure is
// reported: the run stops with the run-time error line, or shows a message that
// the run without a fault did not, or the failure changed nothing of what the
// run left. After a start of tovask nothing is lost (move_scenarios.h).
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

struct Outcome {
  bool stopped = false;
  std::vector<std::string> messages;  // the failure messages row 24 showed
  std::map<std::string, Bytes> tree;
};

bool is_failure_message(const std::string& line) {
  for (const char* words : {"Unable To Open", "Error", "WARNING!", "Exists... Skipping"}) {
    if (line.find(words) != std::string::npos) return true;
  }
  return false;
}

// Takes whatever the job left unread in the script, so the start that follows
// reads its own keys.
void drain_script(ScriptedConsole& console) {
  while (console.items_left() > 0) {
    if (console.key_pressed()) {
      (void)console.read_key();
    } else {
      (void)console.read_mouse();
    }
  }
}

Outcome run_job(MoveBbs& bbs, const Scenario& scenario, const FaultPlan& plan) {
  Outcome outcome;
  bbs.restart(plan);
  const size_t first_line = bbs.console.lines.size();
  try {
    scenario.run(bbs);
  } catch (const RunTimeError&) {
    outcome.stopped = true;
  } catch (const Halt&) {
    outcome.stopped = true;
  }
  for (size_t i = first_line; i < bbs.console.lines.size(); ++i) {
    if (is_failure_message(bbs.console.lines[i])) outcome.messages.push_back(bbs.console.lines[i]);
  }
  outcome.tree = tree_snapshot(bbs);
  return outcome;
}

void start_again(MoveBbs& bbs) {
  drain_script(bbs.console);
  bbs.restart();
  if (bbs.exists("C:\\QX\\Files.MVJ")) bbs.console.add({'x'});
  bbs.console.add({Key::Esc});
  ASSERT_EQ(run_tovask(bbs.console, *bbs.process), 0);
}

constexpr uint64_t SHARDS = 2;

struct SweepCase {
  DosCode code;
  uint64_t shard;
};

void sweep(const Scenario& scenario, const SweepCase& sweep_case) {
  const MemoryTempDirectory memory;
  Outcome clean;
  uint64_t count = 0;
  {
    MoveBbs bbs;
    if (scenario.prepare) scenario.prepare(bbs);
    clean = run_job(bbs, scenario, {});
    count = bbs.files->operation_count();
  }
  ASSERT_FALSE(clean.stopped);
  uint64_t tried = 0;
  for (uint64_t n = 1 + sweep_case.shard; n <= count; n += SHARDS) {
    ++tried;
    const std::string where =
        "operation " + std::to_string(n) + " failing with " + std::to_string(sweep_case.code);
    MoveBbs bbs;
    if (scenario.prepare) scenario.prepare(bbs);
    const Before before = take_before(bbs);
    const Outcome failed = run_job(bbs, scenario, qx::testing::fail_once_at(n, sweep_case.code));
    EXPECT_TRUE(failed.stopped || failed.messages != clean.messages || failed.tree == clean.tree)
        << scenario.name << ": " << where << " went unreported";
    start_again(bbs);
    check_nothing_lost(bbs, scenario, before, where);
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s, code %d: %llu of %llu failure points tried in this shard\n", scenario.name,
              sweep_case.code, static_cast<unsigned long long>(tried),
              static_cast<unsigned long long>(count));
}

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, SameDriveMoveOfThreeFilesOneExisting) {
  sweep(same_drive_move(), GetParam());
}

TEST_P(FaultSweep, CopyMoveToAnotherFileSystem) {
  sweep(copy_move(), GetParam());
}

TEST_P(FaultSweep, MarkedFilesRun) {
  sweep(marked_run(), GetParam());
}

TEST_P(FaultSweep, PackOfAnAreaWithDeletedRecords) {
  sweep(pack_with_deleted(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FaultSweep,
    ::testing::Values(SweepCase{DOS_ACCESS_DENIED, 0}, SweepCase{DOS_ACCESS_DENIED, 1},
                      SweepCase{DOS_DISK_WRITE_ERROR, 0}, SweepCase{DOS_DISK_WRITE_ERROR, 1}),
    [](const auto& test) {
      return "code" + std::to_string(test.param.code) + "_shard" + std::to_string(test.param.shard);
    });

}  // namespace
}  // namespace qx::tovask::testing
