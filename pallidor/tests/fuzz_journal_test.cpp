// Mutated journals (journal_mutations.h) at a start of pallidor, on a BBS of
// five areas with a sentinel directory beside its drive. A seeded loop, so a
// failure can be replayed: a journal that is not whole, or whole but not of
// this BBS, is refused in one line with nothing written; one that fits is
// acted on within the BBS (or stops as the program stops); none crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "pallidor/journal.h"
#include "pallidor/journal_checks.h"
#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/run_time_error.h"
#include "tests/support/journal_mutations.h"

namespace qx::pallidor::testing {
namespace {

constexpr int CASES = 1000;
// The lock every writing run takes beside FILES.QX: no part of the BBS.
constexpr const char* LOCK_FILE = "c/QX/FILES.LCK";

std::unique_ptr<PallidorBbs> bbs_with_sentinel() {
  auto bbs = std::make_unique<PallidorBbs>();
  bbs->write_areas(numbered_names(5));
  bbs->bbs.tree.write("sentinel/FILES.QX", qx::testing::to_bytes("not the BBS"));
  return bbs;
}

// An unsaved deletion, and a save of area 5 pasted at 2 with area 3 deleted.
std::vector<std::string> genuine_journals() {
  Journal editing;
  editing.area_records = 5;
  editing.deletions = {{static_cast<AreaNumber>(3), {DatabaseKind::hdr, DatabaseKind::txt}}};
  Journal save = editing;
  save.phase = JournalPhase::renaming;
  for (int number : {1, 5, 2, 4}) save.order.push_back(static_cast<AreaNumber>(number));
  save.moves = {{static_cast<AreaNumber>(5), 2, {DatabaseKind::hdr, DatabaseKind::idx}},
                {static_cast<AreaNumber>(2), 3, {DatabaseKind::txt}}};
  return {journal_text(editing), journal_text(save)};
}

TEST(JournalFuzz, MutatedJournalsAreRefusedOrActedOnWithinTheBbs) {
  std::mt19937 engine(20261217);
  const std::vector<std::string> journals = genuine_journals();
  auto bbs = bbs_with_sentinel();
  const auto sentinel = [&] { return qx::testing::tree_contents(bbs->bbs.tree.root() / "sentinel"); };
  const auto sentinel_before = sentinel();
  int damaged = 0, stale = 0, acted_on = 0;
  for (int i = 0; i < CASES; ++i) {
    const std::string text = qx::testing::mutated_journal(
        journals[static_cast<size_t>(i) % journals.size()], AREA_LIST_JOURNAL_KIND, engine);
    const std::string where = "case " + std::to_string(i) + ": " + text;
    bbs->bbs.write("Files.JNL", qx::testing::to_bytes(text));
    // Now and then the file runs on past the largest journal the program
    // writes (a hole, as a planted sparse file has): damaged, whatever its text.
    const bool oversized = i % 50 == 0;
    if (oversized) {
      std::filesystem::resize_file(bbs->bbs.host("Files.JNL"),
                                   largest_journal_bytes() + 1 + engine() % 4096);
    }
    auto before = qx::testing::tree_contents(bbs->bbs.tree.root());
    before.erase(LOCK_FILE);
    const auto journal = oversized ? std::nullopt : parse_journal(text);
    const JournalFit fit = journal
                               ? check_journal(bbs->bbs.files, BbsFixture::FILE_BASE_PATH, *journal)
                               : JournalFit::damaged;
    if (fit == JournalFit::fits) {
      ScriptedConsole start({'x', Key::Esc, 'n', Key::Esc, 'n'});
      try {
        bbs->run(start);
      } catch (const RunTimeError&) {
        // A journal that fits may still meet a rename that fails, and stops as
        // any save does.
      }
      ++acted_on;
      ASSERT_EQ(qx::testing::changed_paths(sentinel_before, sentinel()), "") << where;
      bbs = bbs_with_sentinel();
      continue;
    }
    ++(fit == JournalFit::damaged ? damaged : stale);
    ScriptedConsole start({Key::Esc, 'n'});
    EXPECT_THROW(bbs->run(start), RunTimeError) << where;
    EXPECT_TRUE(start.screen().find(journal_refusal_line(AREA_LIST_JOURNAL_NAME, fit))) << where;
    auto after = qx::testing::tree_contents(bbs->bbs.tree.root());
    after.erase(LOCK_FILE);
    ASSERT_EQ(qx::testing::changed_paths(before, after), "") << where;
  }
  EXPECT_GT(damaged, CASES / 2);
  EXPECT_GT(stale, 2);
  EXPECT_GT(acted_on, 10);
}

}  // namespace
}  // namespace qx::pallidor::testing
