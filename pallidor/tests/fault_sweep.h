// Sweeps of QX_FAULT over every file operation of two runs of pallidor: one
// that deletes an area and saves a real reordering, and one that deletes an
// area and answers N. The faulted run is a forked child (a crash or a power cut
// ends it); then pallidor starts again in this process, finishes what the
// journal says, and the tree is checked: every area's record and its three
// database files together under one number, FILES.QX complete in one of the
// orders the run can leave, no file lost, no working file left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pallidor/tests/pallidor_bbs.h"

namespace qx::pallidor::testing {

struct Scenario {
  const char* name;
  std::vector<ScriptItem> keys;
  std::vector<std::string> new_order;      // empty: the run does not save
  std::vector<std::string> refused_order;  // saved when the deletion is refused
};

// Areas 1 to 6, named "Area 1" ... "Area 6".
const std::vector<std::string>& old_order();
// Delete area 3, cut area 6 (then at 5) and paste it at 2, save.
Scenario delete_and_reorder();
// Delete area 3, leave without saving.
Scenario delete_and_leave();

// Runs the scenario in a child whose file system has this fault plan; returns
// the child's exit code (a run-time stop's code, 86 for a crash).
int run_in_child(const PallidorBbs& bbs, const Scenario& scenario, const FaultPlan& faults);

// The state a run of the scenario may leave, after a normal start: checks it.
void check_tree(const PallidorBbs& bbs, const Scenario& scenario, const std::string& point);

// One sweep: for every operation n of the scenario dealt to this shard (n =
// shard + 1, shard + 1 + SWEEP_SHARDS, ...), a fresh tree, a child run with
// plan(n) whose exit code must satisfy exit_ok, a normal start, the check.
inline constexpr uint64_t SWEEP_SHARDS = 4;
void sweep(const Scenario& scenario, uint64_t shard, const std::function<FaultPlan(uint64_t)>& plan,
           const std::function<bool(int)>& exit_ok);

// The start after a crash, which checks the journal against the disk and
// finishes it, meets a fault of its own: for every RECOVERY_STRIDE-th crash
// point of the scenario dealt to this shard that leaves a journal, and every
// operation n of the start that follows, a fresh tree, the crash, a child
// start with plan(n) whose exit code must satisfy exit_ok, a normal start, the
// check.
inline constexpr uint64_t RECOVERY_STRIDE = 3 * SWEEP_SHARDS;
void sweep_recovery(const Scenario& scenario, uint64_t shard,
                    const std::function<FaultPlan(uint64_t)>& plan,
                    const std::function<bool(int)>& exit_ok);

}  // namespace qx::pallidor::testing
