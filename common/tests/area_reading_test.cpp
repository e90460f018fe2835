// Reading FILES.QX with progress: every record in order with its area number and
// the file's total, an early stop, and the file closed again in every case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/area_reading.h"
#include "platform/run_time_error.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;
using testing::Bytes;
using testing::make_area;

const std::string AREA_FILE = "C:\\QX\\Files.QX";

std::vector<AreaRecord> four_areas() {
  return {make_area({.name = "Uploads", .path = "C:\\FILES\\UP\\"}),
          make_area({.name = "", .path = ""}),
          make_area({.name = "CD-ROM", .path = "d:\\files"}),
          make_area({.name = "Last", .path = "E:\\LAST\\"})};
}

// Files this process has open, so a test sees that the reader closed its file.
size_t open_descriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator{}));
}

struct Seen {
  int area;
  uint64_t total;
  std::string name;
  bool operator==(const Seen&) const = default;
};

TEST(AreaReadingTest, EveryRecordInFileOrderWithItsNumberAndTheTotal) {
  BbsFixture bbs;
  bbs.write_areas(four_areas());
  const size_t descriptors = open_descriptors();
  std::vector<Seen> seen;
  uint64_t opened_total = 99;
  read_area_records(
      bbs.files, AREA_FILE,
      [&](const AreaRead& read) {
        seen.push_back({read.area, read.total, read.record.name()});
        return true;
      },
      [&](uint64_t total) {
        EXPECT_TRUE(seen.empty()) << "told before the first record";
        opened_total = total;
      });
  EXPECT_EQ(opened_total, 4u);
  const std::vector<Seen> expected = {{1, 4, "Uploads"}, {2, 4, ""}, {3, 4, "CD-ROM"}, {4, 4, "Last"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(AreaReadingTest, StopsWhenTheCallerSaysSo) {
  BbsFixture bbs;
  bbs.write_areas(four_areas());
  const size_t descriptors = open_descriptors();
  std::vector<int> seen;
  read_area_records(bbs.files, AREA_FILE, [&](const AreaRead& read) {
    seen.push_back(read.area);
    return read.area < 2;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(AreaReadingTest, AnEmptyFileIsOpenedAndHasNoRecords) {
  BbsFixture bbs;
  bbs.write_areas(std::vector<AreaRecord>{});
  bool opened = false;
  int records = 0;
  read_area_records(
      bbs.files, AREA_FILE, [&](const AreaRead&) { return ++records, true; },
      [&](uint64_t total) { opened = total == 0; });
  EXPECT_TRUE(opened);
  EXPECT_EQ(records, 0);
}

// A missing file and a partial last record are run-time stops, after the whole
// records before it were reported.
TEST(AreaReadingTest, MissingFileAndPartialRecordStop) {
  BbsFixture bbs;
  int records = 0;
  const auto count = [&](const AreaRead&) { return ++records, true; };
  try {
    read_area_records(bbs.files, AREA_FILE, count);
    ADD_FAILURE() << "a missing FILES.QX went unnoticed";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_FILE_NOT_FOUND);
  }
  bbs.write_areas(four_areas(), Bytes(100, 0x41));
  try {
    read_area_records(bbs.files, AREA_FILE, count);
    ADD_FAILURE() << "a partial record went unnoticed";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
  }
  EXPECT_EQ(records, 4);
}

}  // namespace
}  // namespace qx
