// The fixture builder the program suites rely on: where it puts things and how
// it lays out databases.
#include <gtest/gtest.h>

#include "common/database_names.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;
using testing::Bytes;

// A drive letter becomes a lower-case directory under the temporary root, and a name without a
// drive is taken from C:\QX. The configuration and the database directories exist as soon as the
// fixture does.
TEST(BbsFixtureTest, DrivesAndTheSystemDirectory) {
  BbsFixture bbs;
  const std::string root = bbs.tree.root().string();
  EXPECT_EQ(bbs.host("C:\\QX\\CONFIG.QX"), root + "/c/QX/CONFIG.QX");
  EXPECT_EQ(bbs.host("D:\\FILES\\A.ZIP"), root + "/d/FILES/A.ZIP");
  EXPECT_EQ(bbs.host("E:\\X"), root + "/e/X");
  EXPECT_EQ(bbs.host("Files.QX"), root + "/c/QX/Files.QX") << "relative to the system directory";
  EXPECT_EQ(bbs.process.env("QX"), "C:\\QX");
  EXPECT_EQ(bbs.read("C:\\QX\\CONFIG.QX"), testing::to_bytes(bbs.config.bytes));
  for (const char* directory : {"C:\\QX\\FDB\\HDR", "C:\\QX\\FDB\\IDX", "C:\\QX\\FDB\\TXT"}) {
    EXPECT_TRUE(std::filesystem::is_directory(bbs.host(directory))) << directory;
  }
}

// A program run with bbs.process works through the fixture's file services, and
// the fixture's own writes bypass them: its fault plan counts the program's
// operations from the first one.
TEST(BbsFixtureTest, TheProcessUsesTheFixturesFileServices) {
  BbsFixture bbs(testing::fail_once_at(1, DOS_ACCESS_DENIED));
  bbs.write_areas({testing::make_area({.name = "One", .path = "C:\\ONE\\"})});
  EXPECT_EQ(bbs.files.operation_count(), 0u) << "the fixture's writes are not counted";
  // The file exists, so the refusal can only come from the fault plan.
  EXPECT_EQ(bbs.process.files.open("C:\\QX\\CONFIG.QX", 1).code, DOS_ACCESS_DENIED);
  // The fault strikes once, so the second operation goes through.
  EXPECT_EQ(bbs.process.files.open("Files.QX", 1).code, DOS_OK) << "relative to C:\\QX";
  // The failed open counts as an operation as well.
  EXPECT_EQ(bbs.files.operation_count(), 2u);
}

TEST(BbsFixtureTest, DatabaseLayoutFollowsTheFiles) {
  const testing::Database database = testing::make_database(
      {{.name = "A.ZIP", .description = "first"}, {.name = "B.ZIP", .description = ""},
       {.name = "C.ZIP", .description = "third"}});
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  // Each description is closed by a zero: 6 bytes for the first, 1 for the empty one, 6 for the
  // third, 13 in all, which gives the offsets 0, 6 and 7 below.
  EXPECT_EQ(database.txt, testing::to_bytes(std::string("first\0\0third\0", 13)));
  ASSERT_EQ(database.hdr.size(), 3u);
  EXPECT_EQ(database.hdr[0].description_offset(), 0u);
  EXPECT_EQ(database.hdr[1].description_offset(), 6u);
  EXPECT_EQ(database.hdr[2].description_offset(), 7u);
  EXPECT_EQ(database.hdr[2].file_name(), "C.ZIP");
  ASSERT_EQ(database.idx.size(), 3u);
  // Records that differ let a test notice when two of them were exchanged.
  EXPECT_NE(database.idx[0], database.idx[1]);
  for (const IdxRecord& idx : database.idx) {
    EXPECT_EQ(std::count(idx.bytes.begin(), idx.bytes.end(), 0), 0) << "no zero byte: an erased record shows";
  }

  BbsFixture bbs;
  // The area number goes into the file names, as in FDB3.HDR below.
  bbs.write_database(3, database);
  EXPECT_EQ(bbs.read_hdr(3), database.hdr);
  EXPECT_EQ(bbs.read_idx(3), database.idx);
  EXPECT_EQ(bbs.read_txt(3), database.txt);
  EXPECT_EQ(bbs.read("C:\\QX\\FDB\\HDR\\FDB3.HDR").size(), 3 * HDR_RECORD_SIZE);
}

TEST(BbsFixtureTest, AreasWithATrailingPartialRecord) {
  BbsFixture bbs;
  bbs.write_areas({testing::make_area({.name = "One", .path = "C:\\ONE\\"})}, Bytes(5, 0x33));
  EXPECT_EQ(bbs.read("C:\\QX\\Files.QX").size(), AREA_RECORD_SIZE + 5);
  // The fixture's own reader passes over the partial record instead of stopping, so a test can
  // still look at the whole records of a damaged file.
  ASSERT_EQ(bbs.read_areas().size(), 1u);
  EXPECT_EQ(bbs.read_areas()[0].name(), "One");
}

TEST(BbsFixtureTest, AreaFilesHaveTheirSizes) {
  BbsFixture bbs;
  // The size sets how long the created file is, whatever its name.
  bbs.write_area_files("D:\\CD", {{.name = "X.ZIP", .description = "", .size = 1234}});
  EXPECT_EQ(bbs.read("D:\\CD\\X.ZIP").size(), 1234u);
  EXPECT_TRUE(bbs.exists("d:\\cd\\x.zip")) << "found without regard to case";
  bbs.remove("D:\\CD\\X.ZIP");
  EXPECT_FALSE(bbs.exists("D:\\CD\\X.ZIP"));
}

}  // namespace
}  // namespace qx
