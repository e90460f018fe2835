// A crash, and a power cut (what was not flushed is lost), at every file
// operation of a run that changes the group of three areas (the sweep driver
// of tests/support/fault_sweep.h); then merrith starts normally, and every
// record of FILES.QX is as it was or has its new group.
#include <gtest/gtest.h>

#include <memory>

#include "merrith/merrith.h"
#include "merrith/tests/group_change_run.h"
#include "tests/support/fault_sweep.h"

namespace qx::merrith::testing {
namespace {

using qx::testing::SweepCase;

class GroupChangeSweep : public qx::testing::SweptJob {
 public:
  std::string name() const override { return "group change"; }

  void prepare() override {
    bbs_.reset();
    bbs_ = std::make_unique<BbsFixture>();
    bbs_->write_areas(old_areas_);
  }

  int run(const FaultPlan& plan) override {
    bbs_->files.set_fault_plan(plan);
    ScriptedConsole console;
    add_group_change_keys(console);
    return run_merrith(console, bbs_->process);
  }

  uint64_t operations() const override { return bbs_->files.operation_count(); }

  void check_before_restart(const std::string& point) override {
    ASSERT_TRUE(bbs_->exists("Files.QX")) << point;
    changed_records(*bbs_, old_areas_, point);
  }

  void start_again_and_check(const std::string& point) override {
    ScriptedConsole console;
    console.add({Key::Esc});
    ASSERT_EQ(run_merrith(console, bbs_->process), 0) << point;
    changed_records(*bbs_, old_areas_, point);
  }

 private:
  const std::vector<AreaRecord> old_areas_ = busy_areas(GROUP_CHANGE_AREAS);
  std::unique_ptr<BbsFixture> bbs_;
};

class EndedRunSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(EndedRunSweep, EveryRecordIsOldOrNewAfterTheRunEndsAtAnyOperation) {
  GroupChangeSweep job;
  qx::testing::sweep(job, GetParam(), 10);
}

INSTANTIATE_TEST_SUITE_P(CrashAndPowerCut, EndedRunSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::ending_faults(),
                                                                      1)),
                         qx::testing::sweep_case_name);

}  // namespace
}  // namespace qx::merrith::testing
