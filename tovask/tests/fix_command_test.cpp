// /FIX on the small file base of the check's tests (check_fixture.h): the
// plan, what it leaves to the sysop, the question, and the repairs made.
#include <gtest/gtest.h>

#include "tovask/tests/check_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs /FIX against the small file base and compares its printed lines, its exit code and the
// files on disk with what is expected. damage() puts four faults into the base, and plan holds the
// lines the command must print for exactly those faults, so the two have to be changed together.
// Tests that expect no change take base_contents() once the base is damaged and compare it again
// after the runs. Exit code 0 is expected just for the sound base: a problem left over gives 1,
// even when repairs were made.
class FixCommand : public CheckTest {
 protected:
  ScriptRun fix(std::vector<std::string> arguments, const std::string& answer = "") {
    arguments.insert(arguments.begin(), "/FIX");
    return run_script(bbs.process, std::move(arguments), answer);
  }

  // LIST.COM gone from its directory, the Games IDX file one record short, a
  // pack's working file of area 1 without a journal, and a record whose name
  // is no DOS name, which no repair can mend.
  void damage() {
    bbs.remove("C:\\FILES\\UTIL\\LIST.COM");
    Bytes idx = bbs.read("C:\\QX\\FDB\\IDX\\FDB3.IDX");
    // Cutting one whole record off leaves 1 of the 2 that the HDR file has, the counts the plan
    // prints for area 3.
    idx.resize(idx.size() - IDX_RECORD_SIZE);
    bbs.write("C:\\QX\\FDB\\IDX\\FDB3.IDX", idx);
    bbs.write("C:\\QX\\FDB\\IDX\\FDB1.$$$", bbs.read("C:\\QX\\FDB\\IDX\\FDB1.IDX"));
    // The vector counts from 0 and the plan from 1, so hdr[2] is the "record 3" of the plan.
    rewrite_util_hdr([](std::vector<HdrRecord>& hdr) { hdr[2].set_file_name("ARJ/.EXE"); });
  }

  // The order matters: entries 1 to 3 are the repairs in the order they are made, and 4 to 6 are
  // what stays after them. TheConfirmedPlanIsMadeAndTheRestIsLeft picks those last three by index,
  // so a line added before them moves the indexes there.
  const Lines plan = {
      "Plan, 3 repairs:",
      "  1. Area 1  C:\\QX\\FDB\\IDX\\FDB1.$$$  working file of an interrupted pack: the next pack "
      "of the area replaces it: remove it; the file it was made from is there",
      "  2. Area 1  C:\\FILES\\UTIL\\LIST.COM  record 2: not in the area's directory: mark the "
      "record M",
      "  3. Area 3  C:\\QX\\FDB\\IDX\\FDB3.IDX  1 record, the HDR file has 2 records: add 1 empty "
      "record",
      "Left to the sysop, 1 problem:",
      "  Area 1  C:\\QX\\FDB\\HDR\\FDB1.HDR  record 3: the name \"ARJ/.EXE\" is not a plain DOS "
      "file name",
      // ARJ.EXE, which no record names now.
      "1 note: tovask /CHECK lists it",
  };
};

// The base without the lock file, which any run that may write creates.
qx::testing::TreeContents base_contents(const BbsFixture& bbs) {
  qx::testing::TreeContents contents = qx::testing::tree_contents(bbs.tree.root());
  contents.erase("c/QX/FILES.LCK");
  return contents;
}

Lines first_lines(const ScriptRun& run, size_t count) {
  Lines lines = run.lines();
  // Without the minimum, resize() would pad a short output with empty lines, and a failed
  // comparison would show lines that were never printed.
  lines.resize(std::min(lines.size(), count));
  return lines;
}

TEST_F(FixCommand, ASoundBaseNeedsNothing) {
  const ScriptRun run = fix({"--yes"});
  EXPECT_EQ(run.lines(), (Lines{"Nothing to repair."}));
  EXPECT_EQ(run.exit_code, 0);
}

TEST_F(FixCommand, ThePlanIsShownAndNothingChangesUnlessItIsConfirmed) {
  damage();
  const auto tree = base_contents(bbs);
  for (const auto& [arguments, answer] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--dry-run"}, ""}, {{}, "n\n"}, {{}, ""}, {{}, "no, yes\n"}}) {
    const ScriptRun run = fix(arguments, answer);
    EXPECT_EQ(first_lines(run, plan.size()), plan);
    EXPECT_EQ(run.exit_code, 1);
    // What is left to the sysop is what cron mails.
    EXPECT_EQ(run.err, plan[4] + "\n" + plan[5] + "\n");
    EXPECT_EQ(run.lines().back(), arguments.empty() ? "Nothing was changed." : "Dry run: nothing was changed.");
  }
  EXPECT_EQ(qx::testing::changed_paths(tree, base_contents(bbs)), "");
}

TEST_F(FixCommand, TheConfirmedPlanIsMadeAndTheRestIsLeft) {
  damage();
  // Read after damage(), so the bad name in record 3 is part of what must survive the repairs.
  const std::vector<HdrRecord> util_before = bbs.read_hdr(1);
  const ScriptRun run = fix({}, "y\n");
  Lines expected = plan;
  expected.insert(expected.end(), {"Make these 3 repairs? [y/N] y", "done 1", "done 2", "done 3",
                                   "3 repairs made, 0 failed, 1 problem left to the sysop"});
  EXPECT_EQ(run.lines(), expected);
  EXPECT_EQ(run.exit_code, 1);

  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB1.$$$"));
  const std::vector<HdrRecord> util = bbs.read_hdr(1);
  ASSERT_EQ(util.size(), util_before.size());
  for (size_t r = 0; r < util.size(); ++r) {
    HdrRecord expected_record = util_before[r];
    // Index 1 is record 2, LIST.COM. It gains the missing flag and keeps its other flags, and
    // every other record must come back equal to what it was.
    if (r == 1) expected_record.set_flags(expected_record.flags() | FILE_MISSING);
    EXPECT_EQ(util[r], expected_record) << "record " << r + 1;
  }
  const std::vector<IdxRecord> games_idx = bbs.read_idx(3);
  ASSERT_EQ(games_idx.size(), 2u);
  // The record added at the end must be an empty one; it is not rebuilt from the name in the HDR
  // file.
  EXPECT_EQ(games_idx[1], IdxRecord{});
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));

  // Once made, only the problem left is still there.
  const ScriptRun again = fix({"--yes"});
  // LIST.COM is still gone, but its record now carries the flag and is no longer reported. The bad
  // name remains, so the exit code stays 1 although there is nothing to repair.
  EXPECT_EQ(again.lines(), (Lines{plan[4], plan[5], plan[6], "Nothing to repair."}));
  EXPECT_EQ(again.exit_code, 1);
}

TEST_F(FixCommand, AJournalTheStartRefusesHoldsBackEveryRepair) {
  damage();
  bbs.write("C:\\QX\\Files.MVJ", {'j', 'u', 'n', 'k'});
  // Taken after the junk journal is written, so the comparison at the end also proves that the
  // journal itself was neither removed nor rewritten.
  const auto tree = base_contents(bbs);
  const ScriptRun run = fix({"--yes"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.has_line("  Area 3  C:\\QX\\FDB\\IDX\\FDB3.IDX  1 record, the HDR file has 2 "
                           "records: waits until tovask's journal is dealt with"))
      << run.out;
  EXPECT_TRUE(run.has_line("Nothing to repair.")) << run.out;
  EXPECT_EQ(qx::testing::changed_paths(tree, base_contents(bbs)), "");
}

TEST_F(FixCommand, AnIdxFileLongerThanItsHdrFileIsLeftWithTheAreasRecords) {
  bbs.remove("C:\\FILES\\UTIL\\LIST.COM");
  Bytes idx = bbs.read("C:\\QX\\FDB\\IDX\\FDB1.IDX");
  // One record of zeros takes the IDX file from 3 records to 4, against 3 in the HDR file.
  // LIST.COM is missing as well, because marking its record is a repair that would otherwise be
  // made in this area.
  idx.resize(idx.size() + IDX_RECORD_SIZE, 0);
  bbs.write("C:\\QX\\FDB\\IDX\\FDB1.IDX", idx);
  const auto tree = base_contents(bbs);
  const ScriptRun run = fix({"--yes"});
  // Rewriting area 1 would drop the IDX file's extra record.
  EXPECT_EQ(run.lines(), (Lines{"Left to the sysop, 2 problems:",
                                "  Area 1  C:\\QX\\FDB\\IDX\\FDB1.IDX  4 records, the HDR file has 3 "
                                "records",
                                "  Area 1  C:\\FILES\\UTIL\\LIST.COM  record 2: not in the area's "
                                "directory",
                                "Nothing to repair."}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(qx::testing::changed_paths(tree, base_contents(bbs)), "");
}

}  // namespace
}  // namespace qx::tovask::testing
