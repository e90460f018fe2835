// A start that finds a batch of moves finishes each of its files where it
// finds it, appending the records of the moved ones in the journal's order,
// and says so in one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "tovask/moves/finish_moves.h"
#include "tovask/moves/move_records.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

TEST(MoveBatchRecovery, TheLineNamesOneFileAndCountsMore) {
  const auto area = [](int n) { return AreaNumber{n}; };
  const std::pair<FinishedMoves, const char*> cases[] = {
      {{area(1), area(2), {"A.ZIP"}, {}, {}}, "A Move Was Completed: A.ZIP Is Now In Area 2"},
      {{area(1), area(2), {}, {"A.ZIP"}, {}}, "A Move Was Undone: A.ZIP Stays In Area 1"},
      {{area(1), area(2), {}, {}, {"A.ZIP"}}, "A Move Was Interrupted: A.ZIP Is In Neither Directory"},
      {{area(3), area(9), {"A.ZIP", "B.ZIP"}, {"C.ZIP"}, {}},
       "A Move Was Completed: 2 Files Are Now In Area 9, C.ZIP Stays In Area 3"},
      {{area(3), area(9), {}, {"A.ZIP", "B.ZIP"}, {}}, "A Move Was Undone: 2 Files Stay In Area 3"},
      {{area(3), area(9), {"A.ZIP"}, {}, {"B.ZIP"}},
       "A Move Was Interrupted: B.ZIP Is In Neither Directory, A.ZIP Is Now In Area 9"},
  };
  for (const auto& [finished, line] : cases) EXPECT_EQ(finished_moves_line(finished), line);
}

// A batch of the first three files of area 1 to area 2 (same drive), stopped
// after FILE3.ZIP was renamed and FILE2.ZIP's copy was cut short, before any
// database step: FILE3.ZIP's step is done, the others stay whole.
TEST(MoveBatchRecovery, EachFileIsFinishedWhereItIs) {
  MoveBbs bbs;
  std::vector<FileMove> moves;
  for (int record : {1, 2, 3}) moves.push_back(upload_move(record));
  ASSERT_TRUE(capture_move_records(bbs.state->bbs, moves).done());
  write_move_journal(bbs.state->bbs, MoveBatch{moves});
  fs::rename(bbs.host("C:\\FILES\\UP\\FILE3.ZIP"), bbs.host("C:\\FILES\\DL\\FILE3.ZIP"));
  bbs.bbs.write("C:\\FILES\\DL\\FILE2.ZIP", {1, 2});
  const Bytes file2 = bbs.read("C:\\FILES\\UP\\FILE2.ZIP");

  bbs.restart();
  EXPECT_EQ(finish_interrupted_job(bbs.state->bbs).line,
            "A Move Was Completed: FILE3.ZIP Is Now In Area 2, 2 Files Stay In Area 1");
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\DL\\FILE2.ZIP"));
  EXPECT_EQ(bbs.read("C:\\FILES\\UP\\FILE2.ZIP"), file2);
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  const auto original = qx::testing::make_database(upload_files());
  const auto uploads = bbs.bbs.read_hdr(UPLOADS);
  EXPECT_EQ(uploads.at(0), original.hdr.at(0));
  EXPECT_EQ(uploads.at(1), original.hdr.at(1));
  EXPECT_EQ(uploads.at(2).flags() & FILE_DELETED, FILE_DELETED);
  const auto downloads = bbs.bbs.read_hdr(DOWNLOADS);
  ASSERT_EQ(downloads.size(), 11u);
  EXPECT_EQ(downloads.back().file_name(), "FILE3.ZIP");
  EXPECT_EQ(bbs.bbs.read_idx(DOWNLOADS).size(), 11u);
}

}  // namespace
}  // namespace qx::tovask::testing
