// Reading FILES.QX record by record for a start-up that shows its progress: the
// records in file order, the total only when it is asked for, and a stop that
// leaves the rest of the file unread.
#include "common/area_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;
using testing::Bytes;

// Files this process has open, so a test sees that the reader closed its file.
size_t open_descriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator{}));
}

// Areas "A1" to "A<count>", then `trailing` bytes of a partial record.
void write_areas(BbsFixture& bbs, int count, const Bytes& trailing = {}) {
  std::vector<AreaRecord> areas;
  for (int n = 1; n <= count; ++n) {
    areas.push_back(testing::make_area(
        {.name = std::string("A").append(std::to_string(n)), .path = "C:\\A\\"}));
  }
  bbs.write_areas(areas, trailing);
}

// What a reader with the total saw: the records reported, whether they came
// as A1, A2 ... in file order, and the error code that stopped it (0 for none).
struct Reading {
  int records = 0;
  bool in_order = true;
  DosCode stop = DOS_OK;
};

Reading read_with_total(BbsFixture& bbs) {
  Reading reading;
  try {
    read_area_records(
        bbs.files, AREA_FILE_NAME,
        [&](const AreaRead& read) {
          ++reading.records;
          reading.in_order =
              reading.in_order && read.area == reading.records &&
              read.record.name() == std::string("A").append(std::to_string(read.area));
          return true;
        },
        [](uint64_t) {});
  } catch (const RunTimeError& error) {
    reading.stop = error.code;
  }
  return reading;
}

class AreaReadingTest : public ::testing::Test {
 protected:
  void write_areas(int count, const Bytes& trailing = {}) { qx::write_areas(bbs, count, trailing); }

  BbsFixture bbs;
};

TEST_F(AreaReadingTest, EveryRecordInFileOrderWithTheTotal) {
  write_areas(3);
  std::vector<std::string> seen;
  uint64_t opened_total = 0;
  read_area_records(
      bbs.files, AREA_FILE_NAME,
      [&](const AreaRead& read) {
        seen.push_back(std::to_string(read.area) + ":" + read.record.name() + "/" +
                       std::to_string(read.total));
        return true;
      },
      [&](uint64_t total) { opened_total = total; });
  EXPECT_EQ(opened_total, 3u);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:A1/3", "2:A2/3", "3:A3/3"}));
}

// The size is one file operation more, made only for a reader that shows it.
TEST_F(AreaReadingTest, TheSizeIsAskedForOnlyWhenItIsShown) {
  write_areas(3);
  const auto operations = [&](bool with_total) {
    const uint64_t start = bbs.files.operation_count();
    uint64_t total = 99;
    read_area_records(
        bbs.files, AREA_FILE_NAME,
        [&](const AreaRead& read) {
          total = read.total;
          return true;
        },
        with_total ? std::function<void(uint64_t)>([](uint64_t) {}) : nullptr);
    EXPECT_EQ(total, with_total ? 3u : 0u);
    return bbs.files.operation_count() - start;
  };
  EXPECT_EQ(operations(true), operations(false) + 1);
}

// A false from the caller leaves the next record unread: here a partial record
// that reading would stop at with error 100.
TEST_F(AreaReadingTest, AFalseLeavesTheRestUnread) {
  write_areas(2, Bytes(5, 0x33));
  std::vector<int> seen;
  read_area_records(bbs.files, AREA_FILE_NAME, [&](const AreaRead& read) {
    seen.push_back(read.area);
    return read.area < 2;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  try {
    read_area_records(bbs.files, AREA_FILE_NAME, [](const AreaRead&) { return true; });
    ADD_FAILURE() << "the partial record was not reached";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
  }
}

// The file is open only while the records are read, also after an early stop.
TEST_F(AreaReadingTest, TheFileIsClosedAfterwards) {
  write_areas(3);
  const size_t descriptors = open_descriptors();
  read_area_records(bbs.files, AREA_FILE_NAME, [](const AreaRead&) { return true; });
  EXPECT_EQ(open_descriptors(), descriptors);
  read_area_records(bbs.files, AREA_FILE_NAME, [](const AreaRead& read) { return read.area < 2; });
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST_F(AreaReadingTest, AnEmptyFileIsOpenedAndHasNoRecords) {
  write_areas(0);
  bool opened = false;
  int records = 0;
  read_area_records(
      bbs.files, AREA_FILE_NAME, [&](const AreaRead&) { return ++records, true; },
      [&](uint64_t total) { opened = total == 0; });
  EXPECT_TRUE(opened);
  EXPECT_EQ(records, 0);
}

// A missing file and a partial last record are run-time stops, after the whole
// records before it were reported.
TEST_F(AreaReadingTest, MissingFileAndPartialRecordStop) {
  int records = 0;
  const auto count = [&](const AreaRead&) { return ++records, true; };
  try {
    read_area_records(bbs.files, AREA_FILE_NAME, count);
    ADD_FAILURE() << "a missing FILES.QX went unnoticed";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_FILE_NOT_FOUND);
  }
  write_areas(4, Bytes(100, 0x41));
  try {
    read_area_records(bbs.files, AREA_FILE_NAME, count);
    ADD_FAILURE() << "a partial record went unnoticed";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
  }
  EXPECT_EQ(records, 4);
}

// With the total known the file comes in as few reads as it can; every whole
// record is still reported once, in order, and a partial last record stops the
// reading after them, wherever a read ends.
TEST_F(AreaReadingTest, EveryRecordOnceThenThePartialOneStopsWhateverTheSize) {
  for (const int count : {1, 511, 512, 513, 4095, 4096, 4097, 8193}) {
    for (const size_t partial : {size_t{0}, size_t{1}, size_t{167}}) {
      write_areas(count, Bytes(partial, 0x41));
      const Reading reading = read_with_total(bbs);
      EXPECT_EQ(reading.records, count) << count << " + " << partial;
      EXPECT_TRUE(reading.in_order) << count << " + " << partial;
      EXPECT_EQ(reading.stop, partial == 0 ? DOS_OK : DOS_READ_PAST_END)
          << count << " + " << partial;
    }
  }
}

// An operation that fails, at any point of the reading, stops it with its code
// after an unbroken run of records; past the last operation nothing fails.
TEST(AreaReadingFaultTest, AFailingOperationStopsAfterAnUnbrokenRunOfRecords) {
  constexpr int COUNT = 5000;
  uint64_t operations = 0;
  {
    BbsFixture bbs;
    write_areas(bbs, COUNT);
    ASSERT_EQ(read_with_total(bbs).records, COUNT);
    operations = bbs.files.operation_count();
  }
  for (uint64_t at = 1; at <= operations + 1; ++at) {
    BbsFixture bbs(testing::fail_once_at(at, DOS_DISK_WRITE_ERROR));
    write_areas(bbs, COUNT);
    const Reading reading = read_with_total(bbs);
    EXPECT_TRUE(reading.in_order) << at;
    EXPECT_EQ(reading.stop, at <= operations ? DOS_DISK_WRITE_ERROR : DOS_OK) << at;
    if (at > operations) {
      EXPECT_EQ(reading.records, COUNT);
    }
  }
}

}  // namespace
}  // namespace qx
