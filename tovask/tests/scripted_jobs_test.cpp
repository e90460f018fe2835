// The jobs for scripts on the move fixture (move_fixture.h): the lines each
// prints, its exit code, and the files afterwards; arguments refused before
// anything is read; --dry-run changing no byte; the lock and a journal left
// by a crash.
#include <gtest/gtest.h>
#include <sysexits.h>

#include "platform/files/bbs_lock.h"
#include "tovask/moves/move_journal.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

using Lines = std::vector<std::string>;

class ScriptedJobs : public ::testing::Test {
 protected:
  // Restarts the fixture first, so several jobs in one test each begin as a newly started program
  // would, on the files the job before left. bbs.process is therefore read after the restart.
  // Standard error does not pass for a terminal here.
  ScriptRun run(std::vector<std::string> arguments, const std::string& input = "") {
    bbs.restart();
    return run_script(*bbs.process, std::move(arguments), input);
  }

  // Area 1 with its records 2 and 4 marked deleted.
  void delete_two_records() {
    // The vector counts from 0 and the records from 1: hdr[1] is record 2, FILE2.ZIP, and hdr[3]
    // is record 4, README.TXT.
    auto database = qx::testing::make_database(upload_files());
    database.hdr[1].set_flags(FILE_DELETED);
    database.hdr[3].set_flags(FILE_DELETED);
    bbs.bbs.write_database(UPLOADS, database);
  }

  MoveBbs bbs;
};

TEST_F(ScriptedJobs, ArgumentsThatCannotBeDoneStopBeforeAnythingIsTouched) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"/PACK"}, "tovask /PACK: no areas given (ALL or a list such as 3,7,10-20)"},
      {{"/PACK", "0"}, "tovask /PACK: area 0 is not a number from 1 to 1000"},
      {{"/PACK", "1001"}, "tovask /PACK: area 1001 is not a number from 1 to 1000"},
      {{"/PACK", "1,x"}, "tovask /PACK: area x is not a number from 1 to 1000"},
      {{"/PACK", "7-3"}, "tovask /PACK: range 7-3 runs backwards"},
      {{"/PACK", "3-"}, "tovask /PACK: range 3- does not end with a number from 1 to 1000"},
      {{"/PACK", "9"}, "tovask /PACK: area 9 is not in use"},
      {{"/PACK", "ALL", "--yes"}, "tovask /PACK: unknown option --yes"},
      {{"/MOVE", "1"}, "tovask /MOVE: no TO area given"},
      {{"/MOVE", "x", "2", "A.ZIP"}, "tovask /MOVE: FROM area x is not a number from 1 to 1000"},
      {{"/MOVE", "2", "2", "A.ZIP"}, "tovask /MOVE: FROM and TO are both area 2"},
      {{"/MOVE", "1", "2"}, "tovask /MOVE: no file NAME given"},
      {{"/MOVE", "1", "9", "A.ZIP"}, "tovask /MOVE: area 9 is not in use"},
      {{"/FIX", "--yes", "--dry-run"}, "tovask /FIX: --yes and --dry-run together"},
      {{"/FIX", "AREA"}, "tovask /FIX: unexpected argument AREA"},
  };
  const auto tree = tree_snapshot(bbs);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ScriptRun result = run(c.arguments);
    EXPECT_EQ(result.exit_code, 2);
    // Only an area not in use needs FILES.QX: that job has begun, and its log says why it ended.
    const bool read_first = c.message.ends_with("is not in use");
    EXPECT_EQ(result.heading.empty(), !read_first);
    EXPECT_EQ(result.out, read_first ? c.message + "\n" : "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
    EXPECT_NE(result.err.find("\nUsage: tovask " + c.arguments.front()), std::string::npos);
  }
  EXPECT_TRUE(tree_snapshot(bbs) == tree);
  // The screens start for none of these: a switch in lower case is refused.
  const ScriptRun lower = run({"/pack", "ALL"});
  EXPECT_EQ(lower.exit_code, 2);
  EXPECT_EQ(lower.err.substr(0, lower.err.find('\n')),
            "tovask: switches are written in capitals: /PACK");
}

TEST_F(ScriptedJobs, PackSaysForEachAreaWhatBecameOfIt) {
  delete_two_records();
  const auto kept = bbs.bbs.read_hdr(UPLOADS);
  ScriptRun result = run({"/PACK", "1,4,5-9"});
  EXPECT_EQ(result.lines(), (Lines{
                                "Area 1  Uploads  packed: 2 records kept, 2 dropped",
                                "Area 4  CD Rom Area  refused: on a CD-ROM",
                                "Area 5  Gone  left as it was: no deleted records",
                                "Area 6  Same Dir  left as it was: no deleted records",
                                "Area 7  Memory Area  left as it was: no deleted records",
                                "1 area packed, 3 left as it was, 1 refused",
                            }));
  EXPECT_EQ(result.exit_code, 1);
  // The range passes over the unused areas 8 and 9; the refusal is mailed too.
  EXPECT_EQ(result.err, "Area 4  CD Rom Area  refused: on a CD-ROM\n");
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), (std::vector<HdrRecord>{kept[0], kept[2]}));
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS).size(), 2u);

  // ALL asks for what can be packed: the CD-ROM is no refusal there.
  bbs.bbs.remove("C:\\QX\\FDB\\HDR\\FDB6.HDR");
  result = run({"/PACK", "ALL"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(result.has_line("Area 4  CD Rom Area  left as it was: on a CD-ROM")) << result.out;
  EXPECT_TRUE(result.has_line(
      "Area 6  Same Dir  left as it was: no HDR file C:\\QX\\FDB\\HDR\\FDB6.HDR"))
      << result.out;
  EXPECT_EQ(result.lines().back(), "0 areas packed, 7 left as it was, 0 refused");
  // Named on its own, the area without an HDR file is refused.
  result = run({"/PACK", "6"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.lines().front(),
            "Area 6  Same Dir  refused: no HDR file C:\\QX\\FDB\\HDR\\FDB6.HDR");
}

// Areas are packed together; when that fails, each is packed on its own, so
// the failure's line names its area and the others are packed all the same.
TEST_F(ScriptedJobs, APackOfSeveralAreasThatFailsIsDoneAreaByArea) {
  delete_two_records();
  // Only the headers change; the IDX and TXT files are written back as they were read. One of ten
  // records is marked, so nine are kept.
  auto downloads = bbs.bbs.read_hdr(DOWNLOADS);
  downloads[2].set_flags(FILE_DELETED);
  bbs.bbs.write_database(DOWNLOADS, downloads, bbs.bbs.read_idx(DOWNLOADS),
                         bbs.bbs.read_txt(DOWNLOADS));
  // Area 3's IDX file lacks a record, which only its pack reads.
  auto drive_d = qx::testing::make_database({{"A.ZIP", "a"}, {"B.ZIP", "b"}, {"C.ZIP", "c"}});
  drive_d.hdr[1].set_flags(FILE_DELETED);
  drive_d.idx.pop_back();
  bbs.bbs.write_database(DRIVE_D, drive_d);
  const ScriptRun result = run({"/PACK", "1-3"});
  EXPECT_EQ(result.lines(),
            (Lines{
                "Area 1  Uploads  packed: 2 records kept, 2 dropped",
                "Area 2  Downloads  packed: 9 records kept, 1 dropped",
                "Area 3  Drive D Files  refused: error 100 at read C:\\QX\\FDB\\IDX\\FDB3.IDX; "
                "A Pack Was Undone: The Database Of Area 3 Is As It Was",
                "2 areas packed, 0 left as it was, 1 refused",
            }));
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 9u);
  EXPECT_EQ(bbs.bbs.read_idx(DOWNLOADS).size(), 9u);
  // Compared with what the test wrote, short IDX file included: undoing a pack puts the database
  // back as it stood and does not mend it.
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), drive_d.hdr);
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), drive_d.idx);
  // Neither the journal nor the half-made $$$ files may outlive the failed pack, or the next run
  // would find a job to finish.
  for (const char* left : {"C:\\QX\\Files.MVJ", "C:\\QX\\FDB\\HDR\\FDB3.$$$",
                           "C:\\QX\\FDB\\IDX\\FDB3.$$$"}) {
    EXPECT_FALSE(bbs.exists(left)) << left;
  }
}

TEST_F(ScriptedJobs, ADryRunSaysTheSameAndChangesNoByte) {
  delete_two_records();
  bbs.bbs.write("C:\\FILES\\DL\\FILE2.ZIP", {'x'});
  const auto tree = tree_snapshot(bbs);
  const ScriptRun pack = run({"/PACK", "1-2", "--dry-run"});
  EXPECT_EQ(pack.lines(), (Lines{
                              "Area 1  Uploads  would be packed: 2 records kept, 2 dropped",
                              "Area 2  Downloads  left as it was: no deleted records",
                              "1 area would be packed, 1 left as it was, 0 refused; nothing was changed",
                          }));
  EXPECT_EQ(pack.exit_code, 0);
  // ALL in any case.
  EXPECT_EQ(run({"/PACK", "all", "--dry-run"}).lines(), run({"/PACK", "ALL", "--dry-run"}).lines());
  EXPECT_EQ(run({"/PACK", "All", "--dry-run"}).exit_code, 0);
  const ScriptRun move = run({"/MOVE", "1", "2", "*.*", "--dry-run"});
  EXPECT_EQ(move.lines(), (Lines{
                              "FILE1.ZIP  would be moved (renamed)",
                              "FILE3.ZIP  would be moved (renamed)",
                              "Area 1  Uploads  would be packed: 0 records kept, 4 dropped",
                              "2 files would be moved, 0 would be skipped; nothing was changed",
                          }));
  EXPECT_TRUE(tree_snapshot(bbs) == tree);

  // What the dry run said is what the move does.
  const ScriptRun moved = run({"/MOVE", "1", "2", "*.*"});
  EXPECT_EQ(moved.lines(), (Lines{
                               "FILE1.ZIP  moved (renamed)",
                               "FILE3.ZIP  moved (renamed)",
                               "Area 1  Uploads  packed: 0 records kept, 4 dropped",
                               "2 files moved, 0 skipped",
                           }));
}

TEST_F(ScriptedJobs, MoveSaysForEachFileWhatBecameOfIt) {
  bbs.bbs.write("C:\\FILES\\DL\\FILE2.ZIP", {'x'});
  ScriptRun result = run({"/MOVE", "1", "2", "file?.zip", "README.TXT", "NONE.ARJ"});
  EXPECT_EQ(result.lines(),
            (Lines{
                "NONE.ARJ  matches no file in area 1",
                "FILE1.ZIP  moved (renamed)",
                "FILE2.ZIP  skipped: the name is taken in area 2; its record is marked N",
                "FILE3.ZIP  moved (renamed)",
                "README.TXT  moved (renamed)",
                "Area 1  Uploads  packed: 1 record kept, 3 dropped",
                "3 files moved, 1 skipped",
            }));
  EXPECT_EQ(result.exit_code, 1);
  // What was not done is in what cron mails too.
  EXPECT_EQ(result.err,
            "NONE.ARJ  matches no file in area 1\n"
            "FILE2.ZIP  skipped: the name is taken in area 2; its record is marked N\n");
  const auto left = bbs.bbs.read_hdr(UPLOADS);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].file_name(), "FILE2.ZIP");
  EXPECT_NE(left[0].flags() & FILE_NOT_AVAILABLE, 0);
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 13u);
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE3.ZIP"));

  result = run({"/MOVE", "2", "4", "*.*"});
  EXPECT_EQ(result.lines(), (Lines{"Area 4  CD Rom Area  refused: files cannot be moved to a "
                                   "CD-ROM; nothing was changed"}));
  EXPECT_EQ(result.exit_code, 1);

  result = run({"/MOVE", "2", "5", "FILE3.ZIP"});
  EXPECT_EQ(result.lines().front(), "FILE3.ZIP  skipped: drive Q: is missing");
  EXPECT_EQ(result.exit_code, 1);

  // A name that matches nothing is said, and the job is not all done.
  result = run({"/MOVE", "2", "3", "*.LZH"});
  EXPECT_EQ(result.lines().front(), "*.LZH  matches no file in area 2");
  EXPECT_EQ(result.lines().back(), "0 files moved, 0 skipped");
  EXPECT_EQ(result.exit_code, 1);
  // After "--" a NAME may start with "-", as a DOS name may.
  result = run({"/MOVE", "2", "3", "--", "-X.ZIP"});
  EXPECT_EQ(result.lines().front(), "-X.ZIP  matches no file in area 2");
  EXPECT_EQ(result.exit_code, 1);
}

TEST_F(ScriptedJobs, MoveReachesEveryRecordBeyondTheListsThousandRows) {
  std::vector<FileDraft> many;
  for (int i = 1; i <= 1005; ++i) {
    many.push_back({std::string("F").append(std::to_string(i)).append(".ZIP"), "x", 1});
  }
  // The move needs both, the records in the database and the files in the directory, so each is
  // written from the same list.
  bbs.bbs.write_database(UPLOADS, qx::testing::make_database(many));
  bbs.bbs.write_area_files("C:\\FILES\\UP\\", many);
  // A ? matches a character or none, as DOS fills the pattern: F100 and
  // F1000 to F1005.
  const ScriptRun result = run({"/MOVE", "1", "3", "F100?.ZIP"});
  // F100 and the six from F1000 to F1005 make 7. A search that ended at the thousandth record
  // would find only F100 and F1000. The pack then leaves 1005 - 7 = 998.
  EXPECT_EQ(result.lines().back(), "7 files moved, 0 skipped") << result.out;
  EXPECT_TRUE(bbs.exists("D:\\FILES\\F1005.ZIP"));
  EXPECT_TRUE(bbs.exists("D:\\FILES\\F100.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).size(), 998u);
}

// A person at a terminal sees the share done and what is worked on, written
// over itself and gone before each line of the report; a log sees none of it.
TEST_F(ScriptedJobs, AProgressLineOnlyWhenStandardErrorIsATerminal) {
  delete_two_records();
  bbs.restart();
  const ScriptRun watched = run_script(*bbs.process, {"/MOVE", "1", "7", "FILE3.ZIP"}, "", true);
  EXPECT_EQ(watched.exit_code, 0) << watched.out;
  const std::string erase = "\r\x1b[K";
  EXPECT_NE(watched.err.find(erase + "1 of 1 files  FILE3.ZIP" + erase), std::string::npos)
      << watched.err;
  EXPECT_NE(watched.err.find(erase + "1 of 1 files  FILE3.ZIP  100%"), std::string::npos)
      << watched.err;
  EXPECT_NE(watched.err.find(erase + "Area 1   25%"), std::string::npos) << watched.err;
  ASSERT_GE(watched.err.size(), erase.size());
  EXPECT_EQ(watched.err.substr(watched.err.size() - erase.size()), erase);
  EXPECT_EQ(watched.lines().front(), "FILE3.ZIP  moved (copied)");

  const ScriptRun logged = run({"/PACK", "ALL"});
  EXPECT_EQ(logged.err, "");
}

TEST_F(ScriptedJobs, AnotherProgramHoldingTheBbsKeepsItsExitCode) {
  delete_two_records();
  BbsLock pallidor;
  ASSERT_TRUE(pallidor.take(*bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").taken());
  const auto tree = tree_snapshot(bbs);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"/PACK", "ALL"}, {"/MOVE", "1", "2", "*.*"}, {"/FIX", "--yes"}}) {
    const ScriptRun result = run(arguments);
    EXPECT_EQ(result.exit_code, EX_TEMPFAIL) << arguments.front();
    EXPECT_EQ(result.err.rfind("tovask cannot start: pallidor, process ", 0), 0u) << result.err;
    // The same line in the log, under the heading.
    EXPECT_EQ(result.out, result.err);
  }
  EXPECT_TRUE(tree_snapshot(bbs) == tree);
  // A dry run takes no lock.
  EXPECT_EQ(run({"/PACK", "ALL", "--dry-run"}).exit_code, 0);
}

TEST_F(ScriptedJobs, AJobLeftByACrashIsFinishedFirst) {
  delete_two_records();
  write_move_journal(bbs.state->bbs, PackStep{PackStage::packing, AreaNumber{UPLOADS}, 4, 4});
  const ScriptRun dry = run({"/PACK", "2", "--dry-run"});
  EXPECT_EQ(dry.lines().front(),
            "A journal of an interrupted job (Files.MVJ) is waiting: a run without --dry-run "
            "finishes it first.");
  EXPECT_TRUE(bbs.exists("C:\\QX\\Files.MVJ"));
  const ScriptRun result = run({"/PACK", "2"});
  EXPECT_EQ(result.lines().front(),
            "The last run did not end normally. A Pack Was Undone: The Database Of Area 1 Is As "
            "It Was.");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));

  // A batch of packs left by a crash is undone for each of its areas.
  write_move_journal(bbs.state->bbs, PackBatch{{{PackStage::packing, AreaNumber{UPLOADS}, 4, 4},
                                                {PackStage::packing, AreaNumber{DOWNLOADS}, 10, 10}}});
  bbs.bbs.write("C:\\QX\\FDB\\IDX\\FDB2.$$$", Bytes(IDX_RECORD_SIZE, 0));
  EXPECT_EQ(run({"/PACK", "5"}).lines().front(),
            "The last run did not end normally. A Pack Was Undone: The Databases Of 2 Areas Are "
            "As They Were.");
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB2.$$$"));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).size(), 4u);

  // A journal the start refuses stops the job before it writes anything.
  bbs.bbs.write("C:\\QX\\Files.MVJ", {'j', 'u', 'n', 'k'});
  const auto tree = tree_snapshot(bbs);
  const ScriptRun refused = run({"/PACK", "ALL"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.out, refused.err);
  EXPECT_NE(refused.err.find("Files.MVJ Is Damaged"), std::string::npos) << refused.err;
  EXPECT_TRUE(tree_snapshot(bbs) == tree);
}

}  // namespace
}  // namespace qx::tovask::testing
