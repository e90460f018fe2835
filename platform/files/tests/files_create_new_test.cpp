// A created file is always a new one: a file under the name is replaced, never
// cut and written in place, so a hard link that the BBS's user planted under a
// name the programs create leaves the file it links as it was, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::DriveC;

class CreateNew : public ::testing::Test, protected DriveC {
 protected:
  CreateNew() {
    tree.write("c/QX/FILES.QX", Bytes{1, 2, 3, 4});
    // FDB1.$$$ planted as a second name of FILES.QX.
    fs::create_hard_link(tree.path("c/QX/FILES.QX"), tree.path("c/QX/FDB1.$$$"));
  }
  ino_t inode(std::string_view relative) const {
    struct stat info {};
    EXPECT_EQ(lstat(tree.path(relative).c_str(), &info), 0);
    return info.st_ino;
  }
};

TEST_F(CreateNew, AHardLinkUnderTheNameIsReplacedNotWrittenThrough) {
  const ino_t linked = inode("c/QX/FILES.QX");
  ASSERT_EQ(chmod(tree.path("c/QX/FILES.QX").c_str(), 0640), 0);
  {
    DosResult<DosFile> created = files.create("C:\\QX\\fdb1.$$$", 1);
    ASSERT_EQ(created.code, DOS_OK);
    const Bytes text{9, 9};
    ASSERT_EQ(created.value.block_write(text).value, 2u);
  }
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(tree.read("c/QX/FDB1.$$$"), (Bytes{9, 9}));
  EXPECT_EQ(inode("c/QX/FILES.QX"), linked);
  EXPECT_NE(inode("c/QX/FDB1.$$$"), linked);
  EXPECT_EQ(fs::hard_link_count(tree.path("c/QX/FILES.QX")), 1u);
  // The new file takes the old one's permission bits, and nothing else is left.
  EXPECT_EQ(fs::status(tree.path("c/QX/FDB1.$$$")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tree.path("c/QX"))) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST_F(CreateNew, InsideAHoldToo) {
  const auto hold = files.hold_directory_pictures();
  ASSERT_EQ(files.create("C:\\QX\\FDB1.$$$", 1).code, DOS_OK);
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(tree.read("c/QX/FDB1.$$$"), Bytes{});
  // The hold's picture still knows the name, and nothing of the fresh one.
  EXPECT_EQ(files.host_path("C:\\QX\\fdb1.$$$"), tree.path("c/QX/FDB1.$$$").string());
  EXPECT_EQ(files.find_names("C:\\QX\\*.*", ATTR_ANY_FILE).value,
            (std::vector<std::string>{"FDB1.$$$", "FILES.QX"}));
}

TEST_F(CreateNew, WhatCannotBeCreatedOverIsRefusedBeforeAnythingIsMade) {
  make_read_only("c/QX/FILES.QX");  // and so its second name
  EXPECT_EQ(files.create("C:\\QX\\FDB1.$$$", 1).code, DOS_ACCESS_DENIED);
  tree.make_directory("c/QX/SUB");
  EXPECT_EQ(files.create("C:\\QX\\SUB", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files.create("C:\\QX\\FDB1.$$$", 1, Creation::new_only).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(fs::hard_link_count(tree.path("c/QX/FILES.QX")), 2u);
}

}  // namespace
}  // namespace qx
