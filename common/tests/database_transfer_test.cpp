// The record operations put together as a move from one area to another does:
// mark the source record deleted, read its description, take its IDX record,
// then append description, HDR and IDX record to the target. Checked whole, and
// with a fault at every file operation in turn.
#include "common/tests/database_test_fixture.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::Database;
using testing::make_database;

constexpr int SOURCE = 5;
constexpr int TARGET = 9;

// One file's database data from SOURCE record r to TARGET; false when a file
// could not be opened. Like the program, it gives up at a TXT file that cannot
// be opened and goes on after an HDR or IDX file that cannot.
bool transfer(FileDatabase& db, uint16_t record) {
  if (!mark_record_deleted(db, AreaNumber{SOURCE}, static_cast<RecordNumber>(record)).done()) return false;
  if (!read_description(db, AreaNumber{SOURCE}, db.working_hdr.description_offset()).done()) return false;
  bool all_opened = take_idx_record(db, AreaNumber{SOURCE}, static_cast<RecordNumber>(record)).done();
  if (!append_description(db, AreaNumber{TARGET}).done()) return false;
  all_opened = write_hdr_record(db, AreaNumber{TARGET}, static_cast<RecordNumber>(0)).done() && all_opened;
  all_opened = write_idx_record(db, AreaNumber{TARGET}, static_cast<RecordNumber>(0)).done() && all_opened;
  return all_opened;
}

// Area 5 with 4 files, area 9 with 10 files and a TXT file of 4000 bytes.
struct TransferSetup : DatabaseSetup {
  explicit TransferSetup(const FaultPlan& faults = {}) : DatabaseSetup(faults) {
    source = make_database(sample_files(4));
    target = make_database(sample_files(10));
    target.txt.resize(4000, '~');
    bbs.write_database(SOURCE, source);
    bbs.write_database(TARGET, target);
  }
  Database source;
  Database target;
};

class TransferTest : public ::testing::Test, public TransferSetup {};

TEST_F(TransferTest, TheTargetGetsTheRecordsAndTheSourceKeepsThemMarked) {
  transfer(db, 3);
  const std::vector<HdrRecord> target_hdr = bbs.read_hdr(TARGET);
  ASSERT_EQ(target_hdr.size(), 11u);
  HdrRecord expected = source.hdr[2];
  expected.set_description_offset(4000);
  EXPECT_EQ(target_hdr[10], expected) << "all but the offset as in the source";
  const std::vector<IdxRecord> target_idx = bbs.read_idx(TARGET);
  ASSERT_EQ(target_idx.size(), 11u);
  EXPECT_EQ(target_idx[10], source.idx[2]);

  const std::string description = sample_files(4)[2].description;
  Bytes expected_txt = target.txt;
  expected_txt.insert(expected_txt.end(), description.begin(), description.end());
  expected_txt.push_back(0);
  EXPECT_EQ(bbs.read_txt(TARGET), expected_txt);

  std::vector<HdrRecord> source_hdr = source.hdr;
  source_hdr[2].set_flags(source_hdr[2].flags() | FILE_DELETED);
  EXPECT_EQ(bbs.read_hdr(SOURCE), source_hdr);
  std::vector<IdxRecord> source_idx = source.idx;
  source_idx[2] = IdxRecord{};
  EXPECT_EQ(bbs.read_idx(SOURCE), source_idx);
  EXPECT_EQ(bbs.read_txt(SOURCE), source.txt);
}

TEST_F(TransferTest, TwoFilesGetConsecutiveRecordsAndDescriptions) {
  transfer(db, 1);
  transfer(db, 2);
  const std::vector<HdrRecord> hdr = bbs.read_hdr(TARGET);
  ASSERT_EQ(hdr.size(), 12u);
  const size_t first_length = sample_files(4)[0].description.size() + 1;
  EXPECT_EQ(hdr[10].description_offset(), 4000u);
  EXPECT_EQ(hdr[11].description_offset(), 4000u + first_length);
  EXPECT_EQ(hdr[11].flags(), FILE_NOT_AVAILABLE) << "flags carried as they were";
  EXPECT_EQ(bbs.read_idx(TARGET).size(), 12u);
}

TEST_F(TransferTest, AnAlreadyDeletedRecordArrivesDeleted) {
  source.hdr[1].set_flags(FILE_DELETED);
  bbs.write_database(SOURCE, source);
  transfer(db, 2);
  EXPECT_EQ(bbs.read_hdr(TARGET).back().flags(), FILE_DELETED);
}

TEST_F(TransferTest, AnOffsetPastTheSourceTxtGivesASingleZeroByte) {
  source.hdr[0].set_description_offset(999999);
  bbs.write_database(SOURCE, source);
  transfer(db, 1);
  const Bytes txt = bbs.read_txt(TARGET);
  ASSERT_EQ(txt.size(), 4001u);
  EXPECT_EQ(txt.back(), 0);
}

// A fault at operation N, for every N the transfer makes: whatever stops it,
// the target never holds a partial description, its files hold whole records,
// and the source keeps all its records (only the flag and the IDX zeros change).
// The fault hits operation N once, or N and every operation after it (so the
// clean-up after a failed write fails too).
struct FaultKind {
  bool sticky;
  DosCode code;
};

class TransferFaultTest : public ::testing::TestWithParam<FaultKind> {};

TEST_P(TransferFaultTest, NothingIsLostOrLeftHalfWritten) {
  const std::string description = sample_files(4)[2].description;
  for (uint64_t at = 1;; ++at) {
    const FaultKind fault = GetParam();
    TransferSetup run(fault.sticky ? testing::fail_from(at, fault.code)
                                   : testing::fail_once_at(at, fault.code));
    bool all_opened = false;
    const DosCode code = stop_code([&] { all_opened = transfer(run.db, 3); });

    const Bytes txt = run.bbs.read_txt(TARGET);
    EXPECT_TRUE(txt.size() == 4000 || txt.size() == 4000 + description.size() + 1) << at;
    const Bytes hdr = run.bbs.read(run.path(DatabaseKind::hdr, TARGET));
    const Bytes idx = run.bbs.read(run.path(DatabaseKind::idx, TARGET));
    EXPECT_EQ(hdr.size() % HDR_RECORD_SIZE, 0u) << at;
    EXPECT_EQ(idx.size() % IDX_RECORD_SIZE, 0u) << at;
    const std::vector<HdrRecord> source_hdr = run.bbs.read_hdr(SOURCE);
    ASSERT_EQ(source_hdr.size(), 4u) << at;
    for (size_t i = 0; i < 4; ++i) {
      HdrRecord expected = run.source.hdr[i];
      expected.set_flags(source_hdr[i].flags());
      EXPECT_EQ(source_hdr[i], expected) << at;
    }
    EXPECT_EQ(run.bbs.read_txt(SOURCE), run.source.txt) << at;
    if (code == DOS_OK && all_opened) {
      EXPECT_EQ(run.bbs.read_hdr(TARGET).size(), 11u) << "the fault came after the last operation";
      EXPECT_EQ(run.bbs.read_idx(TARGET).size(), 11u);
      break;
    }
    if (code != DOS_OK) {
      EXPECT_EQ(code, fault.code) << at;
    }
    ASSERT_LT(at, 100u) << "the transfer never ran clean";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferFaultTest,
                         ::testing::Values(FaultKind{false, DOS_DISK_WRITE_ERROR},
                                           FaultKind{false, DOS_ACCESS_DENIED},
                                           FaultKind{true, DOS_DISK_WRITE_ERROR}));

}  // namespace
}  // namespace qx
