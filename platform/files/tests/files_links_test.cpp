// What stands under a file's name and is no regular file (a link, dangling or
// not, a link to a device, a pipe) is never opened, created over, emptied or
// removed: the programs run as root on directories that callers fill, so a
// planted entry must not lead a read or a write anywhere. A linked directory
// on the way is the sysop's and is followed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/files/file_search.h"
#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"
#include "tests/support/outside_sentinel.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::DriveC;
using testing::OutsideSentinel;

// One kind of entry that is no regular file. The name becomes the end of the test's name, so it
// holds letters, digits and underscores only; plant puts the entry at the host path it is given.
struct Planted {
  const char* name;
  std::function<void(const OutsideSentinel&, const fs::path&)> plant;
};

// Runs each test once for every planted kind. The drive is a base class, so its tree exists before
// the sentinel is built on it, and the state to compare with is taken after planting, so the
// planting itself does not count as a change.
class PlantedEntry : public ::testing::TestWithParam<Planted>, protected DriveC {
 protected:
  PlantedEntry() : sentinel(tree) {
    GetParam().plant(sentinel, tree.path("c/QX/FDB1.$$$"));
    before = sentinel.contents();
    // symlink_status does not follow a link, so a link reads as a link whether it dangles or
    // points to a device.
    kind_before = fs::symlink_status(tree.path("c/QX/FDB1.$$$")).type();
  }
  // Two checks, as either alone misses a case: the sentinel's contents show a write that went
  // through a link, the type shows an entry that was removed or replaced by a regular file.
  void expect_nothing_changed() {
    EXPECT_EQ(sentinel.contents(), before);
    EXPECT_EQ(fs::symlink_status(tree.path("c/QX/FDB1.$$$")).type(), kind_before);
  }

  OutsideSentinel sentinel;
  std::map<std::string, std::string> before;
  fs::file_type kind_before{};
};

TEST_P(PlantedEntry, IsNeitherOpenedNorCreatedOver) {
  EXPECT_EQ(files.open("FDB1.$$$", 1, FileAccess::read_only).code, DOS_ACCESS_DENIED);
  // The lower-case spelling has to meet the same entry through the case-blind lookup, not pass it
  // as a missing file.
  EXPECT_EQ(files.open("fdb1.$$$", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files.create("FDB1.$$$", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files.create("FDB1.$$$", 1, Creation::new_only).code, DOS_ACCESS_DENIED);
  expect_nothing_changed();
}

TEST_P(PlantedEntry, TakesTheNameEvenWhereASearchShowsNothing) {
  EXPECT_TRUE(files.entry_exists("fdb1.$$$").value);
  EXPECT_TRUE(name_taken(files, "C:\\QX\\FDB1.$$$"));
  // A free name must still read as free, or an answer of "taken" for everything would pass.
  EXPECT_FALSE(name_taken(files, "C:\\QX\\FDB2.$$$"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedEntry,
    ::testing::Values(Planted{"link_to_a_file",
                              [](const OutsideSentinel& s, const fs::path& at) {
                                testing::plant_link(s.at(OutsideSentinel::FILE_NAME), at);
                              }},
                      Planted{"dangling_link",
                              [](const OutsideSentinel& s, const fs::path& at) {
                                testing::plant_link(s.at(OutsideSentinel::MISSING_NAME), at);
                              }},
                      Planted{"link_to_a_device",
                              [](const OutsideSentinel&, const fs::path& at) {
                                testing::plant_link("/dev/zero", at);
                              }},
                      Planted{"pipe",
                              [](const OutsideSentinel&, const fs::path& at) {
                                ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
                              }}),
    [](const auto& test) { return std::string(test.param.name); });

class LinkedNames : public ::testing::Test, protected DriveC {
 protected:
  LinkedNames() : sentinel(tree) {}
  OutsideSentinel sentinel;
};

TEST_F(LinkedNames, ALinkIsNotRemovedAndNotPublishedOver) {
  tree.write("c/QX/FDB1.$$$", Bytes{1, 2});
  testing::plant_link(sentinel.at(OutsideSentinel::FILE_NAME), tree.path("c/QX/FDB1.HDR"));
  const auto before = sentinel.contents();
  EXPECT_EQ(files.remove("FDB1.HDR"), DOS_ACCESS_DENIED);
  EXPECT_EQ(files.replace("FDB1.$$$", "FDB1.HDR"), DOS_ACCESS_DENIED);
  // A plain rename onto a link replaces the link and leaves its target alone, so the sentinel's
  // contents would not show it; this check does.
  EXPECT_TRUE(testing::is_link(tree.path("c/QX/FDB1.HDR")));
  EXPECT_EQ(tree.read("c/QX/FDB1.$$$"), (Bytes{1, 2}));
  EXPECT_EQ(sentinel.contents(), before);
}

TEST_F(LinkedNames, ALinkedDirectoryOnTheWayIsFollowed) {
  testing::plant_link(sentinel.at(""), tree.path("c/AREA"));
  DosResult<DosFile> opened = files.open("C:\\AREA\\SECRET.TXT", 1, FileAccess::read_only);
  ASSERT_EQ(opened.code, DOS_OK);
  // Records are one byte long here, so 5 records are 5 bytes.
  EXPECT_EQ(opened.value.size_in_records().value, 5u);
  ASSERT_EQ(files.create("C:\\AREA\\NEW.DAT", 1, Creation::new_only).code, DOS_OK);
  EXPECT_TRUE(fs::is_regular_file(sentinel.at("NEW.DAT")));
}

// Whether a name holds an open file is asked of the entry itself: a link to
// the file is not the file, and a name that is gone holds nothing.
TEST_F(LinkedNames, AnOpenFileIsUnderItsNameNotUnderALinkToIt) {
  tree.write("c/QX/REAL.DAT", Bytes{1});
  testing::plant_link(tree.path("c/QX/REAL.DAT"), tree.path("c/QX/LINKED.DAT"));
  DosResult<DosFile> real = files.open("REAL.DAT", 1, FileAccess::read_only);
  ASSERT_EQ(real.code, DOS_OK);
  EXPECT_TRUE(real.value.is_under_name("REAL.DAT").value);
  const DosResult<bool> linked = real.value.is_under_name("LINKED.DAT");
  ASSERT_EQ(linked.code, DOS_OK);
  EXPECT_FALSE(linked.value);
  const DosResult<bool> missing = real.value.is_under_name("MISSING.DAT");
  ASSERT_EQ(missing.code, DOS_OK);
  EXPECT_FALSE(missing.value);
}

TEST_F(LinkedNames, ANewOnlyCreateTakesAFreeNameOnce) {
  ASSERT_EQ(files.create("C:\\QX\\NEW.DAT", 1, Creation::new_only).code, DOS_OK);
  // The lower-case name finds NEW.DAT and counts as taken. The create after it, without new_only,
  // accepts the same regular file.
  EXPECT_EQ(files.create("C:\\QX\\new.dat", 1, Creation::new_only).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files.create("C:\\QX\\new.dat", 1).code, DOS_OK);
}

}  // namespace
}  // namespace qx
