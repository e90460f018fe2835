// A batch journal forged to look consistent: framed with its right checksum,
// the source records its own by their bytes, moves into area 1 whose "target
// before" sizes are area 1's sizes less the batch, so that undoing it would cut
// area 1's last records. Its files are in neither directory, so undoing cuts
// nothing: /CHECK and /FIX --dry-run say so and change nothing, and /PACK and
// the screens' start undo it leaving area 1's HDR, IDX and TXT byte for byte
// as they were, and nothing outside the BBS changes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"
#include "tovask/moves/move_records.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::OutsideSentinel;

const std::string JOURNAL = "C:\\QX\\Files.MVJ";

// Area 2's records 1 and 2 (OLD1.ZIP, OLD2.ZIP, whose files are in no
// directory) as if moved to area 1 after area 1's first two records, under
// the names `names`.
void forge_batch(MoveBbs& bbs, const std::vector<std::string>& names) {
  std::vector<FileMove> moves;
  for (const uint32_t record : {1u, 2u}) {
    FileMove move;
    move.source_area = AreaNumber{DOWNLOADS};
    move.target_area = AreaNumber{UPLOADS};
    move.record = RecordNumber{record};
    move.file_name = "OLD" + std::to_string(record) + ".ZIP";
    move.source_path = MoveBbs::directory_of(DOWNLOADS);
    move.target_path = MoveBbs::directory_of(UPLOADS);
    moves.push_back(move);
  }
  ASSERT_TRUE(capture_move_records(bbs.state->bbs, moves).done());
  const auto& files = upload_files();
  const uint64_t last_two = files[2].description.size() + 1 + files[3].description.size() + 1;
  for (size_t i = 0; i < moves.size(); ++i) {
    moves[i].file_name = names[i];
    moves[i].target_hdr_records -= 2;
    moves[i].target_idx_records -= 2;
    moves[i].target_txt_bytes -= last_two;
  }
  write_move_journal(bbs.state->bbs, MoveBatch{moves});
}

// What no run may change: area 1's and area 2's database files and the
// directory outside the BBS.
struct Guarded {
  explicit Guarded(MoveBbs& bbs) : bbs_(bbs), sentinel_(bbs.bbs.tree) {
    for (const int area : {UPLOADS, DOWNLOADS}) {
      for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx, DatabaseKind::txt}) {
        const std::string name = bbs.state->bbs.db.name_of(kind, AreaNumber{area});
        files_.emplace_back(name, bbs.read(name));
      }
    }
    outside_ = sentinel_.contents();
  }

  void expect_unchanged() const {
    for (const auto& [name, bytes] : files_) EXPECT_EQ(bbs_.read(name), bytes) << name;
    EXPECT_EQ(sentinel_.contents(), outside_);
  }

 private:
  MoveBbs& bbs_;
  OutsideSentinel sentinel_;
  std::vector<std::pair<std::string, Bytes>> files_;
  std::map<std::string, std::string> outside_;
};

const std::string UNDONE =
    "A Move Was Interrupted: OLD1.ZIP Is In Neither Directory, OLD2.ZIP Is In Neither Directory";
const std::string FINDING =
    "Base  C:\\QX\\Files.MVJ  journal of an interrupted tovask move or pack: tovask's next start "
    "undoes it (\"" + UNDONE + "\")";

std::string line_starting(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) return line;
  }
  return "(no line starts with " + prefix + ")";
}

struct Front {
  const char* what;
  std::function<void(MoveBbs&)> run;  // with gtest checks of its exit code and lines
  bool journal_stays;
};

const Front FRONTS[] = {
    {"/CHECK",
     [](MoveBbs& bbs) {
       const ScriptRun run = run_script(*bbs.process, {"/CHECK"});
       EXPECT_EQ(run.exit_code, 1);
       EXPECT_EQ(line_starting(run.lines(), "Base  C:\\QX\\Files.MVJ"), FINDING) << run.out;
     },
     true},
    {"/FIX --dry-run",
     [](MoveBbs& bbs) {
       const ScriptRun run = run_script(*bbs.process, {"/FIX", "--dry-run"});
       EXPECT_EQ(run.exit_code, 1);
       EXPECT_EQ(line_starting(run.lines(), "  1. "), "  1. " + FINDING + ": undo it as the next start would")
           << run.out;
       EXPECT_EQ(run.lines().back(), "Dry run: nothing was changed.");
     },
     true},
    {"/PACK 2",
     [](MoveBbs& bbs) {
       const ScriptRun run = run_script(*bbs.process, {"/PACK", "2"});
       EXPECT_EQ(run.exit_code, 0) << run.out;
       EXPECT_EQ(run.lines(), (std::vector<std::string>{
                                  "The last run did not end normally. " + UNDONE + ".",
                                  "Area 2  Downloads  left as it was: no deleted records",
                                  "0 areas packed, 1 left as it was, 0 refused"}));
     },
     false},
    {"the screens' start",
     [](MoveBbs& bbs) {
       bbs.console.add({'x', Key::Esc});
       const size_t first = bbs.console.items_taken();
       EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
       const Screen& shown = bbs.console.screen_at_key(first);
       EXPECT_TRUE(shown.find("The Last Run Did Not End Normally. A Move Was Interrupted: OLD1.ZIP"))
           << shown.dump();
     },
     false},
};

TEST(ForgedBatchJournal, InNeitherDirectoryItCutsNothingWhereverItIsFound) {
  for (const Front& front : FRONTS) {
    SCOPED_TRACE(front.what);
    MoveBbs bbs;
    forge_batch(bbs, {"OLD1.ZIP", "OLD2.ZIP"});
    const Guarded guarded(bbs);
    const Bytes journal = bbs.read(JOURNAL);
    bbs.restart();
    front.run(bbs);
    guarded.expect_unchanged();
    if (front.journal_stays) {
      EXPECT_EQ(bbs.read(JOURNAL), journal);
    } else {
      EXPECT_FALSE(bbs.exists(JOURNAL));
    }
    // And the next start runs as any other.
    bbs.restart();
    EXPECT_EQ(run_script(*bbs.process, {"/PACK", "2"}).exit_code, 0);
  }
}

// The same batch under the names of area 1's own last files, which are in the
// target only: finishing it would move area 2's records into area 1 under
// those names. A name is its record's, so the start refuses the journal as
// damaged and changes nothing, and /CHECK says so.
TEST(ForgedBatchJournal, UnderNamesOfTheTargetsOwnFilesItIsRefused) {
  MoveBbs bbs;
  forge_batch(bbs, {"FILE3.ZIP", "README.TXT"});
  const Guarded guarded(bbs);
  const Bytes journal = bbs.read(JOURNAL);
  const std::string refusal =
      "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place.";
  bbs.restart();
  const ScriptRun check = run_script(*bbs.process, {"/CHECK"});
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_EQ(line_starting(check.lines(), "Base  C:\\QX\\Files.MVJ"),
            "Base  C:\\QX\\Files.MVJ  a damaged tovask journal (cut or altered): tovask's next "
            "start refuses it and changes nothing (\"" + refusal + "\"); see the README")
      << check.out;
  const ScriptRun pack = run_script(*bbs.process, {"/PACK", "2"});
  EXPECT_EQ(pack.exit_code, 2);
  EXPECT_NE(pack.err.find(refusal), std::string::npos) << pack.err;
  bbs.restart();
  bbs.console.add({'x', Key::Esc});
  try {
    run_tovask(bbs.console, *bbs.process);
    ADD_FAILURE() << "the start went on";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.where, "read " + JOURNAL);
  }
  guarded.expect_unchanged();
  EXPECT_EQ(bbs.read(JOURNAL), journal);
}

}  // namespace
}  // namespace qx::tovask::testing
