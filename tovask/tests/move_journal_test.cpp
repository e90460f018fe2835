// The journal's text: every field survives the round trip, and a cut or
// damaged text is never taken for a journal.
#include "tovask/moves/move_journal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <tuple>
#include <utility>

#include "common/journal_text.h"
#include "tests/support/bbs_fixture.h"

namespace qx::tovask::testing {
namespace {

// Most numbers differ from each other, so that two fields swapped on the way show up in the
// comparison. Record 70000 does not fit in 16 bits, and area 1000 is the highest accepted: the
// tests below refuse 1001.
FileMove sample_move() {
  FileMove move;
  move.stage = MoveStage::returning;
  move.source_area = AreaNumber{5};
  move.target_area = AreaNumber{1000};
  move.record = RecordNumber{70000};
  move.file_name = "FILE.ZIP";
  // The line feed and the percent sign must come back as part of the path, not be taken for syntax
  // of the text.
  move.source_path = "C:\\FILES\\UP\nLOAD%\\";
  move.target_path = "d:\\DL\\";
  move.source_hdr = qx::testing::make_hdr({"FILE.ZIP", "x"}, 4321);
  move.source_idx = qx::testing::make_idx(7);
  move.source_hdr_records = 70000;
  move.source_idx_records = 70001;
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
    const MoveJournal batch =
        PackBatch{{{stage, AreaNumber{3}, 10, 9, 4}, {stage, AreaNumber{1000}, 65535, 65535, 0}}};
    EXPECT_EQ(parse_move_journal(move_journal_text(batch)), batch);
  }
  // A batch goes one area after the other: the areas before are published.
  const MoveJournal under_way = PackBatch{{{PackStage::publishing, AreaNumber{3}, 10, 9, 4},
                                           {PackStage::packing, AreaNumber{5}, 7, 7, 0}}};
  EXPECT_EQ(parse_move_journal(move_journal_text(under_way)), under_way);
}

// The next file of the batch of sample_move: record 9, PROG.ARJ, moving.
FileMove second_move() {
  FileMove move = sample_move();
  move.stage = MoveStage::moving;
  move.record = RecordNumber{9};
  move.file_name = "PROG.ARJ";
  move.source_hdr = qx::testing::make_hdr({"PROG.ARJ", "y"}, 99);
  move.source_idx = qx::testing::make_idx(3);
  return move;
}

TEST(MoveJournalText, ABatchOfMovesComesBackWholeAndOneMoveIsAMove) {
  const MoveJournal batch = MoveBatch{{sample_move(), second_move()}};
  EXPECT_EQ(parse_move_journal(move_journal_text(batch)), batch);
  EXPECT_EQ(journal_of_moves({sample_move()}), MoveJournal{sample_move()});
  EXPECT_EQ(move_journal_text(journal_of_moves({sample_move()})), move_journal_text(sample_move()));
  EXPECT_EQ(file_moves_of(batch).size(), 2u);
  EXPECT_TRUE(file_moves_of(PackStep{}).empty());
}

// The files of a batch move between the same places over the same database
// files, each file once; a text that says otherwise is no journal.
TEST(MoveJournalText, ABatchOfMovesIsWholeOrNoJournal) {
  const std::pair<const char*, std::function<void(FileMove&)>> changes[] = {
      {"same record", [](FileMove& m) { m.record = RecordNumber{70000}; }},
      {"same name, other case", [](FileMove& m) { m.file_name = "file.zip"; }},
      {"other source area", [](FileMove& m) { m.source_area = AreaNumber{6}; }},
      {"other target area", [](FileMove& m) { m.target_area = AreaNumber{7}; }},
      {"other source directory", [](FileMove& m) { m.source_path = "C:\\UP\\"; }},
      {"other target directory", [](FileMove& m) { m.target_path = "D:\\DL\\"; }},
      {"other source HDR size", [](FileMove& m) { m.source_hdr_records += 1; }},
      {"other source IDX size", [](FileMove& m) { m.source_idx_records += 1; }},
      {"other target HDR size", [](FileMove& m) { m.target_hdr_records += 1; }},
      {"other target IDX size", [](FileMove& m) { m.target_idx_records += 1; }},
      {"other target TXT size", [](FileMove& m) { m.target_txt_bytes += 1; }},
  };
  for (const auto& [what, change] : changes) {
    FileMove second = second_move();
    change(second);
    const std::string text = move_journal_text(MoveBatch{{sample_move(), second}});
    EXPECT_FALSE(parse_move_journal(text)) << what;
  }
  const auto lines =
      journal_lines({"tovask journal", 2}, move_journal_text(MoveBatch{{sample_move(), second_move()}}))
          .value();
  // A file's lines cut short, or a pack among the moves.
  auto short_one = lines;
  short_one.pop_back();
  EXPECT_FALSE(parse_move_journal(journal_text({"tovask journal", 2}, short_one)));
  auto with_pack = lines;
  with_pack.push_back({"pack", {"packing", "3"}});
  with_pack.push_back({"records", {"10", "10", "0"}});
  EXPECT_FALSE(parse_move_journal(journal_text({"tovask journal", 2}, with_pack)));
}

// A batch names each area once, each with its records.
TEST(MoveJournalText, ABatchOfPacksIsWholeOrNoJournal) {
  const JournalLine records = {"records", {"10", "10", "0"}};
  const std::vector<JournalLine> refused[] = {
      {{"pack", {"packing", "3"}}, records, {"pack", {"packing", "3"}}, records},
      {{"pack", {"packing", "3"}}, records, {"pack", {"packing", "4"}}},
      {{"pack", {"packing", "3"}}, records, records, {"pack", {"packing", "4"}}},
  };
  for (const auto& lines : refused) {
    EXPECT_FALSE(parse_move_journal(journal_text({"tovask journal", 2}, lines)));
  }
}

TEST(MoveJournalText, ACutOrDamagedTextIsNoJournal) {
  const std::string text = move_journal_text(sample_move());
  // Tries each prefix from the empty one to the text less its last byte; the whole text is left
  // out, as it does parse.
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(parse_move_journal(text.substr(0, length))) << length;
  }
  // Areas 0 and 1001 lie just outside the range, and "03" is refused for its leading zero although
  // it would read as 3.
  const std::vector<JournalLine> refused[] = {
      {{"pack", {"packing", "0"}}},
      {{"pack", {"packing", "1001"}}},
      {{"pack", {"sorting", "3"}}},
      {{"pack", {"packing", "03"}}},
      {{"pack", {"packing", "3", "3"}}},
      {{"pack", {"packing", "3"}}, {"pack", {"packing", "3"}}},
      {},
  };
  for (const auto& lines : refused) {
    EXPECT_FALSE(parse_move_journal(journal_text({"tovask journal", 2}, lines)));
  }
  // Fields that the checksum vouches for but that no move can hold.
  const auto whole = journal_lines({"tovask journal", 2}, text).value();
  // Each entry is line, field, new value. 4294967296 is one more than 32 bits hold; the long runs
  // of z are one byte too many for an HDR record and one too few for an IDX record.
  const std::tuple<size_t, size_t, std::string> changes[] = {
      {0, 0, "going"}, {0, 1, "0"},          {0, 2, "1001"}, {0, 3, "0"},
      {0, 3, "4294967296"}, {0, 3, "-1"},    {3, 0, std::string(HDR_RECORD_SIZE + 1, 'z')},
      {4, 0, std::string(IDX_RECORD_SIZE - 1, 'z')},  {5, 1, "x"},          {6, 2, ""},
  };
  for (const auto& [line, field, value] : changes) {
    // A fresh copy for each change, so one wrong value alone has to cause the refusal.
    auto lines = whole;
    lines[line].fields[field] = value;
    EXPECT_FALSE(parse_move_journal(journal_text({"tovask journal", 2}, lines)))
        << line << ' ' << field << ' ' << value;
  }
}

// A batch of distinct moves as a run writes it, `count` of them.
MoveBatch batch_of(size_t count) {
  MoveBatch batch;
  for (size_t i = 0; i < count; ++i) {
    FileMove move = sample_move();
    move.record = RecordNumber{static_cast<uint32_t>(i + 1)};
    move.file_name = "F" + std::to_string(i) + ".ZIP";
    batch.moves.push_back(move);
  }
  return batch;
}

// The bound a start reads a journal within is the largest the program
// writes: a full batch of the longest moves fits it, and so does a pack of
// every area.
TEST(MoveJournalText, TheLargestJournalTheProgramWritesIsWithinTheBound) {
  MoveBatch batch = batch_of(MOVE_BATCH_FILES);
  for (FileMove& move : batch.moves) {
    move.source_path = move.target_path = std::string(43, '\x01');
    move.file_name = std::string(12, '\x01') + std::to_string(value_of(move.record));
    move.source_hdr.bytes.fill(0x01);
    move.source_idx.bytes.fill(0x01);
    move.source_hdr_records = move.target_txt_bytes = UINT64_MAX;
  }
  EXPECT_LE(move_journal_text(batch).size(), largest_move_journal_bytes());
  PackBatch packs;
  for (int area = 1; area <= MAX_AREAS; ++area) {
    packs.steps.push_back({PackStage::publishing, AreaNumber{area}, UINT64_MAX, UINT64_MAX, UINT64_MAX});
  }
  EXPECT_LE(move_journal_text(packs).size(), largest_move_journal_bytes());
  // Not so loose that a planted file of any size is read.
  EXPECT_LT(largest_move_journal_bytes(), uint64_t{4} << 20);
}

// The fastest of three parses of the text.
std::chrono::steady_clock::duration parse_time(const std::string& text) {
  auto best = std::chrono::steady_clock::duration::max();
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(parse_move_journal(text));
    best = std::min(best, std::chrono::steady_clock::now() - start);
  }
  return best;
}

// Each move is looked up among those before it, not compared with each: ten
// times the moves (20,000, a forged journal: no run writes so many) take
// about ten times as long, where comparing every pair took a hundred times
// (3.6 s), and a repeated name among them is still refused.
TEST(MoveJournalText, ABatchIsParsedInLinearTime) {
  MoveBatch batch = batch_of(20000);
  const auto many = parse_time(move_journal_text(batch));
  const auto few = parse_time(move_journal_text(batch_of(2000)));
  EXPECT_LT(many, few * 30);
  batch.moves.back().file_name = "f0.zip";
  EXPECT_EQ(parse_move_journal(move_journal_text(batch)), std::nullopt);
}

}  // namespace
}  // namespace qx::tovask::testing
