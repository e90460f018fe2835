// The journal's text: every field survives the round trip, and a cut or
// damaged text is never taken for a journal.
#include "tovask/moves/move_journal.h"

#include <gtest/gtest.h>

#include "tests/support/bbs_fixture.h"

namespace qx::tovask::testing {
namespace {

FileMove sample_move() {
  FileMove move;
  move.stage = MoveStage::returning;
  move.source_area = AreaNumber{5};
  move.target_area = AreaNumber{1000};
  move.record = RecordNumber{70000};
  move.file_name = "FILE.ZIP";
  move.source_path = "C:\\FILES\\UP LOAD\\";
  move.target_path = "d:\\DL\\";
  move.source_hdr = qx::testing::make_hdr({"FILE.ZIP", "x"}, 4321);
  move.source_idx = qx::testing::make_idx(7);
  move.target_hdr_records = 10;
  move.target_idx_records = 9;
  move.target_txt_bytes = 4000;
  return move;
}

TEST(MoveJournalText, AMoveAndAPackComeBackWhole) {
  const MoveJournal move = sample_move();
  EXPECT_EQ(parse_move_journal(move_journal_text(move)), move);
  for (PackStage stage : {PackStage::packing, PackStage::publishing}) {
    const MoveJournal pack = PackStep{stage, AreaNumber{12}};
    EXPECT_EQ(parse_move_journal(move_journal_text(pack)), pack);
  }
}

TEST(MoveJournalText, ACutOrDamagedTextIsNoJournal) {
  const std::string text = move_journal_text(sample_move());
  // Only the line end after "end" may go.
  for (size_t length = 0; length + 1 < text.size(); ++length) {
    EXPECT_FALSE(parse_move_journal(text.substr(0, length))) << length;
  }
  std::string damaged = text;
  damaged[damaged.find("hdr ") + 10] = 'z';
  EXPECT_FALSE(parse_move_journal(damaged));
  EXPECT_FALSE(parse_move_journal("tovask journal\npack packing 0\nend\n"));
  EXPECT_FALSE(parse_move_journal("tovask journal\npack sorting 3\nend\n"));
}

}  // namespace
}  // namespace qx::tovask::testing
