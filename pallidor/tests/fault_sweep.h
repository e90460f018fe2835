// Sweeps of QX_FAULT over every file operation of two runs of pallidor: one
// that deletes an area and saves a real reordering, and one that deletes an
// area and answers N. After each faulted run pallidor starts again, finishes
// what the journal says, and the tree is checked: every area's record and its
// three database files together under one number, FILES.QX complete in one of
// the orders the run can leave, no file lost, no working file left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pallidor/tests/pallidor_bbs.h"
#include "tests/support/fault_sweep.h"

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

// The scenario as the job of the fault sweeps (tests/support/fault_sweep.h):
// on a fresh tree of old_order(), the run in a file system of its own with the
// plan (a failing operation or a short write may let it end normally, or stop
// it with the run-time error line of its code); then a normal start, and the
// check of check_tree.
//
// With `crash_first_at`, the job is instead the start that finishes the
// journal which a crash of the scenario at that operation left: each prepared
// tree has the scenario crashed there first, and the sweep then faults the
// start that checks the journal against the disk and finishes it.
class PallidorSweep : public qx::testing::SweptJob {
 public:
  explicit PallidorSweep(Scenario scenario, uint64_t crash_first_at = 0);

  std::string name() const override { return scenario_.name; }
  void prepare() override;
  int run(const FaultPlan& plan) override;
  uint64_t operations() const override { return operations_; }
  void check_faulted_run(const qx::testing::SweptFault& fault, int exit_code,
                         const std::string& point) override;
  // FILES.QX is there, whole, in the old order or one the run saves.
  void check_before_restart(const std::string& point) override;
  void start_again_and_check(const std::string& point) override;
  const PallidorBbs& bbs() const { return *bbs_; }
  // Whether the prepared tree holds a journal (the crash left one).
  bool journal_left() const { return bbs_->exists("Files.JNL"); }

 private:
  Scenario scenario_;
  uint64_t crash_first_at_;
  std::vector<ScriptItem> keys_;  // those of the run that run() makes
  std::unique_ptr<PallidorBbs> bbs_;
  uint64_t operations_ = 0;
};

// The state a run of the scenario may leave, after a normal start: checks it.
void check_tree(const PallidorBbs& bbs, const Scenario& scenario, const std::string& point);

// The sweeps deal their operations out to this many shards.
inline constexpr uint64_t SWEEP_SHARDS = 4;
// The crash points after which the finishing start is swept: every this many.
inline constexpr uint64_t RECOVERY_STRIDE = 3 * SWEEP_SHARDS;

}  // namespace qx::pallidor::testing
