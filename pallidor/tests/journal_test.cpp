// The journal's text: every item survives the round trip, and a cut or foreign
// file is never taken for a journal.
#include "pallidor/journal.h"

#include <gtest/gtest.h>

#include "common/journal_text.h"

namespace qx::pallidor {
namespace {

// Takes one journal through its text and back: sample_journal fills in each field, journal_text
// writes it, parse_journal reads it, and expect_same compares the two field by field. Another test
// pins the exact wording of the lines. The last one hands parse_journal texts that it must answer
// with an empty result.
Journal sample_journal() {
  Journal journal;
  journal.phase = JournalPhase::renaming;
  journal.area_records = 1200;
  journal.deletions = {{static_cast<AreaNumber>(7), {DatabaseKind::txt, DatabaseKind::hdr}},
                       {static_cast<AreaNumber>(0), {}}};
  journal.order = {static_cast<AreaNumber>(1), static_cast<AreaNumber>(5), AreaNumber::none};
  // The move has to agree with the order above: area 5 stands second there and to_position,
  // counted from one, is 2. A move whose order lacks that entry is among the refused texts below.
  journal.moves = {{static_cast<AreaNumber>(5), 2, {DatabaseKind::idx, DatabaseKind::txt}}};
  return journal;
}

void expect_same(const Journal& a, const Journal& b) {
  EXPECT_EQ(a.phase, b.phase);
  EXPECT_EQ(a.area_records, b.area_records);
  // A size mismatch must end the comparison here, because the loop indexes b with a's length.
  ASSERT_EQ(a.deletions.size(), b.deletions.size());
  for (size_t i = 0; i < a.deletions.size(); ++i) {
    EXPECT_EQ(a.deletions[i].number, b.deletions[i].number);
    EXPECT_EQ(a.deletions[i].kinds, b.deletions[i].kinds);
  }
  EXPECT_EQ(a.order, b.order);
  ASSERT_EQ(a.moves.size(), b.moves.size());
  for (size_t i = 0; i < a.moves.size(); ++i) {
    EXPECT_EQ(a.moves[i].from, b.moves[i].from);
    EXPECT_EQ(a.moves[i].to_position, b.moves[i].to_position);
    EXPECT_EQ(a.moves[i].kinds, b.moves[i].kinds);
  }
}

TEST(Journal, RoundTripOfEveryPhase) {
  for (JournalPhase phase : {JournalPhase::editing, JournalPhase::moving, JournalPhase::renaming,
                             JournalPhase::publishing}) {
    Journal journal = sample_journal();
    journal.phase = phase;
    const auto parsed = parse_journal(journal_text(journal));
    ASSERT_TRUE(parsed.has_value()) << journal_text(journal);
    expect_same(*parsed, journal);
  }
}

TEST(Journal, TextIsReadable) {
  const std::string text = journal_text(sample_journal());
  // The comparison stops before the last line, which starts with "end ", so this test fixes the
  // items and not the closing line.
  EXPECT_EQ(text.substr(0, text.rfind("end ")),
            "pallidor journal 3\nphase renaming\nareas 1200\ndelete 7 TH\ndelete 0 -\norder 1 5 0\n"
            "move 5 2 IT\n");
}

TEST(Journal, IncompleteOrForeignTextIsRefused) {
  const std::string whole = journal_text(sample_journal());
  // The cuts leave nothing, part of the first line, half the text, and all but the last four
  // characters, so even a damaged closing line must be noticed.
  for (size_t cut : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 4}) {
    EXPECT_FALSE(parse_journal(whole.substr(0, cut)).has_value()) << cut;
  }
  // Each is framed whole, so only its items can refuse it.
  const std::vector<JournalLine> broken[] = {
      {{"phase", {"sleeping"}}},
      {{"phase", {"moving", "moving"}}},
      {{"delete", {"7", "TXQ"}}},
      {{"delete", {"1001", "T"}}},
      {{"delete", {"-1", "T"}}},
      {{"move", {"5", "0", "IHT"}}},
      {{"phase", {"moving"}}, {"order", {"1"}}, {"move", {"5", "2", "I"}}},
      {{"phase", {"moving"}}, {"order", {"1", "0"}}, {"move", {"0", "2", "I"}}},
      {{"order", {"1", "x", "3"}}},
      {{"order", {"1", "01"}}},
      {{"areas", {}}},
      {{"areas", {"5", "6"}}},
      {{"areas", {"-5"}}},
      {{"areas", {"18446744073709551616"}}},
      {{"unknown", {"1"}}},
  };
  // In the table, 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit count
  // can hold; it must be refused, not wrapped to 0. Likewise "01" repeats area 1 in another
  // spelling.
  for (const auto& lines : broken) {
    const std::string text = qx::journal_text(AREA_LIST_JOURNAL_KIND, lines);
    EXPECT_FALSE(parse_journal(text).has_value()) << text;
  }
  // An empty journal of another kind is refused by its heading alone.
  EXPECT_FALSE(parse_journal(qx::journal_text(MOVE_JOURNAL_KIND, {})).has_value());
  // The version before FILES.QX's records were named.
  EXPECT_FALSE(parse_journal(qx::journal_text({"pallidor journal", 2}, {})).has_value());
}

}  // namespace
}  // namespace qx::pallidor
