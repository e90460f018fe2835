// The built tovask with /CHECK: a plain-text report without a terminal (TERM
// unset), on the sample BBS as make-sample-bbs writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/conventions/sample_bbs.h"
#include "tests/support/program_run.h"

namespace qx::testing {
namespace {

namespace fs = std::filesystem;

class TovaskCheckCommand : public ::testing::Test {
 protected:
  ProgramRun check(const std::string& argument = "/CHECK") const { return check_with({argument}); }
  ProgramRun check_with(std::vector<std::string> arguments) const {
    return run_program(TOVASK_PROGRAM, options_for(std::move(arguments)));
  }
  RunOptions options_for(std::vector<std::string> arguments) const {
    RunOptions run;
    run.arguments = std::move(arguments);
    run.directory = bbs.bbs_folder();
    run.environment = {{"PATH", "/usr/bin:/bin"}, {"QX", "C:\\QX"}, {"QX_DRIVES", bbs.drives()}};
    return run;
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
  // Each problem is in what cron mails, no note is.
  EXPECT_EQ(run.err, "Area 1  C:\\QX\\FDB\\IDX\\FDB1.IDX  missing; the area's other database files are there\n");
  // --problems: the log without the notes; the summary still counts them.
  const ProgramRun problems = check_with({"/CHECK", "--problems"});
  EXPECT_EQ(problems.exit_code, 1);
  EXPECT_EQ(problems.out.find("note: "), std::string::npos) << problems.out;
  EXPECT_EQ(problems.out, run.err + run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1));

  // The switch in lower case is refused, with how it is written.
  run = check("/check");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("tovask: switches are written in capitals: /CHECK\nUsage: tovask ", 0), 0u)
      << run.err;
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
            "tovask /CHECK: unknown option --duplicate\n"
            "Usage: tovask /CHECK [--duplicates] [--problems]\n"
            "Try 'tovask --help' for more information.\n");
}

// A report that does not reach its file fails the job, whatever it found.
TEST_F(TovaskCheckCommand, AReportThatCannotBeWrittenFailsTheJob) {
  ASSERT_TRUE(bbs.made());
  for (const Sink sink : {Sink::full_disk, Sink::closed_pipe}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/CHECK"}, {"/PACK", "ALL", "--dry-run"}}) {
      RunOptions run = options_for(arguments);
      run.out = sink;
      const ProgramRun result = run_program(TOVASK_PROGRAM, run);
      EXPECT_EQ(result.exit_code, 74) << arguments.front();
      EXPECT_NE(result.err.find("tovask: standard output could not be written"), std::string::npos)
          << result.err;
    }
  }
}

TEST_F(TovaskCheckCommand, ABaseWithoutFilesQxEndsWithTheRunTimeErrorLine) {
  ASSERT_TRUE(bbs.made());
  fs::remove(tree.path("c/QX/Files.QX"));
  const ProgramRun run = check();
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "Runtime error 2 at read C:\\QX\\Files.QX\n");
  // What cron mails.
  EXPECT_EQ(run.err, run.out);
}

}  // namespace
}  // namespace qx::testing
