// Mutated move journals (journal_mutations.h) at a start of tovask, on the
// small BBS of the move tests with a sentinel directory beside its drives. A
// seeded loop, so a failure can be replayed: a journal that is not whole, or
// does not describe the BBS, is refused in one line with nothing written; one
// that does is acted on, within the BBS; and none crashes (the sanitizer run
// watches for reads and writes out of bounds).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/files/run_time_error.h"
#include "tests/support/journal_mutations.h"
#include "tovask/moves/journal_checks.h"
#include "tovask/moves/move_records.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

constexpr int CASES = 2000;
constexpr JournalKind KIND{"tovask journal", 2};

std::unique_ptr<MoveBbs> bbs_with_sentinel() {
  auto bbs = std::make_unique<MoveBbs>();
  bbs->bbs.tree.write("sentinel/FILES.QX", qx::testing::to_bytes("not the BBS"));
  bbs->bbs.tree.make_directory("sentinel/QX");
  return bbs;
}

// The journals a run writes: a file on its way from area 1 to area 2, both
// stages of a pack, and a batch of packs.
std::vector<std::string> genuine_journals(MoveBbs& bbs) {
  FileMove move;
  move.source_area = AreaNumber{UPLOADS};
  move.target_area = AreaNumber{DOWNLOADS};
  move.record = RecordNumber{2};
  move.file_name = upload_files()[1].name;
  move.source_path = MoveBbs::directory_of(UPLOADS);
  move.target_path = MoveBbs::directory_of(DOWNLOADS);
  EXPECT_TRUE(capture_move_records(bbs.state->bbs, std::span(&move, 1)).done());
  // Area 1 as its pack starts (four records), area 2 once both files are
  // published (ten records, all kept), and both packed as one batch.
  const PackStep uploads{PackStage::packing, AreaNumber{UPLOADS}, 4, 4, 0};
  const PackStep downloads{PackStage::publishing, AreaNumber{DOWNLOADS}, 10, 10, 10};
  PackStep downloads_packing = downloads;
  downloads_packing.stage = PackStage::packing;
  return {move_journal_text(move), move_journal_text(uploads), move_journal_text(downloads),
          move_journal_text(PackBatch{{uploads, downloads_packing}})};
}

TEST(JournalFuzz, MutatedMoveJournalsAreRefusedOrActedOnWithinTheBbs) {
  std::mt19937 engine(20261217);
  auto bbs = bbs_with_sentinel();
  const std::vector<std::string> journals = genuine_journals(*bbs);
  const auto sentinel = [&] { return qx::testing::tree_contents(bbs->bbs.tree.root() / "sentinel"); };
  const auto sentinel_before = sentinel();
  int damaged = 0, stale = 0, acted_on = 0;
  for (int i = 0; i < CASES; ++i) {
    const std::string text =
        qx::testing::mutated_journal(journals[static_cast<size_t>(i) % journals.size()], KIND,
                                     engine);
    const std::string where = "case " + std::to_string(i) + ": " + text;
    bbs->bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes(text));
    // Now and then the file runs on past the largest journal the program
    // writes (a hole, as a planted sparse file has): damaged, whatever its text.
    const bool oversized = i % 50 == 0;
    if (oversized) {
      std::filesystem::resize_file(bbs->host("C:\\QX\\Files.MVJ"),
                                   largest_move_journal_bytes() + 1 + engine() % 4096);
    }
    const auto before = qx::testing::tree_contents(bbs->bbs.tree.root());
    bbs->restart();
    const auto journal = oversized ? std::nullopt : parse_move_journal(text);
    const JournalFit fit =
        journal ? check_move_journal(bbs->state->bbs, *journal) : JournalFit::damaged;
    bbs->console.clear_screen();
    if (fit == JournalFit::fits) {
      bbs->console.add({'x'});
      try {
        EXPECT_TRUE(recover_interrupted_job(bbs->state->bbs, bbs->console)) << where;
      } catch (const RunTimeError&) {
        // A journal that describes the BBS may still meet a file it cannot open.
      }
      ++acted_on;
      ASSERT_EQ(qx::testing::changed_paths(sentinel_before, sentinel()), "") << where;
      bbs = bbs_with_sentinel();
      continue;
    }
    ++(fit == JournalFit::damaged ? damaged : stale);
    EXPECT_THROW(recover_interrupted_job(bbs->state->bbs, bbs->console), RunTimeError) << where;
    EXPECT_TRUE(bbs->console.screen().find(fit == JournalFit::damaged ? "Files.MVJ Is Damaged"
                                                                       : "Files.MVJ Is Stale"))
        << where;
    ASSERT_EQ(qx::testing::changed_paths(before, qx::testing::tree_contents(bbs->bbs.tree.root())),
              "")
        << where;
  }
  // Both ways were taken often enough to mean something.
  EXPECT_GT(damaged, CASES / 2);
  EXPECT_GT(stale, 5);
  EXPECT_GT(acted_on, 10);
}

}  // namespace
}  // namespace qx::tovask::testing
