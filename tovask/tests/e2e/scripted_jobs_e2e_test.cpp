// The built tovask run as cron or a script runs it: no terminal, standard
// input, output and error apart. Each job's lines, its exit code, and the
// bytes of the base afterwards; a dry run and a refused argument change no
// byte.
#include <gtest/gtest.h>

#include "tests/support/bbs_fixture.h"
#include "tests/support/program_run.h"

namespace qx::tovask {
namespace {

using qx::testing::AreaDraft;
using qx::testing::BbsFixture;
using qx::testing::FileDraft;
using qx::testing::ProgramRun;
using qx::testing::RunOptions;

// The order counts: entry 0 becomes record 1, so LIST.COM is record 2 and ARJ.EXE record 3, the
// number the repair plan prints.
const std::vector<FileDraft> UTILITIES = {
    {.name = "PKZIP.EXE", .description = "Zip tool", .size = 300},
    {.name = "LIST.COM", .description = "File viewer", .size = 200},
    {.name = "ARJ.EXE", .description = "Archiver", .size = 100},
};

class ScriptedJobsFromCron : public ::testing::Test {
 protected:
  // Area 1 gets three records and their files on disk, with one record marked deleted; area 2 gets
  // an empty database and a directory. A pack therefore has work in area 1 and none in area 2, and
  // a move has a place to put its files.
  ScriptedJobsFromCron() {
    bbs.write_areas(std::vector<AreaDraft>{{.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
                                           {.name = "Games", .path = "D:\\GAMES\\"}});
    qx::testing::Database utilities = qx::testing::make_database(UTILITIES);
    utilities.hdr[1].set_flags(FILE_DELETED);
    bbs.write_database(1, utilities);
    bbs.write_area_files("C:\\FILES\\UTIL\\", UTILITIES);
    bbs.write_database(2, qx::testing::make_database({}));
    bbs.make_directory("D:\\GAMES");
  }

  // Runs the program once, as a new process on the same drives, so a second call sees what the
  // first one left on disk. With no input given, a question on standard input finds no answer.
  ProgramRun tovask(std::vector<std::string> arguments, std::string input = "") const {
    RunOptions run;
    run.arguments = std::move(arguments);
    run.directory = bbs.host("C:\\QX");
    run.environment = {{"QX", "C:\\QX"}, {"QX_DRIVES", bbs.files.drives().text()}};
    run.input = std::move(input);
    return run_program(TOVASK_PROGRAM, run);
  }

  qx::testing::TreeContents base() const { return qx::testing::tree_contents(bbs.tree.root()); }

  BbsFixture bbs;
};

TEST_F(ScriptedJobsFromCron, PackAllWritesItsLinesAndTheDatabaseWithoutTheDeletedRecord) {
  const auto before = base();
  ProgramRun run = tovask({"/PACK", "ALL", "--dry-run"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            "Area 1  Utilities  would be packed: 2 records kept, 1 dropped\n"
            "Area 2  Games  left as it was: no deleted records\n"
            "1 area would be packed, 1 left as it was, 0 refused; nothing was changed\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(qx::testing::changed_paths(before, base()), "");

  // Read after the dry run and before the real pack, as the records to compare with. Entries 0 and
  // 2 must come through whole and in their old order; entry 1, LIST.COM, is the one dropped.
  const auto hdr = bbs.read_hdr(1);
  run = tovask({"/PACK", "ALL"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            "Area 1  Utilities  packed: 2 records kept, 1 dropped\n"
            "Area 2  Games  left as it was: no deleted records\n"
            "1 area packed, 1 left as it was, 0 refused\n");
  // Standard error is no terminal: no progress line, nothing went wrong.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(bbs.read_hdr(1), (std::vector<HdrRecord>{hdr[0], hdr[2]}));
  EXPECT_EQ(bbs.read_idx(1).size(), 2u);
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

// Another drive letter: each file is copied, then deleted in area 1.
TEST_F(ScriptedJobsFromCron, MoveTakesTheMatchingFilesToAnotherDrive) {
  const ProgramRun run = tovask({"/MOVE", "1", "2", "*.exe"});
  // The lower-case pattern matches both EXE names. The pack then drops three records, not two: the
  // two just moved and LIST.COM, which was deleted from the start, so none is kept.
  EXPECT_EQ(run.out,
            "PKZIP.EXE  moved (copied)\n"
            "ARJ.EXE  moved (copied)\n"
            "Area 1  Utilities  packed: 0 records kept, 3 dropped\n"
            "2 files moved, 0 skipped\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(bbs.exists("D:\\GAMES\\PKZIP.EXE"));
  EXPECT_TRUE(bbs.exists("D:\\GAMES\\ARJ.EXE"));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\UTIL\\ARJ.EXE"));
  const auto games = bbs.read_hdr(2);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].file_name(), "PKZIP.EXE");
  EXPECT_EQ(games[1].file_name(), "ARJ.EXE");
  EXPECT_EQ(bbs.read_idx(2).size(), 2u);
}

TEST_F(ScriptedJobsFromCron, FixAsksAndAnswerYesMakesThePlan) {
  // Record 3 stays in the database while its file goes, which gives the plan its one repair.
  bbs.remove("C:\\FILES\\UTIL\\ARJ.EXE");
  const auto before = base();
  // No input, so the question goes unanswered and counts as no: the plan is printed, the exit code
  // is 1 and the record keeps its flags.
  ProgramRun run = tovask({"/FIX"});
  EXPECT_EQ(run.out,
            "Plan, 1 repair:\n"
            "  1. Area 1  C:\\FILES\\UTIL\\ARJ.EXE  record 3: not in the area's directory: mark the "
            "record M\n"
            "1 note: tovask /CHECK lists it\n"
            "Make this repair? [y/N] \n"
            "Nothing was changed.\n");
  EXPECT_EQ(run.exit_code, 1);
  auto after = base();
  // The run leaves this lock file behind even when it changes nothing. It is taken out of the
  // later snapshot so that the comparison covers the rest of the tree.
  after.erase("c/QX/FILES.LCK");
  EXPECT_EQ(qx::testing::changed_paths(before, after), "");

  run = tovask({"/FIX"}, "y\n");
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("done 1\n1 repair made, 0 failed, 0 problems left to the sysop\n"),
            std::string::npos)
      << run.out;
  // Entry 2 is record 3. Only the one bit is tested, so other flags on the record do not matter
  // here.
  EXPECT_NE(bbs.read_hdr(1)[2].flags() & FILE_MISSING, 0);
}

TEST_F(ScriptedJobsFromCron, WhatCannotStartIsExitCodeTwoOnStandardError) {
  auto before = base();
  // The fixture writes two areas, so 3 is a well-formed number that names no area in use.
  ProgramRun run = tovask({"/MOVE", "1", "3", "*.*"});
  EXPECT_EQ(run.exit_code, 2);
  // The log says why the job ended; the mail says it too, with the usage.
  EXPECT_EQ(run.out, "tovask /MOVE: area 3 is not in use\n");
  EXPECT_EQ(run.err,
            "tovask /MOVE: area 3 is not in use\n"
            "Usage: tovask /MOVE FROM TO NAME... [--dry-run]\n");
  bbs.remove("C:\\QX\\FILES.QX");
  run = tovask({"/PACK", "ALL"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "Runtime error 2 at open C:\\QX\\Files.QX\n");
  EXPECT_EQ(run.out, run.err);
  // The test itself removed this file, so it must leave the earlier snapshot too, or it would
  // count as a change made by the program.
  before.erase("c/QX/Files.QX");
  EXPECT_EQ(qx::testing::changed_paths(before, base()), "");
}

}  // namespace
}  // namespace qx::tovask
