// FILES.QX through the file services: records by area number, sequential
// reading, partial records and run-time stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/area_file.h"
#include "common/record_file.h"
#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::AreaDraft;
using testing::BbsFixture;
using testing::Bytes;
using testing::make_area;

// The spelling matters: the test of the stop's message expects this exact mixed-case path back,
// and the test of opening in another case puts the file on disk as FILES.QX.
const std::string AREA_FILE = "C:\\QX\\Files.QX";

// One ordinary area, one with an empty name that counts as unused, and one with a lower-case drive
// and no closing backslash. Tests pick them by index, so their order is part of the expectations.
std::vector<AreaRecord> three_areas() {
  return {make_area({.name = "Uploads", .path = "C:\\FILES\\UP\\"}),
          make_area({.name = "", .path = ""}),
          make_area({.name = "CD-ROM", .path = "d:\\files"})};
}

// Turns a run-time stop into its code so that it can be compared. DOS_OK means the action returned
// normally; exceptions of another type pass through and fail the test.
DosCode stop_code(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return DOS_OK;
}

TEST(AreaFileTest, SequentialReadingGivesEveryRecordThenStops) {
  BbsFixture bbs;
  const std::vector<AreaRecord> areas = three_areas();
  bbs.write_areas(areas);
  DosFile file = open_area_file(bbs.files, AREA_FILE);
  EXPECT_EQ(area_count(file), 3u);
  std::vector<AreaRecord> read;
  AreaRecord record;
  while (read_next_area_record(file, record)) read.push_back(record);
  EXPECT_EQ(read, areas);
  EXPECT_TRUE(read[1].is_unused());
  EXPECT_EQ(read[2].drive_letter(), 'D');
}

TEST(AreaFileTest, OpenFindsTheFileWhateverTheCaseOfItsName) {
  BbsFixture bbs;
  // Written by its full path in capitals, while the open below asks for Files.QX, so the lookup
  // has to ignore case.
  bbs.write("C:\\QX\\FILES.QX", testing::records_bytes(three_areas()));
  DosFile file = open_area_file(bbs.files, AREA_FILE);
  EXPECT_EQ(area_count(file), 3u);
}

TEST(AreaFileTest, EmptyFileHasNoAreas) {
  BbsFixture bbs;
  bbs.write_areas(std::vector<AreaRecord>{});
  DosFile file = open_area_file(bbs.files, AREA_FILE);
  AreaRecord record;
  EXPECT_EQ(area_count(file), 0u);
  // An empty file is a normal end, not a stop: no bytes are left that could be part of a record.
  EXPECT_FALSE(read_next_area_record(file, record));
}

TEST(AreaFileTest, PartialLastRecordIsAReadPastTheEnd) {
  BbsFixture bbs;
  // 100 bytes are fewer than one record, so the file holds three whole records and a stump.
  bbs.write_areas(three_areas(), Bytes(100, 0x41));
  DosFile file = open_area_file(bbs.files, AREA_FILE);
  EXPECT_EQ(area_count(file), 3u) << "a partial record does not count";
  AreaRecord record;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(read_next_area_record(file, record));
  EXPECT_EQ(stop_code([&] { read_next_area_record(file, record); }), DOS_READ_PAST_END);
  // Areas are numbered from 1, so record 4 would begin exactly where the stump does. Reading by
  // number must stop there just as sequential reading does.
  EXPECT_EQ(stop_code([&] { read_area_record(file, 4, record); }), DOS_READ_PAST_END);
}

// Blocks of 1, 2 and 512 records over three records, with and without the
// stump of a fourth: records cut by a block's end come whole, and the stump
// is a read past the end, as record by record.
TEST(AreaFileTest, BlockReadingGivesTheSameRecordsAndTheSameStop) {
  for (const size_t block_records : {1u, 2u, 512u}) {
    // With blocks of 2 and a stump of 100, the first fill brings records 1 and 2, the second
    // brings record 3 and the 100 bytes. After record 3 those bytes move to the front of the
    // block, the next read brings nothing, and the 100 left over cause the stop.
    for (const size_t stump : {0u, 100u}) {
      BbsFixture bbs;
      bbs.write_areas(three_areas(), Bytes(stump, 0x41));
      DosFile file = open_area_file(bbs.files, AREA_FILE);
      RecordBlockReader reader(file, AREA_RECORD_SIZE, block_records);
      // Declared outside the action, so the records gathered before a stop can still be compared
      // after it.
      std::vector<AreaRecord> read;
      const DosCode code = stop_code([&] {
        for (std::span<const uint8_t> bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
          AreaRecord record;
          // The span points into the reader's own block, which the next call may shift or
          // overwrite, so the bytes are copied out first.
          std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
          read.push_back(record);
        }
      });
      EXPECT_EQ(read, three_areas()) << block_records << " " << stump;
      EXPECT_EQ(code, stump == 0 ? DOS_OK : DOS_READ_PAST_END) << block_records << " " << stump;
    }
  }
}

TEST(AreaFileTest, WriteChangesOnlyItsRecord) {
  BbsFixture bbs;
  const std::vector<AreaRecord> areas = three_areas();
  bbs.write_areas(areas);
  {
    // The file object lives only in this inner block, so it is gone before the fixture reads the
    // records back.
    DosFile file = open_area_file(bbs.files, AREA_FILE);
    AreaRecord record;
    read_area_record(file, 3, record);
    EXPECT_EQ(record, areas[2]);
    record.set_group_number(42);
    write_area_record(file, 3, record);
  }
  const std::vector<AreaRecord> after = bbs.read_areas();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], areas[0]);
  EXPECT_EQ(after[1], areas[1]);
  AreaRecord expected = areas[2];
  // The low byte of 42 goes to 111 and the high byte, 0, to 112. Setting them by hand keeps the
  // expectation independent of the setter being tested.
  expected.bytes[111] = 42;
  expected.bytes[112] = 0;
  EXPECT_EQ(after[2], expected) << "all bytes but group_number as before";
}

TEST(AreaFileTest, MoreThanAThousandRecordsAreAllThere) {
  BbsFixture bbs;
  std::vector<AreaRecord> areas;
  for (int n = 1; n <= 1005; ++n) {
    areas.push_back(make_area({.name = "Area " + std::to_string(n), .path = "C:\\A\\"}));
  }
  bbs.write_areas(areas);
  DosFile file = open_area_file(bbs.files, AREA_FILE);
  EXPECT_EQ(area_count(file), 1005u);
  AreaRecord record;
  read_area_record(file, 1005, record);
  EXPECT_EQ(record.name(), "Area 1005");
}

TEST(AreaFileTest, FailuresStopWithTheirCodes) {
  BbsFixture bbs;
  // A new fixture has no area file yet but does have its directory, hence file not found here and
  // path not found below.
  EXPECT_EQ(stop_code([&] { open_area_file(bbs.files, AREA_FILE); }), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(stop_code([&] { open_area_file(bbs.files, "C:\\NONE\\Files.QX"); }), DOS_PATH_NOT_FOUND);
  bbs.write_areas(three_areas());
  std::filesystem::permissions(bbs.host(AREA_FILE), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(stop_code([&] { open_area_file(bbs.files, AREA_FILE); }), DOS_ACCESS_DENIED);
}

TEST(AreaFileTest, StopNamesTheOperationAndPath) {
  BbsFixture bbs;
  try {
    open_area_file(bbs.files, AREA_FILE);
    FAIL() << "no stop";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(run_time_error_line(error), "Runtime error 2 at open C:\\QX\\Files.QX");
  }
}

TEST(AreaFileTest, FaultAtEveryOperationOfAChangeLeavesTheOtherRecordsAlone) {
  const std::vector<AreaRecord> areas = three_areas();
  // Each round fails one operation later than the last, in a new fixture. The loop ends when the
  // fault lies behind the last operation and the change goes through, so the number of operations
  // need not be known.
  for (uint64_t at = 1;; ++at) {
    BbsFixture bbs(testing::fail_once_at(at, DOS_DISK_WRITE_ERROR));
    bbs.write_areas(areas);
    const DosCode code = stop_code([&] {
      DosFile file = open_area_file(bbs.files, AREA_FILE);
      AreaRecord record;
      read_area_record(file, 2, record);
      record.set_name("Changed");
      write_area_record(file, 2, record);
      // Closing is checked too, so a fault that hits it also ends in a stop rather than passing as
      // success.
      check(file.close(), "close");
    });
    const std::vector<AreaRecord> after = bbs.read_areas();
    ASSERT_EQ(after.size(), 3u) << at;
    // Only the neighbours are checked after a fault; what record 2 then holds is left open.
    EXPECT_EQ(after[0], areas[0]) << at;
    EXPECT_EQ(after[2], areas[2]) << at;
    if (code == DOS_OK) {
      EXPECT_EQ(after[1].name(), "Changed");
      break;
    }
    EXPECT_EQ(code, DOS_DISK_WRITE_ERROR) << at;
    // Bounds the loop: a change that needed 20 or more operations would fail here instead of
    // running on.
    ASSERT_LT(at, 20u) << "the fault never stopped hitting";
  }
}

}  // namespace
}  // namespace qx
