// /MOVE --dry-run against /MOVE: for every reason a file stays, and for files
// that move, the dry run says what the run then does, with the same exit code,
// and changes no byte. The dry run asks the plan the run asks (move_plan.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/files/fault_plan.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

// Takes the write bits off the host file behind a DOS path; the cases that expect error 5 on a
// plain file are prepared with it.
void make_read_only(MoveBbs& bbs, const std::string& dos_path) {
  // perm_options::remove subtracts the named bits. The default, replace, would leave the file with
  // these write bits and nothing else.
  fs::permissions(bbs.host(dos_path),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// The dry run's words for what the run does.
std::string as_done(std::string line) {
  // One line can need two of these, the skip near its start and the mark at its end, as in the
  // name_taken cases. A line with none of the phrases comes back unchanged, which suits the
  // refusal of a whole area.
  for (const auto& [dry, done] : {std::pair<std::string, std::string>{"would be moved", "moved"},
                                  {"would be skipped", "skipped"},
                                  {"would be marked", "is marked"}}) {
    if (const size_t at = line.find(dry); at != std::string::npos) line.replace(at, dry.size(), done);
  }
  return line;
}

// One fate and what both runs are to make of it. The exit code is 0 where the file moves and 1
// where it stays.
struct FateCase {
  const char* name;
  int target;
  // Runs once, before the dry run, so both runs meet the same tree; null where the fixture or the
  // fault text is enough.
  std::function<void(MoveBbs&)> prepare;
  std::string line;  // FILE1.ZIP's line in the run, or the area's refusal
  int exit_code;
  std::string faults = "";  // QX_FAULT of both runs
};

class DryRunFate : public ::testing::TestWithParam<FateCase> {
 protected:
  // Restarts before each run: the fault plan counts afresh and the process is new, while the files
  // on disk stay as the run before left them.
  ScriptRun run(const std::vector<std::string>& arguments) {
    bbs.restart(GetParam().faults.empty() ? FaultPlan{} : *FaultPlan::parse(GetParam().faults));
    return run_script(*bbs.process, arguments);
  }

  MoveBbs bbs;
};

TEST_P(DryRunFate, IsWhatTheRunDoes) {
  const FateCase& fate = GetParam();
  if (fate.prepare) fate.prepare(bbs);
  // Noted before the runs because missing_source starts without the file, which then cannot be
  // there at the end either.
  const bool was_there = bbs.exists("C:\\FILES\\UP\\FILE1.ZIP");
  const std::vector<std::string> move = {"/MOVE", "1", std::to_string(fate.target), "FILE1.ZIP"};
  // The snapshot comes after prepare, so the case's own changes are not taken for the dry run's.
  // The dry run has to go first, since the real one may move the file away.
  const auto tree = tree_snapshot(bbs);
  std::vector<std::string> dry_arguments = move;
  dry_arguments.emplace_back("--dry-run");
  const ScriptRun dry = run(dry_arguments);
  EXPECT_TRUE(tree_snapshot(bbs) == tree) << "the dry run changed the BBS";
  const ScriptRun real = run(move);

  ASSERT_FALSE(real.lines().empty()) << real.err;
  // A refused area is reported under its own name, the other fates under the file's.
  const std::string first = fate.line.starts_with("Area ") ? fate.line : "FILE1.ZIP  " + fate.line;
  EXPECT_EQ(real.lines().front(), first) << real.out << real.err;
  ASSERT_FALSE(dry.lines().empty()) << dry.err;
  EXPECT_EQ(as_done(dry.lines().front()), real.lines().front()) << dry.out;
  EXPECT_EQ(dry.exit_code, fate.exit_code);
  EXPECT_EQ(real.exit_code, fate.exit_code);
  // Where the run stops, the dry run stops: no pack line after the file's.
  EXPECT_EQ(dry.lines().size(), real.lines().size()) << dry.out << real.out;
  // The source is gone after a move (exit code 0) and otherwise as prepare left it; a directory in
  // its place counts as there too.
  EXPECT_EQ(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"), was_there && fate.exit_code != 0);
}

// FILE1.ZIP has 3000 bytes, so 2999 free on D: keep it out and 3000 let it through. With 10 bytes
// free and the name taken as well, the line gives both reasons, the room first.
INSTANTIATE_TEST_SUITE_P(
    EveryReason, DryRunFate,
    ::testing::Values(
        FateCase{"renamed", DOWNLOADS, nullptr, "moved (renamed)", 0},
        FateCase{"copied", OTHER_FS, nullptr, "moved (copied)", 0},
        FateCase{"read_only_source", DOWNLOADS,
                 [](MoveBbs& b) { make_read_only(b, "C:\\FILES\\UP\\FILE1.ZIP"); },
                 "skipped: cannot be opened for writing: error 5, access denied", 1},
        FateCase{"missing_source", DOWNLOADS,
                 [](MoveBbs& b) { b.bbs.remove("C:\\FILES\\UP\\FILE1.ZIP"); },
                 "skipped: not found in C:\\FILES\\UP\\", 1},
        FateCase{"source_is_a_directory", DOWNLOADS,
                 [](MoveBbs& b) {
                   b.bbs.remove("C:\\FILES\\UP\\FILE1.ZIP");
                   b.bbs.make_directory("C:\\FILES\\UP\\FILE1.ZIP");
                 },
                 "skipped: cannot be opened for writing: error 5, access denied", 1},
        FateCase{"missing_drive", MISSING, nullptr, "skipped: drive Q: is missing", 1},
        FateCase{"no_room", DRIVE_D, nullptr, "skipped: no room on drive D:", 1,
                 "free:C=100000000,D=2999"},
        FateCase{"room_to_the_byte", DRIVE_D, nullptr, "moved (copied)", 0,
                 "free:C=100000000,D=3000"},
        FateCase{"name_taken", DOWNLOADS,
                 [](MoveBbs& b) { b.bbs.write("C:\\FILES\\DL\\FILE1.ZIP", {'x'}); },
                 "skipped: the name is taken in area 2; its record is marked N", 1},
        FateCase{"name_taken_without_room", DRIVE_D,
                 [](MoveBbs& b) { b.bbs.write("D:\\FILES\\FILE1.ZIP", {'x'}); },
                 "skipped: no room on drive D:; the name is taken in area 3; its record is "
                 "marked N",
                 1, "free:C=100000000,D=10"},
        FateCase{"target_hdr_full", DRIVE_D,
                 [](MoveBbs& b) {
                   // Stretches the empty HDR file of area 3 to 65535 records of 194 bytes,
                   // 12,713,790 bytes in all.
                   fs::resize_file(b.bbs.host("C:\\QX\\FDB\\HDR\\FDB3.HDR"), 65535u * 194u);
                 },
                 "skipped: the HDR file of area 3 holds 65535 records, as many as it can", 1},
        FateCase{"target_hdr_read_only", DRIVE_D,
                 [](MoveBbs& b) { make_read_only(b, "C:\\QX\\FDB\\HDR\\FDB3.HDR"); },
                 "skipped: error 5 opening C:\\QX\\FDB\\HDR\\FDB3.HDR; the file stays in area 1",
                 1},
        FateCase{"target_txt_read_only", DRIVE_D,
                 [](MoveBbs& b) { make_read_only(b, "C:\\QX\\FDB\\TXT\\FDB3.TXT"); },
                 "skipped: error 5 opening C:\\QX\\FDB\\TXT\\FDB3.TXT; the move stops here", 1},
        FateCase{"cd_rom", CD_ROM, nullptr,
                 "Area 4  CD Rom Area  refused: files cannot be moved to a CD-ROM; nothing was "
                 "changed",
                 1}),
    [](const auto& test) { return std::string(test.param.name); });

// The files before a file count for it, in the dry run as in the run: a
// second record of a file that moved finds it gone from the source.
TEST(DryRunOfSeveralFiles, CountsTheFilesBeforeEach) {
  MoveBbs bbs;
  std::vector<FileDraft> drafts = upload_files();
  // A fifth record, again for FILE1.ZIP, while the directory holds that file once. The drafts are
  // a copy, so the list shared with other tests keeps its four.
  drafts.push_back(drafts.front());
  bbs.bbs.write_database(UPLOADS, qx::testing::make_database(drafts));
  const std::vector<std::string> move = {"/MOVE", "1", "2", "FILE1.ZIP"};
  std::vector<std::string> dry_move = move;
  dry_move.emplace_back("--dry-run");
  bbs.restart();
  const ScriptRun dry = run_script(*bbs.process, dry_move);
  bbs.restart();
  const ScriptRun real = run_script(*bbs.process, move);
  ASSERT_GE(real.lines().size(), 2u) << real.out;
  ASSERT_GE(dry.lines().size(), 2u) << dry.out;
  EXPECT_EQ(real.lines()[0], "FILE1.ZIP  moved (renamed)");
  EXPECT_EQ(real.lines()[1], "FILE1.ZIP  skipped: not found in C:\\FILES\\UP\\");
  // Only the lines of the two records are compared; what a run prints after them is left open.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(as_done(dry.lines()[i]), real.lines()[i]) << i;
  EXPECT_EQ(dry.exit_code, real.exit_code);
}

}  // namespace
}  // namespace qx::tovask::testing
