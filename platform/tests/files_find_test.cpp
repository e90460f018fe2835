// Directory search with wildcards and attribute masks, file date and time as
// DOS packed local time, and free space by drive number.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <ctime>
#include <map>

#include "platform/dos_time.h"
#include "platform/file_system.h"
#include "platform/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

// Exercises directory search, name listing, file times and free space on a small tree mapped as
// drive C. The fixture fills C:\FDB\IDX, and the tests query it through DOS paths, often in
// another letter case than the names on disk. Expected lists are exact and ordered, so adding a
// file to the fixture changes several tests at once. The packed time is checked apart from the
// files first, then through a file's modification time.
std::vector<std::string> names_of(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// An IDX directory with database files, a working file, a hidden file and a
// subdirectory.
class FindTest : public ::testing::Test, protected DriveC {
 protected:
  // The two IDX files differ in size, 41 and 82 bytes, so a size check can tell them apart; the
  // lower-case name serves the matching and sorting checks.
  FindTest() {
    tree.write("c/FDB/IDX/FDB2.IDX", Bytes(41, 0));
    tree.write("c/FDB/IDX/fdb10.idx", Bytes(82, 0));
    tree.write("c/FDB/IDX/FDB7.DEL", Bytes{});
    tree.write("c/FDB/IDX/README", Bytes{1});
    tree.write("c/FDB/IDX/.keep", Bytes{});
    tree.make_directory("c/FDB/IDX/FDBOLD");
  }

  // Drops the DOS code and keeps the names; tests that care about a failure call files.find
  // themselves.
  std::vector<std::string> found(std::string_view pattern, uint8_t mask) {
    return names_of(files.find(pattern, mask).value);
  }
};

TEST_F(FindTest, MatchesWildcardsAndAttributeMasksSortedByName) {
  using Names = std::vector<std::string>;
  // Mask 0 gives ordinary files only, and a mask bit adds its kind to them instead of selecting it
  // alone. The order is by character code, so "fdb10.idx" follows the upper-case names.
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB*.*", 0), (Names{"FDB2.IDX", "FDB7.DEL", "fdb10.idx"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB*.*", ATTR_ANY_FILE),
            (Names{"FDB2.IDX", "FDB7.DEL", "FDBOLD", "fdb10.idx"}));
  EXPECT_EQ(found("c:\\fdb\\idx\\fdb*.del", 0), (Names{"FDB7.DEL"}));
  // "*.*" also matches README, which has no dot.
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", 0), (Names{"FDB2.IDX", "FDB7.DEL", "README", "fdb10.idx"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", ATTR_HIDDEN), (Names{".keep", "FDB2.IDX", "FDB7.DEL", "README", "fdb10.idx"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", ATTR_DIRECTORY),
            (Names{"FDB2.IDX", "FDB7.DEL", "FDBOLD", "README", "fdb10.idx"}));
  // "?" stands for one character: FDB2 fits, while fdb10 has two after the prefix.
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB?.IDX", 0), (Names{"FDB2.IDX"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\readme", 0), (Names{"README"}));
  EXPECT_EQ(found("C:\\FDB\\IDX", ATTR_ANY_FILE), (Names{"IDX"}));  // the directory itself
}

TEST_F(FindTest, ListNamesGivesEveryEntryAndWhichAreDirectories) {
  // A link is taken as what it points to; a dangling one is nothing DOS could show.
  const auto link = [&](const char* target, const char* name) {
    // A failed ASSERT leaves only this lambda, not the test around it.
    ASSERT_EQ(symlink(tree.path(target).c_str(), tree.path(name).c_str()), 0) << name;
  };
  link("c/FDB/IDX/FDBOLD", "c/FDB/IDX/TODIR");
  link("c/FDB/IDX/README", "c/FDB/IDX/TOFILE");
  link("c/FDB/IDX/GONE", "c/FDB/IDX/DANGLING");
  DosResult<std::vector<DirName>> listed = files.list_names("c:\\fdb\\idx\\");
  ASSERT_EQ(listed.code, DOS_OK);
  std::map<std::string, bool> seen;
  for (const DirName& entry : listed.value) seen[entry.name] = entry.is_directory;
  EXPECT_EQ(seen, (std::map<std::string, bool>{{".keep", false},
                                               {"FDB2.IDX", false},
                                               {"FDB7.DEL", false},
                                               {"FDBOLD", true},
                                               {"README", false},
                                               {"TODIR", true},
                                               {"TOFILE", false},
                                               {"fdb10.idx", false}}));
  // The map would merge a name listed twice, so the count is compared as well.
  EXPECT_EQ(listed.value.size(), seen.size());
}

TEST_F(FindTest, ListNamesOfAnEmptyAMissingAndAnUnmappedDirectory) {
  tree.make_directory("c/EMPTY");
  const DosResult<std::vector<DirName>> empty = files.list_names("C:\\EMPTY");
  EXPECT_EQ(empty.code, DOS_OK);
  EXPECT_TRUE(empty.value.empty());
  EXPECT_EQ(files.list_names("C:\\NOWHERE\\").code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.list_names("Q:\\FILES\\").code, DOS_PATH_NOT_FOUND);
}

TEST_F(FindTest, ReportsSizeAttributesAndTime) {
  ASSERT_EQ(chmod(tree.path("c/FDB/IDX/FDB2.IDX").c_str(), 0444), 0);
  const auto result = files.find("C:\\FDB\\IDX\\FDB*.*", ATTR_DIRECTORY);
  ASSERT_EQ(result.code, DOS_OK);
  ASSERT_EQ(result.value.size(), 4u);
  // The order is FDB2.IDX, FDB7.DEL, FDBOLD, fdb10.idx, which gives the indexes used below. The
  // read-only file is found though the mask does not ask for that attribute.
  const DirEntry& read_only = result.value[0];
  EXPECT_EQ(read_only.size, 41u);
  EXPECT_EQ(read_only.attributes, ATTR_READ_ONLY);
  EXPECT_EQ(read_only.dos_time, files.file_time("C:\\FDB\\IDX\\FDB2.IDX").value);
  EXPECT_EQ(result.value[2].attributes, ATTR_DIRECTORY);
  EXPECT_EQ(result.value[3].size, 82u);
  EXPECT_EQ(result.value[3].attributes, 0);
}

TEST_F(FindTest, NoMatchAndMissingDirectories) {
  const auto none = files.find("C:\\FDB\\IDX\\*.HDR", ATTR_ANY_FILE);
  EXPECT_EQ(none.code, DOS_NO_MORE_FILES);
  EXPECT_TRUE(none.value.empty());
  EXPECT_EQ(files.find("C:\\FDB\\TXT\\*.*", 0).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.find("E:\\*.*", 0).code, DOS_PATH_NOT_FOUND);
  // Without a directory the search is in the current directory.
  tree.write("c/QX/FILES.QX", Bytes{});
  EXPECT_EQ(found("*.QX", 0), (std::vector<std::string>{"FILES.QX"}));
  // A drive letter without a backslash still means the current directory, not the root.
  EXPECT_EQ(found("C:*.QX", 0), (std::vector<std::string>{"FILES.QX"}));
}

TEST(DosTimeTest, PacksLocalTimeAndRoundTrips) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 1;  // February
  local.tm_mday = 29;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  // Lets mktime work out whether daylight saving time applies, since the fields are local time.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  const uint32_t packed = pack_dos_time(time);
  // The date word holds years since 1980 from bit 9, the month from bit 5 and the day below. The
  // time word holds hours from bit 11, minutes from bit 5 and seconds halved: 31 is stored as 15
  // and comes back as 30.
  const uint32_t expected_date = ((2024 - 1980) << 9) | (2 << 5) | 29;
  const uint32_t expected_time = (13 << 11) | (45 << 5) | (31 / 2);
  EXPECT_EQ(packed, (expected_date << 16) | expected_time);
  EXPECT_EQ(unpack_dos_time(packed), time - 1);  // odd seconds round down
  EXPECT_EQ(pack_dos_time(unpack_dos_time(packed)), packed);
  EXPECT_EQ(pack_dos_time(0), (1u << 5 | 1u) << 16);  // 1970 becomes 1 January 1980
}

TEST_F(FindTest, FileTimeIsSetAndReadBack) {
  // 14 July 2003, 22:05:16. The seconds field is 8, so the time is even and survives the trip
  // exactly.
  const uint32_t packed = (((2003 - 1980) << 9 | 7 << 5 | 14) << 16) | (22 << 11 | 5 << 5 | 8);
  ASSERT_EQ(files.set_file_time("C:\\FDB\\IDX\\fdb2.idx", packed), DOS_OK);
  EXPECT_EQ(files.file_time("C:\\FDB\\IDX\\FDB2.IDX").value, packed);
  struct stat info{};
  ASSERT_EQ(stat(tree.path("c/FDB/IDX/FDB2.IDX").c_str(), &info), 0);
  // Looks at the host file itself, so the set and get calls cannot merely agree with each other.
  EXPECT_EQ(info.st_mtime, unpack_dos_time(packed));
  EXPECT_EQ(files.file_time("C:\\FDB\\IDX\\NONE").code, DOS_FILE_NOT_FOUND);
  EXPECT_EQ(files.set_file_time("C:\\NODIR\\NONE", packed), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.file_time("E:\\NONE").code, DOS_PATH_NOT_FOUND);
}

TEST_F(FindTest, FreeSpaceByDriveNumber) {
  const int64_t c = files.free_space(3);
  EXPECT_GT(c, 0);
  EXPECT_EQ(files.free_space(0), c);  // the current drive is C
  EXPECT_EQ(files.free_space(4), -1);  // D: not mapped
  // Drive numbers start at 1 for A, so 27 lies just past Z.
  EXPECT_EQ(files.free_space(27), -1);
  EXPECT_EQ(files.free_space(-1), -1);
  FileSystem gone(DriveMap::parse("C=" + tree.path("missing").string() + "/x"), "/");
  EXPECT_EQ(gone.free_space(3), -1);  // mapped but not there
}

}  // namespace
}  // namespace qx
