// A move, a copy move, a marked run or a pack (move_scenarios.h) as the job of
// the fault sweeps (tests/support/fault_sweep.h). A failing operation, or a
// write cut short by a full disk, must be reported: the run stops with the run-time error line or a
// halt, or shows a failure message that the run without a fault did not, or the failure changed
// nothing of what that run left. After a fault of any kind, a start of tovask
// deals with what was left (a journal: "The Last Run Did Not End Normally",
// then X) and nothing is lost.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fault_sweep.h"
#include "tovask/tests/move_scenarios.h"

namespace qx::tovask::testing {

class MoveSweep : public qx::testing::SweptJob {
 public:
  explicit MoveSweep(Scenario scenario) : scenario_(std::move(scenario)) {}

  std::string name() const override { return scenario_.name; }
  void prepare() override;
  int run(const FaultPlan& plan) override;
  uint64_t operations() const override { return bbs_->files->operation_count(); }
  void check_clean_run() override;
  void check_faulted_run(const qx::testing::SweptFault& fault, int exit_code,
                         const std::string& point) override;
  // Every file of the BBS that the job replaces or writes in place is there.
  void check_before_restart(const std::string& point) override;
  void start_again_and_check(const std::string& point) override;
  // Nothing lost (move_scenarios.h), on the tree as it is now.
  void check(const std::string& point);

 private:
  // What a run left to tell it apart from the run without a fault.
  struct Outcome {
    bool stopped = false;
    std::vector<std::string> messages;  // the failure messages row 24 showed
    std::map<std::string, Bytes> tree;
  };
  Outcome outcome() const;

  Scenario scenario_;
  std::unique_ptr<MoveBbs> bbs_;
  Before before_;
  // FILES.QX, CONFIG.QX and every database file, as prepared.
  std::vector<std::filesystem::path> bbs_files_;
  bool stopped_ = false;
  size_t first_line_ = 0;
  Outcome clean_;
};

}  // namespace qx::tovask::testing
