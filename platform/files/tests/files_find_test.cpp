// Directory search with wildcards and attribute masks, file date and time as
// DOS packed local time, and free space by drive number.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/files/dos_time.h"
#include "platform/files/file_search.h"
#include "platform/files/file_system.h"
#include "platform/files/run_time_error.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

// Reduces search results to their names in the order found, so that tests can compare both the
// selection and the sorting with a plain list.
std::vector<std::string> names_of(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// An IDX directory with database files, a working file, a hidden file and a
// subdirectory.
class FindTest : public ::testing::Test, protected DriveC {
 protected:
  // The sizes 41 and 82 differ so that an entry can be told by its size. The lower-case fdb10.idx
  // tests case-blind matching and sort order, and the leading dot makes .keep a hidden file.
  FindTest() {
    tree.write("c/FDB/IDX/FDB2.IDX", Bytes(41, 0));
    tree.write("c/FDB/IDX/fdb10.idx", Bytes(82, 0));
    tree.write("c/FDB/IDX/FDB7.DEL", Bytes{});
    tree.write("c/FDB/IDX/README", Bytes{1});
    tree.write("c/FDB/IDX/.keep", Bytes{});
    tree.make_directory("c/FDB/IDX/FDBOLD");
  }

  std::vector<std::string> found(std::string_view pattern, uint8_t mask) {
    // The DOS code is dropped here, so a failed search looks like an empty one; tests that care
    // about the difference call find directly.
    return names_of(files.find(pattern, mask).value);
  }
};

TEST_F(FindTest, MatchesWildcardsAndAttributeMasksSortedByName) {
  using Names = std::vector<std::string>;
  // Matching ignores case but sorting does not: upper-case letters come before lower-case ones, so
  // fdb10.idx is last. FDBOLD matches the pattern too but is left out, since mask 0 asks for no
  // directories.
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB*.*", 0), (Names{"FDB2.IDX", "FDB7.DEL", "fdb10.idx"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB*.*", ATTR_ANY_FILE),
            (Names{"FDB2.IDX", "FDB7.DEL", "FDBOLD", "fdb10.idx"}));
  EXPECT_EQ(found("c:\\fdb\\idx\\fdb*.del", 0), (Names{"FDB7.DEL"}));
  // README has no dot and still matches *.*, as in DOS.
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", 0), (Names{"FDB2.IDX", "FDB7.DEL", "README", "fdb10.idx"}));
  // A mask adds entries to the ordinary files and never narrows the list to the kind asked for.
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", ATTR_HIDDEN), (Names{".keep", "FDB2.IDX", "FDB7.DEL", "README", "fdb10.idx"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\*.*", ATTR_DIRECTORY),
            (Names{"FDB2.IDX", "FDB7.DEL", "FDBOLD", "README", "fdb10.idx"}));
  // A question mark stands for one character here, so fdb10.idx, with two in that place, does not
  // match.
  EXPECT_EQ(found("C:\\FDB\\IDX\\FDB?.IDX", 0), (Names{"FDB2.IDX"}));
  EXPECT_EQ(found("C:\\FDB\\IDX\\readme", 0), (Names{"README"}));
  EXPECT_EQ(found("C:\\FDB\\IDX", ATTR_ANY_FILE), (Names{"IDX"}));  // the directory itself
}

TEST_F(FindTest, ReportsSizeAttributesAndTime) {
  // Taking away the write bits is what makes the file read-only in DOS terms.
  ASSERT_EQ(chmod(tree.path("c/FDB/IDX/FDB2.IDX").c_str(), 0444), 0);
  const auto result = files.find("C:\\FDB\\IDX\\FDB*.*", ATTR_DIRECTORY);
  ASSERT_EQ(result.code, DOS_OK);
  // The entries are picked by index below, so a wrong count must stop the test. The order is
  // FDB2.IDX, FDB7.DEL, FDBOLD, fdb10.idx.
  ASSERT_EQ(result.value.size(), 4u);
  const DirEntry& read_only = result.value[0];
  EXPECT_EQ(read_only.size, 41u);
  // The mask did not ask for read-only files, yet the file is listed: this attribute is reported
  // but does not hide an entry.
  EXPECT_EQ(read_only.attributes, ATTR_READ_ONLY);
  EXPECT_EQ(read_only.dos_time, files.file_time("C:\\FDB\\IDX\\FDB2.IDX").value);
  EXPECT_EQ(result.value[2].attributes, ATTR_DIRECTORY);
  EXPECT_EQ(result.value[3].size, 82u);
  EXPECT_EQ(result.value[3].attributes, 0);
}

TEST_F(FindTest, NoMatchAndMissingDirectories) {
  // An existing directory without a match gives DOS_NO_MORE_FILES, which callers can tell from a
  // missing directory or drive.
  const auto none = files.find("C:\\FDB\\IDX\\*.HDR", ATTR_ANY_FILE);
  EXPECT_EQ(none.code, DOS_NO_MORE_FILES);
  EXPECT_TRUE(none.value.empty());
  EXPECT_EQ(files.find("C:\\FDB\\TXT\\*.*", 0).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.find("E:\\*.*", 0).code, DOS_PATH_NOT_FOUND);
  // Without a directory the search is in the current directory.
  tree.write("c/QX/FILES.QX", Bytes{});
  EXPECT_EQ(found("*.QX", 0), (std::vector<std::string>{"FILES.QX"}));
  // A drive letter without a backslash means the current directory of that drive, not its root.
  EXPECT_EQ(found("C:*.QX", 0), (std::vector<std::string>{"FILES.QX"}));
}

// Finding nothing is an answer; only a failure of the search itself stops.
TEST_F(FindTest, ASearchThatFindsNothingIsNoFailure) {
  using Names = std::vector<std::string>;
  // names_matching turns the "no more files" code into success with an empty list, but passes a
  // missing directory on as a failure.
  const auto none = names_matching(files, "C:\\FDB\\IDX\\*.HDR", ATTR_ANY_FILE);
  EXPECT_EQ(none.code, DOS_OK);
  EXPECT_TRUE(none.value.empty());
  EXPECT_EQ(names_matching(files, "C:\\FDB\\TXT\\*.*", 0).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(names_matching(files, "C:\\FDB\\IDX\\FDB*.*", 0).value,
            (Names{"FDB2.IDX", "FDB7.DEL", "fdb10.idx"}));

  // names_found gives no code at all. It lists directories too, and for it a missing directory or
  // unmapped drive just means no names.
  EXPECT_EQ(names_found(files, "C:\\FDB\\IDX\\FDB*.*"),
            (Names{"FDB2.IDX", "FDB7.DEL", "FDBOLD", "fdb10.idx"}));
  EXPECT_TRUE(names_found(files, "C:\\FDB\\TXT\\*.*").empty());
  EXPECT_TRUE(names_found(files, "E:\\*.*").empty());
  EXPECT_TRUE(name_exists(files, "c:\\fdb\\idx\\fdb2.idx"));
  EXPECT_FALSE(name_exists(files, "C:\\FDB\\IDX\\FDB3.IDX"));

  // Operations are counted from the setting of the plan, so the searches made earlier in this test
  // do not use up the one failure.
  files.set_fault_plan({FaultPlan::Mode::fail_once, 1, DOS_ACCESS_DENIED, {}});
  try {
    (void)names_found(files, "C:\\FDB\\IDX\\FDB*.*");
    ADD_FAILURE() << "a denied search passed for no match";
  } catch (const RunTimeError& error) {
    // Any other failure has to be thrown, as an empty list would hide it. The error carries the
    // DOS code and the pattern searched for.
    EXPECT_EQ(error.code, DOS_ACCESS_DENIED);
    EXPECT_EQ(error.where, "find C:\\FDB\\IDX\\FDB*.*");
  }
}

// The names alone come from the directory's own entry types where it tells
// them; they must be exactly the names (and codes) of the full search, links,
// dangling links and special files included.
TEST_F(FindTest, NamesAloneAreTheNamesOfTheFullSearch) {
  ASSERT_EQ(symlink("FDB2.IDX", tree.path("c/FDB/IDX/FDB3.IDX").c_str()), 0);
  // The target does not exist, so this link dangles and is listed under no mask.
  ASSERT_EQ(symlink("GONE.IDX", tree.path("c/FDB/IDX/FDB4.IDX").c_str()), 0);
  // A link to a directory counts as a directory, so the entry type "link" alone is not enough to
  // classify it; the target has to be looked at.
  ASSERT_EQ(symlink("FDBOLD", tree.path("c/FDB/IDX/FDBDIR").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.path("c/FDB/IDX/FDB5.IDX").c_str(), 0644), 0);
  ASSERT_EQ(chmod(tree.path("c/FDB/IDX/fdb10.idx").c_str(), 0444), 0);
  const std::string_view patterns[] = {"C:\\FDB\\IDX\\FDB*.*",   "C:\\FDB\\IDX\\*.*",
                                       "C:\\FDB\\IDX\\FDB4.IDX", "C:\\FDB\\IDX\\*.HDR",
                                       "C:\\FDB\\TXT\\*.*",      "C:\\FDB\\IDX"};
  const uint8_t masks[] = {
      0, ATTR_HIDDEN, ATTR_SYSTEM, ATTR_DIRECTORY, ATTR_READ_ONLY, ATTR_ANY_FILE};
  for (std::string_view pattern : patterns) {
    for (uint8_t mask : masks) {
      // The full search serves as the reference for each of the 36 pairs of pattern and mask, in
      // code, names and order.
      const auto full = files.find(pattern, mask);
      const auto names = files.find_names(pattern, mask);
      EXPECT_EQ(names.code, full.code) << pattern << " mask " << int{mask};
      EXPECT_EQ(names.value, names_of(full.value)) << pattern << " mask " << int{mask};
    }
  }
  // The cases above that tell the kinds apart.
  EXPECT_EQ(files.find_names("C:\\FDB\\IDX\\FDB*.*", 0).value,
            (std::vector<std::string>{"FDB2.IDX", "FDB3.IDX", "FDB7.DEL", "fdb10.idx"}));
  // The wider mask adds the pipe FDB5.IDX, the directory FDBOLD and the link to it, FDBDIR.
  // FDB3.IDX, a link to a plain file, is in both lists, and the dangling FDB4.IDX in neither.
  EXPECT_EQ(files.find_names("C:\\FDB\\IDX\\FDB*.*", ATTR_ANY_FILE).value,
            (std::vector<std::string>{"FDB2.IDX", "FDB3.IDX", "FDB5.IDX", "FDB7.DEL", "FDBDIR",
                                      "FDBOLD", "fdb10.idx"}));
}

TEST(DosTimeTest, PacksLocalTimeAndRoundTrips) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 1;  // February
  local.tm_mday = 29;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  // A negative value lets mktime find out whether daylight saving time applies; a fixed 0 could
  // shift the hour in some time zones.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  const uint32_t packed = pack_dos_time(time);
  // The year counts from 1980: 44 << 9 is 22528, February adds 64 and the day 29, which gives
  // 22621.
  const uint32_t expected_date = ((2024 - 1980) << 9) | (2 << 5) | 29;
  // Seconds are stored in steps of two, so 31 becomes 15: 26624 + 1440 + 15 = 28079.
  const uint32_t expected_time = (13 << 11) | (45 << 5) | (31 / 2);
  EXPECT_EQ(packed, (expected_date << 16) | expected_time);
  // The stored 15 unpacks to 30 seconds, one less than the 31 that went in. Packing that again
  // changes nothing more.
  EXPECT_EQ(unpack_dos_time(packed), time - 1);  // odd seconds round down
  EXPECT_EQ(pack_dos_time(unpack_dos_time(packed)), packed);
  // Dates before 1980 cannot be stored, so year 0, month 1 and day 1 are given with time zero.
  // West of Greenwich the local date is still in 1969, with the same result.
  EXPECT_EQ(pack_dos_time(0), (1u << 5 | 1u) << 16);  // 1970 becomes 1 January 1980
}

TEST_F(FindTest, FileTimeIsSetAndReadBack) {
  // This is 14 July 2003, 22:05:16. The seconds field 8 stands for an even 16, so nothing is lost
  // on the way back.
  const uint32_t packed = (((2003 - 1980) << 9 | 7 << 5 | 14) << 16) | (22 << 11 | 5 << 5 | 8);
  ASSERT_EQ(files.set_file_time("C:\\FDB\\IDX\\fdb2.idx", packed), DOS_OK);
  EXPECT_EQ(files.file_time("C:\\FDB\\IDX\\FDB2.IDX").value, packed);
  struct stat info {};
  ASSERT_EQ(stat(tree.path("c/FDB/IDX/FDB2.IDX").c_str(), &info), 0);
  // The host's own time stamp is checked as well, because setting and reading could share the same
  // mistake and still agree.
  EXPECT_EQ(info.st_mtime, unpack_dos_time(packed));
  EXPECT_EQ(files.file_time("C:\\FDB\\IDX\\NONE").code, DOS_FILE_NOT_FOUND);
  EXPECT_EQ(files.set_file_time("C:\\NODIR\\NONE", packed), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.file_time("E:\\NONE").code, DOS_PATH_NOT_FOUND);
}

TEST_F(FindTest, FreeSpaceByDriveNumber) {
  // The file system is shared with the tests that run beside this one: its
  // free space may change between two readings, so they are taken again until
  // two in a row agree.
  int64_t c = 0, current = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    c = files.free_space(3);
    current = files.free_space(0);
    if (current == c) break;
  }
  EXPECT_GT(c, 0);
  EXPECT_EQ(current, c);  // the current drive is C
  EXPECT_EQ(files.free_space(4), -1);  // D: not mapped
  EXPECT_EQ(files.free_space(27), -1);
  EXPECT_EQ(files.free_space(-1), -1);
  FileSystem gone(DriveMap::parse("C=" + tree.path("missing").string() + "/x"), "/");
  EXPECT_EQ(gone.free_space(3), -1);  // mapped but not there
}

}  // namespace
}  // namespace qx
