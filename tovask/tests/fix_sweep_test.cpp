// /FIX --yes on a damaged base, with a crash, a power cut, one failing file
// operation and a full disk at every file operation; then /FIX --yes again,
// as the next night's cron would run it. The base must end exactly as the run
// without a fault left it: every repair made, nothing else changed, no
// journal and no working file left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/fault_sweep.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::AreaDraft;
using qx::testing::SweepCase;

// Areas 1 and 2 only. Area 1 lost FILE2.ZIP from its directory, area 2's
// files were never there and its IDX file lost its last two records, and a
// pack's working file of area 1 lies beside its HDR file with no journal.
void damage(MoveBbs& bbs) {
  bbs.bbs.write_areas(std::vector<AreaDraft>{{"Uploads", MoveBbs::directory_of(UPLOADS)},
                                             {"Downloads", MoveBbs::directory_of(DOWNLOADS)}});
  std::filesystem::remove(bbs.host("C:\\FILES\\UP\\FILE2.ZIP"));
  Bytes idx = bbs.read("C:\\QX\\FDB\\IDX\\FDB2.IDX");
  idx.resize(idx.size() - 2 * IDX_RECORD_SIZE);
  bbs.bbs.write("C:\\QX\\FDB\\IDX\\FDB2.IDX", idx);
  bbs.bbs.write("C:\\QX\\FDB\\HDR\\FDB1.$$$", bbs.read("C:\\QX\\FDB\\HDR\\FDB1.HDR"));
}

class FixSweep : public qx::testing::SweptJob {
 public:
  std::string name() const override { return "/FIX --yes"; }

  void prepare() override {
    bbs_.reset();
    bbs_ = std::make_unique<MoveBbs>();
    damage(*bbs_);
    bbs_files_ = bbs_files_of(*bbs_);
  }

  int run(const FaultPlan& plan) override {
    bbs_->restart(plan);
    last_ = run_script(*bbs_->process, {"/FIX", "--yes"});
    return last_.exit_code.value_or(-1);
  }

  uint64_t operations() const override { return bbs_->files->operation_count(); }

  void check_clean_run() override {
    clean_tree_ = tree_snapshot(*bbs_);
    // 1 working file, 1 record of area 1, 10 of area 2 and area 2's IDX file.
    EXPECT_TRUE(last_.has_line("13 repairs made, 0 failed, 0 problems left to the sysop"))
        << last_.out;
    EXPECT_EQ(bbs_->bbs.read_idx(DOWNLOADS).size(), bbs_->bbs.read_hdr(DOWNLOADS).size());
    EXPECT_NE(bbs_->bbs.read_hdr(UPLOADS)[1].flags() & FILE_MISSING, 0);
    EXPECT_FALSE(bbs_->exists("C:\\QX\\FDB\\HDR\\FDB1.$$$"));
  }

  void check_faulted_run(const qx::testing::SweptFault& /*fault*/, int exit_code,
                         const std::string& point) override {
    EXPECT_TRUE(exit_code != 0 || tree_snapshot(*bbs_) == clean_tree_)
        << point << " went unreported:\n"
        << last_.out << last_.err;
  }

  void check_before_restart(const std::string& point) override {
    expect_bbs_files_there(bbs_files_, point);
  }

  void start_again_and_check(const std::string& point) override {
    bbs_->restart();
    const ScriptRun again = run_script(*bbs_->process, {"/FIX", "--yes"});
    EXPECT_EQ(again.exit_code, 0) << point << ":\n" << again.out << again.err;
    EXPECT_TRUE(tree_snapshot(*bbs_) == clean_tree_) << point << ":\n" << again.out;
  }

 private:
  std::unique_ptr<MoveBbs> bbs_;
  std::vector<std::filesystem::path> bbs_files_;
  ScriptRun last_;
  std::map<std::string, Bytes> clean_tree_;
};

class FixFaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FixFaultSweep, FixWithYesOnADamagedBase) {
  FixSweep job;
  qx::testing::sweep(job, GetParam(), 20);
}

INSTANTIATE_TEST_SUITE_P(EndedRun, FixFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::ending_faults(),
                                                                      2)),
                         qx::testing::sweep_case_name);

INSTANTIATE_TEST_SUITE_P(FailingOperation, FixFaultSweep,
                         ::testing::ValuesIn(qx::testing::sweep_cases(qx::testing::failing_faults(),
                                                                      1)),
                         qx::testing::sweep_case_name);

}  // namespace
}  // namespace qx::tovask::testing
