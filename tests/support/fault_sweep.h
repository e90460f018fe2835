// One driver for the sweeps of QX_FAULT over every file operation of a job, the
// way SQLite's tests fail call 1, 2, 3 ... until none is hit: the job runs once
// without a fault, which counts its operations; then, for every operation n
// dealt to this shard, on a fresh tree, the job runs with the fault at n, the
// program starts again on what the run left, and the program's checks hold.
//
// A fault that ends the process (a crash; a power cut, which first loses what
// was not flushed) ends a forked child, and this process goes on to look at
// the tree; a failing operation or a write cut short by a full disk runs in
// this process, where what the job showed can still be read. Each program gives its job and its
// checks as a SweptJob.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/dos_error.h"
#include "platform/files/fault_plan.h"

namespace qx::testing {

// The fault that each swept operation gets.
struct SweptFault {
  FaultPlan::Mode mode = FaultPlan::Mode::crash;  // crash, power_cut, fail_once or disk_full
  DosCode code = DOS_OK;  // what an operation the fault hits fails with (fail_once, disk_full)

  FaultPlan at(uint64_t operation) const;
  bool ends_process() const;
  // "crash", "powercut", "code5" or "full", as a test name shows it.
  std::string name() const;
  // "crash at operation 7", for failure messages.
  std::string point(uint64_t operation) const;
};

// The faults every program's sweeps take: those that end the run (a crash, a
// power cut), and those it must live through (codes 5 and 101, a full disk).
std::vector<SweptFault> ending_faults();
std::vector<SweptFault> failing_faults();

// A sweep test's parameter: the fault, and the share of the operations this
// test takes (n = shard + 1, shard + 1 + shards, ...), so that ctest can run
// the shards of one long sweep side by side.
struct SweepCase {
  SweptFault fault;
  uint64_t shard = 0;
  uint64_t shards = 1;
};
// Every fault with every shard.
std::vector<SweepCase> sweep_cases(const std::vector<SweptFault>& faults, uint64_t shards);
// "crash_shard0"; the fault's name alone when there is one shard.
std::string sweep_case_name(const ::testing::TestParamInfo<SweepCase>& info);
void PrintTo(const SweepCase& sweep_case, std::ostream* out);

// What a program gives the driver: one job that can be run again and again,
// each time on a fresh tree.
class SweptJob {
 public:
  virtual ~SweptJob() = default;
  virtual std::string name() const = 0;
  // A fresh tree for the job, and whatever the checks compare with taken from it.
  virtual void prepare() = 0;
  // The job on the prepared tree with this fault plan: 0 when it ran to its
  // end, else the non-zero code it stopped with.
  virtual int run(const FaultPlan& plan) = 0;
  // The file operations of the last run made in this process.
  virtual uint64_t operations() const = 0;
  // After the run without a fault: what it showed, for the checks of the runs
  // with one.
  virtual void check_clean_run() {}
  // After a run in this process with a fault that does not end it (a failing
  // operation, a full disk): what the run itself must have shown.
  virtual void check_faulted_run(const SweptFault& /*fault*/, int /*exit_code*/,
                                 const std::string& /*point*/) {}
  // What the faulted run left, looked at before anything starts again: what
  // the BBS would find if it read its files at this moment (every file the job
  // publishes is there, old or new); failures name `point`.
  virtual void check_before_restart(const std::string& /*point*/) {}
  // The program started again on what the last run left, and the checks of
  // the tree; failures name `point`.
  virtual void start_again_and_check(const std::string& point) = 0;
};

// The job's run in a forked child with this plan: its exit code
// (FAULT_CRASH_EXIT_CODE when the plan ended it).
int run_in_child(SweptJob& job, const FaultPlan& plan);

// The sweep of one case; the job must make more than `fewest` operations.
void sweep(SweptJob& job, const SweepCase& sweep_case, uint64_t fewest);

}  // namespace qx::testing
