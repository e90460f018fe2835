// Opening, creating, reading and writing DOS files on a temporary tree: record
// positions, short reads, read-only refusal and the DOS codes of failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>

#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::TempTree;

// Runs FileSystem and the DosFile objects it opens against real files in a temporary tree. The
// fixture maps C: to the tree's "c" directory and makes C:\QX current, so the tests can name a
// file in full or by its bare name. Outcomes are compared as DOS codes and record counts, and
// written data is read back through the tree, past the file services.
class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() : files_(DriveMap::parse("C=" + tree_.path("c").string()), tree_.path("c/QX")) {
    tree_.make_directory("c/QX");
  }

  // Must stay declared before files_, whose initializer takes its paths from it: members are built
  // in declaration order.
  TempTree tree_;
  FileSystem files_;
};

TEST_F(FileSystemTest, RecordsAreWrittenAndReadAtTheirPositions) {
  auto created = files_.create("C:\\QX\\DATA.DAT", 4);
  ASSERT_EQ(created.code, DOS_OK);
  DosFile& file = created.value;
  const std::array<std::array<uint8_t, 4>, 3> records = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
  for (const auto& record : records) ASSERT_EQ(file.write_record(record), DOS_OK);
  // Positions count records from 0, so this is byte 4; the read returns 5 to 8 and leaves the
  // position at 2.
  ASSERT_EQ(file.seek(1), DOS_OK);
  std::array<uint8_t, 4> read{};
  ASSERT_EQ(file.read_record(read), DOS_OK);
  EXPECT_EQ(read, records[1]);
  EXPECT_EQ(file.position().value, 2u);
  EXPECT_EQ(file.size_in_records().value, 3u);
  ASSERT_EQ(file.close(), DOS_OK);
  EXPECT_EQ(tree_.read("c/QX/DATA.DAT"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(FileSystemTest, APartialLastRecordIsNotCountedAndCannotBeRead) {
  tree_.write("c/QX/SHORT.DAT", Bytes{1, 2, 3, 4, 5, 6});
  auto opened = files_.open("short.dat", 4);
  ASSERT_EQ(opened.code, DOS_OK);
  EXPECT_EQ(opened.value.size_in_records().value, 1u);
  std::array<uint8_t, 4> record{};
  ASSERT_EQ(opened.value.read_record(record), DOS_OK);
  // Six bytes hold 6 / 4 = 1 whole record, so the end is reported here although two bytes remain.
  EXPECT_TRUE(opened.value.eof().value);
  EXPECT_EQ(opened.value.read_record(record), DOS_READ_PAST_END);
}

TEST_F(FileSystemTest, FailuresGiveTheirDosCodes) {
  tree_.write("c/QX/LOCKED.DAT", Bytes{1});
  chmod(tree_.path("c/QX/LOCKED.DAT").c_str(), 0444);
  EXPECT_EQ(files_.open("C:\\QX\\MISSING.DAT", 1).code, DOS_FILE_NOT_FOUND);
  EXPECT_EQ(files_.open("C:\\NODIR\\MISSING.DAT", 1).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files_.open("D:\\QX\\FILES.QX", 1).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files_.open("LOCKED.DAT", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files_.open("LOCKED.DAT", 1, FileAccess::read_only).code, DOS_OK);
}

}  // namespace
}  // namespace qx
