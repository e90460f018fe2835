// The database step alone: where the records and the description go, and what
// the source keeps.
#include "tovask/moves/database_update.h"

#include <gtest/gtest.h>

#include "tovask/screens/move_screen.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::make_database;

// `uploads` is built in memory from the same drafts as area 1, so it stays the "before" picture:
// tests compare the disk with it, or alter a copy and write that back before the transfer.
class DatabaseUpdate : public ::testing::Test {
 protected:
  MoveBbs bbs;
  const qx::testing::Database uploads = make_database(upload_files());

  // The step as a move's screen shows it.
  RecordResult transfer(int record, int target) {
    MoveScreen screen(bbs.console, {});
    screen.database_step();
    const RecordResult result =
        transfer_file_records(bbs.state->bbs.db, AreaNumber{UPLOADS}, AreaNumber{target},
                              RecordNumber{static_cast<uint32_t>(record)});
    // Only a finished step clears its status. After a failure the text stays and the cursor stands
    // behind it, which the last test relies on for where the error message lands.
    if (result.done()) screen.database_step_done();
    return result;
  }
};

TEST_F(DatabaseUpdate, TheRecordsFollowTheFileToTheEndOfTheTarget) {
  const Bytes old_txt = bbs.bbs.read_txt(DOWNLOADS);
  ASSERT_EQ(old_txt.size(), 4000u);
  EXPECT_TRUE(transfer(3, DOWNLOADS).done());

  const auto hdr = bbs.bbs.read_hdr(DOWNLOADS);
  ASSERT_EQ(hdr.size(), 11u);
  // Record 3 is index 2. Its description now starts where the old TXT ended, at 4000, so the
  // offset is the only field that may differ from the source record.
  HdrRecord expected = uploads.hdr[2];
  expected.set_description_offset(4000);
  EXPECT_EQ(hdr[10], expected);
  EXPECT_EQ(bbs.bbs.read_idx(DOWNLOADS).size(), 11u);
  EXPECT_EQ(bbs.bbs.read_idx(DOWNLOADS)[10], uploads.idx[2]);
  Bytes txt = old_txt;
  const std::string description = upload_files()[2].description;
  txt.insert(txt.end(), description.begin(), description.end());
  txt.push_back(0);
  EXPECT_EQ(bbs.bbs.read_txt(DOWNLOADS), txt);

  auto source_hdr = bbs.bbs.read_hdr(UPLOADS);
  EXPECT_EQ(source_hdr[2].flags(), FILE_DELETED);
  // Undoing the one expected change and comparing the whole list shows that no other record or
  // field was touched; the IDX check below works the same way.
  source_hdr[2].set_flags(0);
  EXPECT_EQ(source_hdr, uploads.hdr);
  auto source_idx = bbs.bbs.read_idx(UPLOADS);
  EXPECT_EQ(source_idx[2], IdxRecord{});
  source_idx[2] = uploads.idx[2];
  EXPECT_EQ(source_idx, uploads.idx);
  EXPECT_EQ(bbs.bbs.read_txt(UPLOADS), uploads.txt);
  // The status is cleared again from column 47.
  EXPECT_EQ(bbs.console.screen().row_text(24).substr(46), std::string(34, ' '));
  EXPECT_TRUE(bbs.console.showed(std::string(46, ' ') + "Copying File Database Info..."));
}

TEST_F(DatabaseUpdate, TwoFilesGetConsecutiveRecordsAndDescriptions) {
  EXPECT_TRUE(transfer(1, DRIVE_D).done());
  EXPECT_TRUE(transfer(2, DRIVE_D).done());
  const auto hdr = bbs.bbs.read_hdr(DRIVE_D);
  ASSERT_EQ(hdr.size(), 2u);
  EXPECT_EQ(hdr[0].description_offset(), 0u);
  // Each description ends in a zero byte, so the second starts at the first one's length plus one:
  // a text of 8 characters would put it at 9.
  EXPECT_EQ(hdr[1].description_offset(), upload_files()[0].description.size() + 1);
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), (std::vector<IdxRecord>{uploads.idx[0], uploads.idx[1]}));
}

TEST_F(DatabaseUpdate, AnOffsetPastTheEndGivesASingleZeroByte) {
  auto database = uploads;
  // The record still moves, but there is no text to read at 90000, so the target gets just the
  // terminator of an empty description.
  database.hdr[0].set_description_offset(90000);
  bbs.bbs.write_database(UPLOADS, database);
  EXPECT_TRUE(transfer(1, DRIVE_D).done());
  EXPECT_EQ(bbs.bbs.read_txt(DRIVE_D), Bytes{0});
}

TEST_F(DatabaseUpdate, ADeletedRecordArrivesDeleted) {
  auto database = uploads;
  // Two bits are set so that the check fails if the transfer resets the flags or keeps only one.
  database.hdr[1].set_flags(FILE_DELETED | FILE_FREE);
  bbs.bbs.write_database(UPLOADS, database);
  EXPECT_TRUE(transfer(2, DRIVE_D).done());
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D).at(0).flags(), FILE_DELETED | FILE_FREE);
}

TEST_F(DatabaseUpdate, AFileThatCannotBeOpenedIsReportedAndNothingIsAppendedAfterIt) {
  bbs.bbs.remove("C:\\QX\\FDB\\HDR\\FDB3.HDR");
  const RecordResult result = transfer(1, DRIVE_D);
  EXPECT_EQ(result.outcome, RecordOutcome::not_opened);
  EXPECT_EQ(result.kind, DatabaseKind::hdr);
  // Area 3 starts without records, so zero here means the failed HDR open stopped the step before
  // the IDX was extended.
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D).size(), 0u);
  show_record_failure(bbs.console, result);
  // At the cursor, behind the status: the message runs on into row 25.
  const Screen& screen = bbs.console.screen();
  // Joining both rows finds the text even where the row's end splits it.
  EXPECT_NE((screen.row_text(24) + screen.row_text(25)).find("Error Reading HDR"),
            std::string::npos);
  EXPECT_EQ(bbs.console.bells(), 1);
  EXPECT_EQ(bbs.console.elapsed_ms(), 2000);
}

}  // namespace
}  // namespace qx::tovask::testing
