/*
 * Turns a fault and a shard into a series of runs of one job. SweptFault makes the plan for an
 * operation and the words for test names and messages, and sweep_cases pairs faults with shards
 * for parameterised tests. sweep takes the operation count from a clean run, then prepares,
 * faults, checks and restarts the job at each point of its shard, stopping at the first point that
 * fails.
 */
#include "tests/support/fault_sweep.h"

#include <cstdio>

#include "tests/support/child_run.h"
#include "tests/support/memory_temp_directory.h"

namespace qx::testing {
namespace {

// A child that something was thrown out of: no fault plan ends a child so.
constexpr int THROWN_IN_CHILD = 1;

}  // namespace

// Only fail_once hands its code to the plan; a disk_full plan carries DOS_OK, whatever code the
// SweptFault holds.
FaultPlan SweptFault::at(uint64_t operation) const {
  return FaultPlan{mode, operation, mode == FaultPlan::Mode::fail_once ? code : DOS_OK, {}};
}

bool SweptFault::ends_process() const {
  return mode == FaultPlan::Mode::crash || mode == FaultPlan::Mode::power_cut;
}

std::string SweptFault::name() const {
  switch (mode) {
    case FaultPlan::Mode::crash:
      return "crash";
    case FaultPlan::Mode::power_cut:
      return "powercut";
    case FaultPlan::Mode::disk_full:
      return "full";
    default:
      return "code" + std::to_string(code);
  }
}

std::string SweptFault::point(uint64_t operation) const {
  const std::string at = "operation " + std::to_string(operation);
  switch (mode) {
    case FaultPlan::Mode::crash:
      return "crash at " + at;
    case FaultPlan::Mode::power_cut:
      return "power cut at " + at;
    case FaultPlan::Mode::disk_full:
      return "disk full from " + at;
    default:
      return at + " failing with " + std::to_string(code);
  }
}

std::vector<SweptFault> ending_faults() {
  return {{FaultPlan::Mode::crash}, {FaultPlan::Mode::power_cut}};
}

std::vector<SweptFault> failing_faults() {
  return {{FaultPlan::Mode::fail_once, DOS_ACCESS_DENIED},
          {FaultPlan::Mode::fail_once, DOS_DISK_WRITE_ERROR},
          {FaultPlan::Mode::disk_full, DOS_DISK_WRITE_ERROR}};
}

std::vector<SweepCase> sweep_cases(const std::vector<SweptFault>& faults, uint64_t shards) {
  std::vector<SweepCase> cases;
  for (const SweptFault& fault : faults) {
    for (uint64_t shard = 0; shard < shards; ++shard) cases.push_back({fault, shard, shards});
  }
  return cases;
}

std::string sweep_case_name(const ::testing::TestParamInfo<SweepCase>& info) {
  const SweepCase& sweep_case = info.param;
  if (sweep_case.shards == 1) return sweep_case.fault.name();
  return sweep_case.fault.name() + "_shard" + std::to_string(sweep_case.shard);
}

void PrintTo(const SweepCase& sweep_case, std::ostream* out) {
  *out << sweep_case.fault.name() << ", shard " << sweep_case.shard << " of " << sweep_case.shards;
}

int run_in_child(SweptJob& job, const FaultPlan& plan) {
  return exit_code_in_child([&] { return job.run(plan); }, THROWN_IN_CHILD);
}

void sweep(SweptJob& job, const SweepCase& sweep_case, uint64_t fewest) {
  const MemoryTempDirectory memory;
  const FaultPlan no_fault;
  job.prepare();
  // Run in this process, not in a child, because operations() counts only such runs; the count is
  // taken before faulted runs can change it.
  const int clean_exit = job.run(no_fault);
  ASSERT_EQ(clean_exit, 0) << job.name() << " without a fault";
  job.check_clean_run();
  // A fatal assertion inside the job's check returns from that check alone, so it has to be asked
  // for here.
  if (::testing::Test::HasFatalFailure()) return;
  const uint64_t count = job.operations();
  ASSERT_GT(count, fewest) << job.name();

  const SweptFault& fault = sweep_case.fault;
  uint64_t tried = 0;
  // Operations count from 1. With 10 operations and 3 shards, shard 0 takes 1, 4, 7, 10, shard 1
  // takes 2, 5, 8 and shard 2 takes 3, 6, 9.
  for (uint64_t n = 1 + sweep_case.shard; n <= count; n += sweep_case.shards) {
    ++tried;
    const std::string point = fault.point(n);
    job.prepare();
    if (fault.ends_process()) {
      // Exit code 0 would mean that the plan ended nothing, and -1 that a signal did; both fail
      // here.
      ASSERT_EQ(run_in_child(job, fault.at(n)), FAULT_CRASH_EXIT_CODE)
          << job.name() << ", " << point;
    } else {
      job.check_faulted_run(fault, job.run(fault.at(n)), point);
      if (::testing::Test::HasFatalFailure()) return;
    }
    job.check_before_restart(point);
    // Non-fatal failures stop the sweep too, including those left by check_faulted_run.
    if (::testing::Test::HasFailure()) return;
    job.start_again_and_check(point);
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s, %s: %llu of %llu points tried in this shard\n", job.name().c_str(),
              fault.name().c_str(), static_cast<unsigned long long>(tried),
              static_cast<unsigned long long>(count));
}

}  // namespace qx::testing
