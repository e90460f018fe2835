// The built tovask with /CHECK: a plain-text report without a terminal (TERM
// unset), on the sample BBS as make-sample-bbs writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/conventions/sample_bbs.h"

namespace qx::testing {
namespace {

namespace fs = std::filesystem;

class TovaskCheckCommand : public ::testing::Test {
 protected:
  ProgramRun check(const std::string& argument = "/CHECK") const { return check_with({argument}); }
  ProgramRun check_with(std::vector<std::string> arguments) const {
    RunOptions run;
    run.arguments = std::move(arguments);
    run.directory = bbs.bbs_folder();
    run.environment = {{"PATH", "/usr/bin:/bin"}, {"QX", "C:\\QX"}, {"QX_DRIVES", bbs.drives()}};
    return run_program(TOVASK_PROGRAM, run);
  }

  SampleBbs bbs;
  const TempTree& tree = bbs.tree();
};

TEST_F(TovaskCheckCommand, TheSampleBbsIsWholeAndAFaultIsReported) {
  ASSERT_TRUE(bbs.made());
  ProgramRun run = check();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("areas checked"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", 0 problems, "), std::string::npos) << run.out;

  fs::remove(tree.path("c/QX/FDB/IDX/FDB1.IDX"));
  run = check();
  EXPECT_EQ(run.exit_code, 1) << run.out;
  EXPECT_NE(run.out.find("Area 1  C:\\QX\\FDB\\IDX\\FDB1.IDX  missing"), std::string::npos)
      << run.out;

  // The switch in lower case is no switch: the screens want a terminal.
  run = check("/check");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("tovask: TERM is not set", 0), 0u) << run.err;
}

TEST_F(TovaskCheckCommand, DuplicatesBeforeOrAfterTheSwitchAndAnUnknownOptionStops) {
  ASSERT_TRUE(bbs.made());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--duplicates", "/CHECK"}, {"/CHECK", "--duplicates"}}) {
    const ProgramRun run = check_with(arguments);
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find(", 0 problems, "), std::string::npos) << run.out;
  }
  const ProgramRun run = check_with({"/CHECK", "--duplicate"});
  EXPECT_EQ(run.exit_code, 2);
  // What went wrong, and how the switch is used, on standard error.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tovask /CHECK: unknown option --duplicate\nUsage: tovask /CHECK [--duplicates]\n");
}

TEST_F(TovaskCheckCommand, ABaseWithoutFilesQxEndsWithTheRunTimeErrorLine) {
  ASSERT_TRUE(bbs.made());
  fs::remove(tree.path("c/QX/Files.QX"));
  const ProgramRun run = check();
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "Runtime error 2 at read C:\\QX\\Files.QX\n");
}

}  // namespace
}  // namespace qx::testing
